/*
 * Lets the user edit the guide, the mode, the wave and the filling, and puts the result into
 * state_ only after the model has accepted it. Exchange carries values between the controls and a
 * given state in both directions; accept reads into a copy, turns a chosen frequency into a free
 * wavelength, has AcceptGuideData check it and then commits. It shows the committed values and
 * reads them back, so the stored numbers equal the shown text. The two drop-downs are not
 * exchanged: they fill edits and follow them. SelectModeKeepingFrequency changes the mode without
 * the dialog, also by way of a copy.
 */
#include "ui/guide_data_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

#include "i18n/language.h"
#include "model/derivation.h"
#include "model/losses.h"
#include "model/readouts.h"
#include "model/setting_limits.h"
#include "model/standard_guides.h"
#include "ui/buddy_group_box.h"
#include "ui/data_exchange.h"
#include "ui/dialog_units.h"
#include "ui/ui_services.h"

namespace kalvor {

CGuideDataDialog::CGuideDataDialog(SimulationState& state, UiServices& services, QWidget* parent)
    : QDialog(parent), state_(state), services_(services) {
  setWindowTitle(tr("Leitungs- und Wellendaten"));
  const DialogUnits du(font());
  // The base height of 250 plus the same four row heights that are named as constants below, 382
  // in all; a changed row height must be changed in both places.
  setFixedSize(du.Size(188, 250 + 28 + 18 + 14 + 72));

  auto label = [&](const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, this);
    du.PlaceText(l, x, y, w, h);
    return l;
  };
  auto edit = [&](int x, int y, int w, int h) {
    auto* e = new QLineEdit(this);
    du.Place(e, x, y, w, h);
    return e;
  };
  auto radio = [&](const QString& text, int x, int y, int w, int h) {
    auto* r = new QRadioButton(text, this);
    du.PlaceText(r, x, y, w, h);
    // Radio buttons are reached by mnemonics and arrow keys, not by Tab.
    r->setFocusPolicy(Qt::ClickFocus);
    return r;
  };
  auto group = [&](const QString& text, int x, int y, int w, int h) {
    auto* g = new BuddyGroupBox(text, this);
    du.Place(g, x, y, w, h);
    // The box is a sibling of the controls it frames, not their parent; at the bottom of the stack
    // it cannot cover them or take their clicks.
    g->lower();
    return g;
  };

  // Created in keyboard order. The standard guide row sits on top of the dimensions it fills,
  // the frequency row below the other two wave inputs and the filling below the wave, so
  // every row below them moves down.
  constexpr int StandardRow = 28;
  constexpr int FrequencyRow = 18;
  constexpr int CutoffRow = 14;
  constexpr int FillingRows = 72;
  // The sum is 132, which puts OK and Cancel at 361; with their height of 14 they end at 375, 7
  // above the dialog's lower edge.
  constexpr int Below = StandardRow + FrequencyRow + CutoffRow + FillingRows;
  ok_ = new QPushButton(tr("OK"), this);
  du.Place(ok_, 7, 229 + Below, 50, 14);
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  du.Place(cancel_, 131, 229 + Below, 50, 14);

  BuddyGroupBox* dimensions = group(tr("Ab&messungen:"), 7, 7, 174, 84 + StandardRow);
  // The label stands above the drop-down, so that a guide's name, size and band show whole.
  auto* standardLabel = new QLabel(tr("Norm-Hohlleiter:"), this);
  du.PlaceText(standardLabel, 17, 21, 80, 10);
  standardGuide_ = new QComboBox(this);
  du.Place(standardGuide_, 17, 32, 158, 13);
  standardLabel->setBuddy(standardGuide_);
  constexpr int S = StandardRow;
  QLabel* labelA = label(tr("Breite &a:"), 17, 23 + S, 31, 10);
  a_ = edit(56, 22 + S, 70, 12);
  label(QStringLiteral("m"), 131, 24 + S, 18, 8);
  QLabel* labelB = label(tr("Höhe &b:"), 17, 38 + S, 31, 12);
  b_ = edit(56, 36 + S, 70, 12);
  label(QStringLiteral("m"), 131, 38 + S, 18, 8);
  QLabel* labelC = label(tr("Länge &c:"), 17, 52 + S, 33, 12);
  c_ = edit(56, 50 + S, 70, 12);
  label(QStringLiteral("m"), 131, 52 + S, 18, 8);
  label(tr("Längsbeginn z0:"), 29, 68 + S, 52, 12);
  z0_ = edit(86, 66 + S, 70, 12);
  label(QStringLiteral("m"), 161, 68 + S, 10, 8);
  labelA->setBuddy(a_);
  labelB->setBuddy(b_);
  labelC->setBuddy(c_);
  dimensions->SetBuddy(standardGuide_);

  BuddyGroupBox* fieldType = group(tr("Feld&typ:"), 7, 97 + S, 174, 70);
  te_ = radio(tr("&H-Welle (TE)"), 17, 113 + S, 150, 12);
  tm_ = radio(tr("&E-Welle (TM)"), 17, 129 + S, 150, 12);
  label(QStringLiteral("m:"), 17, 147 + S, 12, 10);
  m_ = edit(29, 147 + S, 56, 12);
  label(QStringLiteral("n:"), 97, 147 + S, 12, 10);
  n_ = edit(109, 147 + S, 56, 12);

  BuddyGroupBox* inputWave = group(tr("Eingangs&welle:"), 7, 174 + S, 174, 51 + FrequencyRow);
  selectKz_ = radio(tr("Wellenzahl kz:"), 14, 188 + S, 62, 10);
  kz_ = edit(90, 187 + S, 66, 12);
  QLabel* kzUnit = label(QStringLiteral("rad/m"), 157, 188 + S, 22, 11);
  selectFreeWavelength_ = radio(tr("freie Wellenlänge:"), 14, 206 + S, 73, 10);
  freeWavelength_ = edit(90, 204 + S, 66, 12);
  QLabel* wavelengthUnit = label(QStringLiteral("m"), 157, 206 + S, 16, 11);
  selectFrequency_ = new QRadioButton(tr("Frequenz f:"), this);
  du.PlaceText(selectFrequency_, 14, 224 + S, 73, 10);
  selectFrequency_->setFocusPolicy(Qt::ClickFocus);
  frequency_ = edit(90, 222 + S, 66, 12);
  auto* frequencyUnit = new QLabel(tr("GHz"), this);
  du.PlaceText(frequencyUnit, 157, 224 + S, 22, 11);
  belowCutoff_ = new QCheckBox(tr("Unterhalb der Grenzfrequenz &gedämpft darstellen"), this);
  du.PlaceText(belowCutoff_, 10, 229 + S + FrequencyRow, 170, 10);

  // The filling and the walls change the frequency a kz stands for and the losses, not the
  // picture's shapes.
  constexpr int F = S + FrequencyRow + CutoffRow;
  // F is 28 + 18 + 14 = 60, so this box runs from 291 to 357 and ends just above OK at 361.
  BuddyGroupBox* filling = group(tr("Füll&ung und Wände:"), 7, 231 + F, 174, 66);
  QLabel* labelEpsilon = label(tr("ε&r:"), 17, 247 + F, 20, 10);
  epsilonR_ = edit(40, 245 + F, 45, 12);
  QLabel* labelTangent = label(tr("ta&n δ:"), 97, 247 + F, 26, 10);
  lossTangent_ = edit(124, 245 + F, 45, 12);
  QLabel* labelMetal = label(tr("Wandmeta&ll:"), 17, 263 + F, 44, 10);
  wallMetal_ = new QComboBox(this);
  du.Place(wallMetal_, 64, 261 + F, 105, 13);
  QLabel* labelConductivity = label(tr("Leit&fähigkeit σ:"), 17, 280 + F, 56, 10);
  conductivity_ = edit(76, 278 + F, 70, 12);
  label(QStringLiteral("S/m"), 149, 280 + F, 20, 10);
  labelEpsilon->setBuddy(epsilonR_);
  labelTangent->setBuddy(lossTangent_);
  labelMetal->setBuddy(wallMetal_);
  labelConductivity->setBuddy(conductivity_);
  filling->SetBuddy(epsilonR_);
  // Item 0 stands for a value that matches no table entry, so entry i sits at item i + 1. The
  // handlers and lookups below rely on this shift, and the guide list is built the same way.
  wallMetal_->addItem(tr("benutzerdefiniert"));
  for (const WallMetal& metal : WallMetals()) {
    wallMetal_->addItem(
        tr("%1: %2 S/m").arg(QCoreApplication::translate("Metals", metal.Name), FormatReal(metal.Conductivity)));
  }

  // The drop-down shows the name and the size; its list also gives the band.
  standardGuide_->addItem(tr("benutzerdefiniert"));
  for (const StandardGuide& guide : StandardGuides()) {
    // The table's a and b are in metres and shown in millimetres: 0.02286 becomes "22.86".
    // FormatReal's 15 digits also hide the rounding residue of the multiplication.
    standardGuide_->addItem(tr("%1: %2 × %3 mm, %4–%5 GHz")
                                .arg(QString::fromLatin1(guide.Name), FormatReal(guide.a * 1000),
                                     FormatReal(guide.b * 1000), FormatReal(guide.BandLowGHz),
                                     FormatReal(guide.BandHighGHz)));
  }
  // The opened list may be wider than the closed box: the widest entry plus room for a scroll bar,
  // so that the band at the end of the text is not cut off.
  standardGuide_->view()->setMinimumWidth(standardGuide_->view()->sizeHintForColumn(0) +
                                          standardGuide_->view()->verticalScrollBar()->sizeHint().width());

  // A derived kz or free wavelength has up to 15 significant digits: widen the wave edits,
  // and the dialog with them, until such a number shows whole.
  const int needed = kz_->fontMetrics().horizontalAdvance(QStringLiteral("0.0100282769428421")) +
                     kz_->sizeHint().width() - kz_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
  // A QLineEdit's size hint allows for 17 letters x, so taking them off leaves the frame and
  // margins, which are added to the width of the sample number. If the edit is wide enough
  // already, extra is 0 and the layout stays as it is.
  const int extra = std::max(0, needed - kz_->width());
  if (extra > 0) {
    for (QWidget* w : std::initializer_list<QWidget*>{kz_, freeWavelength_, frequency_, standardGuide_}) {
      w->resize(w->width() + extra, w->height());
    }
    // What stands to the right of the widened edits moves by the same amount, and the boxes and
    // the dialog grow by it, so the gaps and the right margin are kept.
    for (QWidget* w : std::initializer_list<QWidget*>{kzUnit, wavelengthUnit, frequencyUnit, cancel_}) {
      w->move(w->x() + extra, w->y());
    }
    for (QGroupBox* g : {dimensions, fieldType, inputWave, filling}) g->resize(g->width() + extra, g->height());
    setFixedSize(width() + extra, height());
  }

  fieldType->SetBuddy(te_);
  inputWave->SetBuddy(selectKz_);

  // All five radio buttons have the dialog as parent, and Qt would treat them as one exclusive
  // set; without the two groups, choosing a wave input would uncheck the field type.
  auto* waveType = new QButtonGroup(this);
  waveType->addButton(te_);
  waveType->addButton(tm_);
  auto* waveParam = new QButtonGroup(this);
  waveParam->addButton(selectKz_);
  waveParam->addButton(selectFreeWavelength_);
  waveParam->addButton(selectFrequency_);

  QWidget* order[] = {
      ok_, cancel_,         standardGuide_, a_,           b_,        c_,           z0_,        m_,           n_,
      kz_, freeWavelength_, frequency_,     belowCutoff_, epsilonR_, lossTangent_, wallMetal_, conductivity_};
  // Links each control to the one before it, so the array alone sets the Tab order. The radio
  // buttons are absent because they take focus by click only.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(ok_, &QPushButton::clicked, this, &CGuideDataDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &CGuideDataDialog::reject);
  // Each wave input enables its own edit and disables the other two.
  connect(selectKz_, &QRadioButton::clicked, this, [this] { EnableWaveEdit(kz_); });
  connect(selectFreeWavelength_, &QRadioButton::clicked, this, [this] { EnableWaveEdit(freeWavelength_); });
  connect(selectFrequency_, &QRadioButton::clicked, this, [this] { EnableWaveEdit(frequency_); });

  // activated comes from the user's choice only, not from setCurrentIndex, so a list that merely
  // follows the edits never writes back into them. Item 0 leaves the dimensions as they are; item
  // 1 takes guides[0].
  connect(standardGuide_, &QComboBox::activated, this, [this](int index) {
    const auto guides = StandardGuides();
    if (index < 1 || index > static_cast<int>(guides.size())) return;
    // Changing a runs ShowMatchingStandardGuide while b is still the old one, which may move the
    // list for a moment. index is a copy, so b still comes from the chosen guide, and setting it
    // brings the list back into step.
    a_->setText(FormatReal(guides[index - 1].a));
    b_->setText(FormatReal(guides[index - 1].b));
  });
  connect(a_, &QLineEdit::textChanged, this, &CGuideDataDialog::ShowMatchingStandardGuide);
  connect(b_, &QLineEdit::textChanged, this, &CGuideDataDialog::ShowMatchingStandardGuide);

  connect(wallMetal_, &QComboBox::activated, this, [this](int index) {
    const auto metals = WallMetals();
    if (index < 1 || index > static_cast<int>(metals.size())) return;
    conductivity_->setText(FormatReal(metals[index - 1].Conductivity));
  });
  // Runs for typed text and for text set by code alike. A text that is no number counts as no
  // match: -1 + 1 selects item 0.
  connect(conductivity_, &QLineEdit::textChanged, this, [this](const QString& text) {
    const std::optional<double> sigma = ParseReal(text);
    wallMetal_->setCurrentIndex((sigma ? FindWallMetal(*sigma) : -1) + 1);
  });
}

// Expects one of the three wave edits; with any other pointer all three would be disabled.
void CGuideDataDialog::EnableWaveEdit(QLineEdit* edit) {
  for (QLineEdit* e : {kz_, freeWavelength_, frequency_}) e->setEnabled(e == edit);
}

// Both texts must parse before the table is searched; a half-typed number therefore shows item 0
// until it is complete.
void CGuideDataDialog::ShowMatchingStandardGuide() {
  const std::optional<double> a = ParseReal(a_->text());
  const std::optional<double> b = ParseReal(b_->text());
  const int index = a && b ? FindStandardGuide(*a, *b) : -1;
  standardGuide_->setCurrentIndex(index + 1);
}

// Everything happens on a copy, so a refused mode leaves state untouched and the caller gets the
// check with its message.
GuideCheckResult SelectModeKeepingFrequency(SimulationState& state, int32_t waveType, int32_t m, int32_t n) {
  SimulationState copy = state;
  copy.Guide.WaveType = waveType;
  copy.Guide.m = m;
  copy.Guide.n = n;
  // Makes the free wavelength the given quantity for the check, whatever the user had chosen, so
  // that kz follows the new mode and the frequency stays.
  copy.Guide.WaveParamSelect = 1;
  const GuideCheckResult check = AcceptGuideData(copy);
  if (!check.Ok) return check;
  // The user's own choice of input goes back in before the copy is committed.
  copy.Guide.WaveParamSelect = state.Guide.WaveParamSelect;
  // Rounds kz to the number its edit would show, as the dialog does: 33.333333333333336 becomes
  // 33.3333333333333. A kz that FormatReal cannot write as a finite number stays as it is.
  if (const std::optional<double> shown = ParseReal(FormatReal(copy.Guide.kz))) copy.Guide.kz = *shown;
  state.Guide = copy.Guide;
  // Only these four derived values are taken over; the others in state.Derived keep what they had.
  state.Derived.KcSquared = copy.Derived.KcSquared;
  state.Derived.GuideWavelength = copy.Derived.GuideWavelength;
  state.Derived.CutoffWavelength = copy.Derived.CutoffWavelength;
  state.Derived.Alpha = copy.Derived.Alpha;
  return check;
}

// When reading, a failure leaves target filled only up to the failing field, so callers must pass
// a copy and drop it on false. The order of the calls decides which error is reported first.
bool CGuideDataDialog::Exchange(SimulationState& target, bool reading) {
  GuideParams& g = target.Guide;
  DataExchange dx(this, services_, reading);
  dx.Radio({te_, tm_}, g.WaveType);
  // The file knows only kz (0) and the free wavelength (1); a frequency is the free
  // wavelength it stands for, so the third button shows only while the last accepted entry
  // was a frequency and the setting is still 1.
  int32_t choice = g.WaveParamSelect == 1 && frequencyChosen_ ? 2 : g.WaveParamSelect;
  dx.Radio({selectKz_, selectFreeWavelength_, selectFrequency_}, choice);
  if (reading) {
    // The member keeps the 2 that the setting cannot hold; accept needs it to know that the
    // frequency edit counts.
    waveChoice_ = choice;
    g.WaveParamSelect = choice == 2 ? 1 : choice;
  }
  // From here on the edits are tested only for being numbers; whether the values make sense is
  // decided in accept.
  dx.Text(a_, g.a);
  dx.Text(b_, g.b);
  dx.Text(c_, g.c);
  dx.Text(z0_, g.z0);
  dx.Text(m_, g.m);
  dx.Text(n_, g.n);
  dx.Text(freeWavelength_, g.FreeWavelength);
  dx.Text(kz_, g.kz);
  // In GHz: a free wavelength of 0.03 m gives about 9.993. When reading, this is only a starting
  // value that the edit's number replaces.
  double frequency = SpeedOfLight / g.FreeWavelength / 1e9;
  // A wavelength of 0 gives an infinite frequency, whose text ParseReal would refuse when the edit
  // is read back; 0 can be read.
  if (!reading && !std::isfinite(frequency)) frequency = 0;
  dx.Text(frequency_, frequency);
  if (reading) frequencyGHz_ = frequency;
  dx.Check(belowCutoff_, g.BelowCutoff);
  dx.Text(epsilonR_, g.EpsilonR);
  dx.Text(lossTangent_, g.LossTangent);
  dx.Text(conductivity_, g.Conductivity);
  return dx.Ok();
}

// Each opening starts with all three wave edits enabled, whatever an earlier one disabled; a click
// on a wave button then narrows them to one.
void CGuideDataDialog::PrepareOpening() {
  Exchange(state_, false);
  for (QLineEdit* e : {kz_, freeWavelength_, frequency_}) e->setEnabled(true);
}

int CGuideDataDialog::Run() {
  PrepareOpening();
  ok_->setFocus();
  return exec();
}

void CGuideDataDialog::accept() {
  // All reading and checking works on this copy, so each refusal before the commit leaves state_
  // as it was and the dialog open.
  SimulationState copy = state_;
  if (!Exchange(copy, true)) return;
  auto refuse = [this](const GuideCheckResult& check) {
    // A check may fail without a message; the dialog then just stays open.
    if (!check.Message.empty()) {
      services_.ShowMessage(this, ApplicationName, TranslateCoreText(check.Message), MessageIcon::None);
    }
  };
  if (waveChoice_ == 2) {
    // The frequency stands where the free wavelength is checked: after the mode, the guide and
    // the filling.
    GuideCheckResult check = CheckModeIndices(copy);
    if (check.Ok) check = CheckGuideDimensions(copy);
    if (check.Ok) check = CheckFilling(copy);
    if (!check.Ok) return refuse(check);
    // From GHz to metres: 10 GHz gives 0.0299792458 m.
    const double wavelength = SpeedOfLight / (frequencyGHz_ * 1e9);
    // The first test refuses zero and negative input, the second a result out of range: 1e300 GHz
    // overflows to infinity in Hz and gives a wavelength of 0.
    if (!(frequencyGHz_ > 0) || !IsPositiveFinite(wavelength)) {
      services_.ShowMessage(this, ApplicationName, tr("Frequenz: ungültiger Wert!"), MessageIcon::None);
      return;
    }
    // Replaces what was read from the wavelength edit. Exchange has already turned choice 2 into
    // 1, so AcceptGuideData works from this value.
    copy.Guide.FreeWavelength = wavelength;
  }
  const GuideCheckResult check = AcceptGuideData(copy);
  if (!check.Ok) return refuse(check);
  // The commit: the guide as a whole, but of the derived values only these four.
  state_.Guide = copy.Guide;
  state_.Derived.KcSquared = copy.Derived.KcSquared;
  state_.Derived.GuideWavelength = copy.Derived.GuideWavelength;
  state_.Derived.CutoffWavelength = copy.Derived.CutoffWavelength;
  state_.Derived.Alpha = copy.Derived.Alpha;
  // Must be set before the next Exchange, which uses it to decide between the frequency and the
  // wavelength button.
  frequencyChosen_ = waveChoice_ == 2;

  // Shown and read back, so that every real is stored as the 15-digit number its edit shows.
  Exchange(state_, false);
  SimulationState shown = state_;
  if (!Exchange(shown, true)) return;
  // Takes over the guide only; the derived values stay as computed from the unrounded input,
  // except below cut-off.
  state_.Guide = shown.Guide;
  // Below cut-off α follows the free wavelength as shown, like every other derived value.
  if (IsEvanescent(state_)) DeriveFromFreeWavelength(state_);
  QDialog::accept();
}

}  // namespace kalvor
