#include "ui/guide_data_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "model/derivation.h"
#include "ui/data_exchange.h"
#include "ui/dialog_units.h"
#include "ui/ui_services.h"

namespace kalvor {

CGuideDataDialog::CGuideDataDialog(SimulationState& state, UiServices& services, QWidget* parent)
    : QDialog(parent), state_(state), services_(services) {
  setWindowTitle(QStringLiteral("Leitungs- und Wellendaten"));
  const DialogUnits du(font());
  setFixedSize(du.Size(188, 250));

  auto label = [&](const char* text, int x, int y, int w, int h) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    du.PlaceText(l, x, y, w, h);
    return l;
  };
  auto edit = [&](int x, int y, int w, int h) {
    auto* e = new QLineEdit(this);
    du.Place(e, x, y, w, h);
    return e;
  };
  auto radio = [&](const char* text, int x, int y, int w, int h) {
    auto* r = new QRadioButton(QString::fromUtf8(text), this);
    du.PlaceText(r, x, y, w, h);
    // Radio buttons are reached by mnemonics and arrow keys, not by Tab.
    r->setFocusPolicy(Qt::ClickFocus);
    return r;
  };
  auto group = [&](const char* text, int x, int y, int w, int h) {
    auto* g = new QGroupBox(QString::fromUtf8(text), this);
    du.Place(g, x, y, w, h);
    g->lower();
    return g;
  };

  // Created in keyboard order.
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  du.Place(ok_, 7, 229, 50, 14);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  du.Place(cancel_, 131, 229, 50, 14);

  QGroupBox* dimensions = group("&Abmessungen:", 7, 7, 174, 84);
  QLabel* labelA = label("Breite &a:", 17, 23, 31, 10);
  a_ = edit(56, 22, 70, 12);
  label("m", 131, 24, 18, 8);
  QLabel* labelB = label("Höhe &b:", 17, 38, 31, 12);
  b_ = edit(56, 36, 70, 12);
  label("m", 131, 38, 18, 8);
  QLabel* labelC = label("Länge &c:", 17, 52, 33, 12);
  c_ = edit(56, 50, 70, 12);
  label("m", 131, 52, 18, 8);
  label("Längsbeginn z0:", 29, 68, 52, 12);
  z0_ = edit(86, 66, 70, 12);
  label("m", 161, 68, 10, 8);
  labelA->setBuddy(a_);
  labelB->setBuddy(b_);
  labelC->setBuddy(c_);

  QGroupBox* fieldType = group("Feld&typ:", 7, 97, 174, 70);
  te_ = radio("&H-Welle (TE)", 17, 113, 150, 12);
  tm_ = radio("&E-Welle (TM)", 17, 129, 150, 12);
  label("m:", 17, 147, 12, 10);
  m_ = edit(29, 147, 56, 12);
  label("n:", 97, 147, 12, 10);
  n_ = edit(109, 147, 56, 12);

  QGroupBox* inputWave = group("Eingangs&welle:", 7, 174, 174, 51);
  selectKz_ = radio("Wellenzahl kz:", 14, 188, 62, 10);
  kz_ = edit(90, 187, 66, 12);
  QLabel* kzUnit = label("rad/m", 157, 188, 22, 11);
  selectFreeWavelength_ = radio("freie Wellenlänge:", 14, 206, 73, 10);
  freeWavelength_ = edit(90, 204, 66, 12);
  QLabel* wavelengthUnit = label("m", 157, 206, 16, 11);

  // A derived kz or free wavelength has up to 15 significant digits: widen the two wave edits,
  // and the dialog with them, until such a number shows whole.
  const int needed = kz_->fontMetrics().horizontalAdvance(QStringLiteral("0.0100282769428421")) +
                     kz_->sizeHint().width() - kz_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
  const int extra = std::max(0, needed - kz_->width());
  if (extra > 0) {
    for (QWidget* w : {static_cast<QWidget*>(kz_), static_cast<QWidget*>(freeWavelength_)}) {
      w->resize(w->width() + extra, w->height());
    }
    for (QWidget* w :
         {static_cast<QWidget*>(kzUnit), static_cast<QWidget*>(wavelengthUnit), static_cast<QWidget*>(cancel_)}) {
      w->move(w->x() + extra, w->y());
    }
    for (QGroupBox* g : {dimensions, fieldType, inputWave}) g->resize(g->width() + extra, g->height());
    setFixedSize(width() + extra, height());
  }

  auto* waveType = new QButtonGroup(this);
  waveType->addButton(te_);
  waveType->addButton(tm_);
  auto* waveParam = new QButtonGroup(this);
  waveParam->addButton(selectKz_);
  waveParam->addButton(selectFreeWavelength_);

  QWidget* order[] = {ok_, cancel_, a_, b_, c_, z0_, m_, n_, kz_, freeWavelength_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(ok_, &QPushButton::clicked, this, &CGuideDataDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &CGuideDataDialog::reject);
  connect(selectFreeWavelength_, &QRadioButton::clicked, this, [this] {
    kz_->setEnabled(false);
    freeWavelength_->setEnabled(true);
  });
  connect(selectKz_, &QRadioButton::clicked, this, [this] {
    kz_->setEnabled(true);
    freeWavelength_->setEnabled(false);
  });
}

bool CGuideDataDialog::Exchange(SimulationState& target, bool reading) {
  GuideParams& g = target.Guide;
  DataExchange dx(this, services_, reading);
  dx.Radio({te_, tm_}, g.WaveType);
  dx.Radio({selectKz_, selectFreeWavelength_}, g.WaveParamSelect);
  dx.Text(a_, g.a);
  dx.Text(b_, g.b);
  dx.Text(c_, g.c);
  dx.Text(z0_, g.z0);
  dx.Text(m_, g.m);
  dx.Text(n_, g.n);
  dx.Text(freeWavelength_, g.FreeWavelength);
  dx.Text(kz_, g.kz);
  return dx.Ok();
}

void CGuideDataDialog::PrepareOpening() {
  Exchange(state_, false);
  kz_->setEnabled(true);
  freeWavelength_->setEnabled(true);
}

int CGuideDataDialog::Run() {
  PrepareOpening();
  ok_->setFocus();
  return exec();
}

void CGuideDataDialog::accept() {
  SimulationState copy = state_;
  if (!Exchange(copy, true)) return;
  const GuideCheckResult check = AcceptGuideData(copy);
  if (!check.Ok) {
    if (!check.Message.empty()) {
      services_.ShowMessage(this, ApplicationName, QString::fromStdString(check.Message), MessageIcon::None);
    }
    return;
  }
  state_.Guide = copy.Guide;
  state_.Derived.KcSquared = copy.Derived.KcSquared;
  state_.Derived.GuideWavelength = copy.Derived.GuideWavelength;
  state_.Derived.CutoffWavelength = copy.Derived.CutoffWavelength;

  // Shown and read back, so that every real is stored as the 15-digit number its edit shows.
  Exchange(state_, false);
  SimulationState shown = state_;
  if (!Exchange(shown, true)) return;
  state_.Guide = shown.Guide;
  QDialog::accept();
}

}  // namespace kalvor
