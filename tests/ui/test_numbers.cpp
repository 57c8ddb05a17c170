// The numbers behind the picture in the window: the readout panel and its remembered
// visibility, the mode spectrum and its clicks, the frequency input and the standard guides
// of the guide data dialog, and the frequency's way through a settings file.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <cstring>
#include <functional>

#include "model/derivation.h"
#include "support/fake_ui_services.h"
#include "support/on_next_modal.h"
#include "support/ui_test_main.h"
#include "ui/data_exchange.h"
#include "ui/guide_data_dialog.h"
#include "ui/line_type_dialog.h"
#include "ui/main_dialog.h"

using kalvor::CGuideDataDialog;
using kalvor::CMainDialog;
using kalvor::ReadoutPanel;
using kalvor::SimulationState;
using kalvor::test::FakeUiServices;
using kalvor::test::OnNextModal;

namespace {

// The text expected when the chosen wave cannot propagate in the guide. In frequencyInput_data the
// 10 GHz row draws it, since the default TE(1,1) mode has its cut-off at 18.02 GHz.
const QString Propagation = QString::fromUtf8("Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!");

// Compares representations, because QCOMPARE on doubles is fuzzy and would let a value pass that
// had been recomputed with a rounding difference. As a consequence 0.0 and -0.0 count as
// different, and two NaNs with the same bits count as equal.
bool SameBits(double x, double y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

// Tells whether a refused input left the guide untouched. A field takes part only if it is listed
// here, so a new member of GuideParams that a refusal must not change has to be added by hand.
bool SameGuide(const kalvor::GuideParams& x, const kalvor::GuideParams& y) {
  return x.Type == y.Type && SameBits(x.a, y.a) && SameBits(x.b, y.b) && x.WaveType == y.WaveType && x.m == y.m &&
         x.n == y.n && SameBits(x.kz, y.kz) && SameBits(x.FreeWavelength, y.FreeWavelength) &&
         x.WaveParamSelect == y.WaveParamSelect;
}

// A shown main window with the rectangular waveguide chosen and no pass pending.
struct Window {
  // Declared before the dialog, which is constructed with it. Members are destroyed in reverse
  // order, so the services also outlive the dialog.
  FakeUiServices services;
  CMainDialog dialog{services};
  bool ready = false;

  // A failed QVERIFY in a constructor would leave only the constructor and the test would go on,
  // so the outcome is gathered in ready. Each test that builds a Window checks that flag first.
  Window() {
    dialog.show();
    ready = QTest::qWaitForWindowExposed(&dialog) && Settle();
    // Registered before the command runs: the line type dialog is modal, so RunCommand does not
    // come back until something has closed it.
    OnNextModal([](QDialog* d) {
      auto* lineType = qobject_cast<kalvor::CLineTypeDialog*>(d);
      lineType->RectangularWaveguideButton()->click();
      lineType->OkButton()->click();
    });
    dialog.RunCommand(kalvor::CmdLineType);
    ready = ready && Settle() && dialog.State().Guide.Type == 1;
  }
  // Keeps processing events while it polls, so the window can work off its requested passes.
  // Returns false if one is still pending when the wait times out. Call it before reading the back
  // buffer after a change.
  bool Settle() {
    return QTest::qWaitFor([&] { return !dialog.View().PassPending(); });
  }
  QString Value(ReadoutPanel::Row row) { return dialog.Readouts().ValueText(row); }
  // Runs the guide data command with edit done on the open dialog before its OK.
  void EditGuideData(const std::function<void(CGuideDataDialog*)>& edit) {
    // The lambda holds its own copy of edit and does the whole visit to the dialog while
    // RunCommand below is blocked in it.
    OnNextModal([edit](QDialog* d) {
      auto* guide = qobject_cast<CGuideDataDialog*>(d);
      edit(guide);
      guide->OkButton()->click();
      // A refused OK leaves the dialog open. Without this reject the modal loop would not end and
      // the test would hang.
      if (guide->isVisible()) guide->reject();
    });
    dialog.RunCommand(kalvor::CmdGuideData);
  }
  // Returns nullptr when the spectrum does not appear, for the caller to verify. QVERIFY cannot
  // stand in here, because on failure it executes a return without a value.
  kalvor::ModeSpectrum* OpenSpectrum() {
    dialog.SpectrumAction()->trigger();
    kalvor::ModeSpectrum* spectrum = dialog.Spectrum();
    if (!spectrum || !QTest::qWaitForWindowExposed(spectrum)) return nullptr;
    return spectrum;
  }
};

// A guide data dialog on the start-up state, opened as the menu opens it, not yet shown.
struct GuideFixture {
  // State and services come first because the dialog is constructed with both. It works on this
  // very state object, so tests change state.Guide and read the result of an OK from it.
  SimulationState state = kalvor::MakeDefaultState();
  FakeUiServices services;
  CGuideDataDialog dialog{state, services};
  bool accepted = false;

  GuideFixture() {
    // The type is set after the dialog was constructed but before PrepareOpening, which is the
    // step that fills the fields from the state.
    state.Guide.Type = 1;
    // The dialog is not shown here, so its visibility cannot tell whether OK was taken. The
    // accepted signal can, as a refused OK does not emit it.
    QObject::connect(&dialog, &QDialog::accepted, [this] { accepted = true; });
    dialog.PrepareOpening();
  }
  void PressOk() { dialog.OkButton()->click(); }
};

}  // namespace

// Qt Test runs the slots in the order of their declaration, in one process and on the same stored
// settings. A test that leaves the panel hidden would therefore change what the next dialogs show.
class NumbersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The panel's visibility goes to the user's QSettings: keep the tests' own apart.
    QStandardPaths::setTestModeEnabled(true);
    // An earlier run may have stopped while the panel was stored as hidden. Clearing gives the
    // first test the default, a visible panel.
    QSettings(QStringLiteral("Kalvor"), QStringLiteral("Kalvor")).clear();
  }

  void panelShowsTheDefaultsWithUnits() {
    FakeUiServices services;
    CMainDialog dialog(services);
    QVERIFY(dialog.ReadoutAction()->isChecked());
    // isHidden rather than isVisible: the main window is not shown in this test, and a child of an
    // unshown window is not visible even when nobody has hidden it.
    QVERIFY(!dialog.Readouts().isHidden());
    QCOMPARE(dialog.ReadoutAction()->text(), QStringLiteral("&Kenndaten"));
    QCOMPARE(dialog.SpectrumAction()->text(), QString::fromUtf8("&Modenspektrum…"));
    dialog.State().Guide.Type = 1;
    // The state was written directly and not through a command, so the panel has to be told to
    // read it again.
    dialog.Readouts().Refresh();
    struct Row {
      ReadoutPanel::Row row;
      const char* value;
      const char* unit;
    };
    // The default guide is 15 mm by 10 mm with kz = 500 rad/m. TE10 starts at c0/(2a) = 9.993 GHz
    // and TE01 at c0/(2b) = 14.99 GHz, which bound the single-mode band; TE11 is the root of the
    // sum of their squares, 18.02 GHz. The guide wavelength is 2π/500 = 12.57 mm, and the
    // frequency ratio 29.89/18.02 = 1.659. Both velocities are relative to c0, and values are
    // shown with four significant digits.
    const Row rows[] = {
        {ReadoutPanel::RowMode, "TE(1,1)", ""},
        {ReadoutPanel::RowFrequency, "29.89", "GHz"},
        {ReadoutPanel::RowFreeWavelength, "10.03", "mm"},
        {ReadoutPanel::RowCutoffFrequency, "18.02", "GHz"},
        {ReadoutPanel::RowCutoffWavelength, "16.64", "mm"},
        {ReadoutPanel::RowKz, "500.0", "rad/m"},
        {ReadoutPanel::RowGuideWavelength, "12.57", "mm"},
        {ReadoutPanel::RowPhaseVelocity, "1.253", ""},
        {ReadoutPanel::RowGroupVelocity, "0.7980", ""},
        {ReadoutPanel::RowImpedance, "472.1", "Ω"},
        {ReadoutPanel::RowFrequencyRatio, "1.659", ""},
        {ReadoutPanel::RowSingleModeBand, "9.993 – 14.99", "GHz"},
    };
    for (const Row& r : rows) {
      QCOMPARE(dialog.Readouts().ValueText(r.row), QString::fromUtf8(r.value));
      QCOMPARE(dialog.Readouts().UnitText(r.row), QString::fromUtf8(r.unit));
    }
  }

  void changingKzUpdatesThePanelAndTheSpectrum() {
    Window w;
    QVERIFY(w.ready);
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    // With the default f of 29.89 GHz, already above the fifth cut-off, the axis should end near
    // 44.8 GHz; after the edit it should be near 50.7 GHz.
    const double axisBefore = spectrum->AxisMaximum();
    w.EditGuideData([](CGuideDataDialog* d) { d->EditKz()->setText(QStringLiteral("600")); });
    QCOMPARE(w.dialog.State().Guide.kz, 600.0);
    QCOMPARE(w.Value(ReadoutPanel::RowKz), QStringLiteral("600.0"));
    QCOMPARE(w.Value(ReadoutPanel::RowFrequency), QStringLiteral("33.82"));
    QCOMPARE(w.Value(ReadoutPanel::RowFreeWavelength), QStringLiteral("8.863"));
    QCOMPARE(w.Value(ReadoutPanel::RowCutoffFrequency), QStringLiteral("18.02"));
    // The axis reaches 1.5 f once f lies above the fifth cut-off (TE20 at 19.99 GHz).
    QVERIFY(spectrum->AxisMaximum() > axisBefore);
    // AxisMaximum is in hertz, hence the division; the tolerance is 1 MHz. The expected f follows
    // from kz = 600 and the unchanged cut-off of 18.02 GHz.
    QVERIFY(std::abs(spectrum->AxisMaximum() / 1e9 - 1.5 * 33.8248) < 1e-3);

    // A standard guide chosen in the dialog reaches both as well.
    w.EditGuideData([](CGuideDataDialog* d) {
      QComboBox* box = d->StandardGuideBox();
      const int wr90 = box->findText(QStringLiteral("WR-90:"), Qt::MatchStartsWith);
      box->setCurrentIndex(wr90);
      // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user. The
      // test emits it itself, otherwise the dialog would not take over the chosen dimensions.
      emit box->activated(wr90);
      // The mode was still TE(1,1). With n = 0 it becomes TE(1,0), whose cut-off in this guide is
      // c0/(2 · 22.86 mm) = 6.557 GHz.
      d->EditN()->setText(QStringLiteral("0"));
    });
    QCOMPARE(w.dialog.State().Guide.a, 0.02286);
    QCOMPARE(w.Value(ReadoutPanel::RowCutoffFrequency), QStringLiteral("6.557"));
    QCOMPARE(w.Value(ReadoutPanel::RowSingleModeBand), QString::fromUtf8("6.557 – 13.11"));
    // In WR-90 the width is more than twice the height, so TE20 at 13.11 GHz comes before TE01 at
    // about 14.75 GHz. It is the second mode and closes the single-mode band.
    QCOMPARE(QString::fromStdString(spectrum->Modes().at(1).Label()), QStringLiteral("TE20"));
  }

  void panelVisibilityIsRemembered() {
    {
      // Each block builds a new main window, so what it finds can only come from the stored
      // settings. The second block turns the panel on again, which leaves the settings as the
      // following tests expect them.
      FakeUiServices services;
      CMainDialog dialog(services);
      dialog.ReadoutAction()->trigger();
      QVERIFY(dialog.Readouts().isHidden());
    }
    {
      FakeUiServices services;
      CMainDialog dialog(services);
      QVERIFY(!dialog.ReadoutAction()->isChecked());
      QVERIFY(dialog.Readouts().isHidden());
      dialog.ReadoutAction()->trigger();
      QVERIFY(!dialog.Readouts().isHidden());
    }
    FakeUiServices services;
    CMainDialog dialog(services);
    QVERIFY(dialog.ReadoutAction()->isChecked());
  }

  // TE10 propagates at the default 29.89 GHz: a click draws it at the same frequency.
  void clickOnAPropagatingModeChangesThePicture() {
    Window w;
    QVERIFY(w.ready);
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    SimulationState& s = w.dialog.State();
    const double wavelength = s.Guide.FreeWavelength;
    // Taken once the window is settled, so that no pending pass accounts for the difference found
    // after the click.
    const QImage before = w.dialog.View().BackBuffer();
    // The arguments are the wave type (0 for TE, 1 for TM), then m and n. The check that follows
    // makes sure that there is a label whose centre can be clicked.
    const QRect te10 = spectrum->LabelRect(0, 1, 0);
    QVERIFY(!te10.isEmpty());
    QVERIFY(spectrum->ToolTipText(*spectrum->ModeAt(te10.center())).contains(QString::fromUtf8("ausbreitungsfähig")));
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, te10.center());
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(s.Guide.m, 1);
    QCOMPARE(s.Guide.n, 0);
    QCOMPARE(s.Guide.WaveType, 0);
    QCOMPARE(s.Guide.WaveParamSelect, 0);
    // The click has to keep the stored wavelength itself. Working it out again from the new kz
    // could shift the last bits, and a series of clicks could then let the frequency drift.
    QVERIFY(SameBits(s.Guide.FreeWavelength, wavelength));
    // k = 2π/λ is about 626.5 rad/m and kc = π/a = π/0.015 is about 209.4 rad/m, so kz = sqrt(k² −
    // kc²) is about 590.5 rad/m.
    QVERIFY(std::abs(s.Guide.kz - 590.5049060007) < 1e-9);
    // kz is kept as the 15-digit number the dialog would show.
    QCOMPARE(kalvor::ParseReal(kalvor::FormatReal(s.Guide.kz)).value(), s.Guide.kz);
    QVERIFY(w.Settle());
    QVERIFY(w.dialog.View().BackBuffer() != before);
    QCOMPARE(w.Value(ReadoutPanel::RowMode), QStringLiteral("TE(1,0)"));
    QCOMPARE(w.Value(ReadoutPanel::RowFrequency), QStringLiteral("29.89"));

    // TM21 too: a TM mode.
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, spectrum->LabelRect(1, 2, 1).center());
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(s.Guide.WaveType, 1);
    QCOMPARE(s.Guide.m, 2);
    QCOMPARE(s.Guide.n, 1);

    // And TE01, the mode without x dependence, like every other mode.
    const QRect te01 = spectrum->LabelRect(0, 0, 1);
    // The cut-off of TE01 is 14.99 GHz, well below 29.89 GHz, so the tool tip has to offer the
    // click.
    QVERIFY(!te01.isEmpty());
    QVERIFY(spectrum->ToolTipText(*spectrum->ModeAt(te01.center())).contains(QString::fromUtf8("Klicken")));
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, te01.center());
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(s.Guide.WaveType, 0);
    QCOMPARE(s.Guide.m, 0);
    QCOMPARE(s.Guide.n, 1);
    QVERIFY(SameBits(s.Guide.FreeWavelength, wavelength));
    QVERIFY(w.Settle());
    QCOMPARE(w.Value(ReadoutPanel::RowMode), QStringLiteral("TE(0,1)"));
    QCOMPARE(w.Value(ReadoutPanel::RowFrequency), QStringLiteral("29.89"));
  }

  // TM12 (31.60 GHz) lies above the default 29.89 GHz: the message names it and its cut-off.
  void clicksThatChangeNothing() {
    Window w;
    QVERIFY(w.ready);
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    SimulationState& s = w.dialog.State();
    // A copy, while s refers to the live state; the comparison after the click needs the old
    // values.
    const kalvor::GuideParams before = s.Guide;
    const int64_t repaints = w.dialog.View().RepaintRequests();

    const QRect tm12 = spectrum->LabelRect(1, 1, 2);
    QVERIFY(!tm12.isEmpty());
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, tm12.center());
    // The cut-off of TM(1,2) is sqrt(9.993² + (2 · 14.99)²) = 31.60 GHz. The message appears only
    // while BelowCutoff is off; the test after this one clicks the same label with it on.
    QCOMPARE(w.services.MessageTexts(),
             std::vector<QString>{QString::fromUtf8(
                 "TM(1,2) ist bei f = 29.89 GHz nicht ausbreitungsfähig: ihre Grenzfrequenz ist fc = 31.60 GHz.")});
    QCOMPARE(w.services.Messages[0].Caption, QStringLiteral("Kalvor"));
    QVERIFY(SameGuide(s.Guide, before));
    QCOMPARE(w.dialog.View().RepaintRequests(), repaints);

    const QString tip = spectrum->ToolTipText(*spectrum->ModeAt(tm12.center()));
    QVERIFY2(tip.contains(QStringLiteral("nicht ausbreitungsfähig")), qPrintable(tip));
    // Sending the help event directly spares the test the hover delay. The event needs the
    // position twice, in widget and in screen coordinates.
    QHelpEvent hover(QEvent::ToolTip, tm12.center(), spectrum->mapToGlobal(tm12.center()));
    QApplication::sendEvent(spectrum, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
  }

  // With the choice on, a click on a mode below cut-off draws its decaying field, and the
  // panel says that nothing propagates: α, the lengths, the impedance as a reactance.
  void clickBelowCutoffWithTheChoiceDrawsIt() {
    Window w;
    QVERIFY(w.ready);
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    SimulationState& s = w.dialog.State();
    // Set in the state directly, without the guide data dialog. It is the one thing that turns the
    // refusal of TM(1,2) into a drawing.
    s.Guide.BelowCutoff = 1;
    const QImage before = w.dialog.View().BackBuffer();
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, spectrum->LabelRect(1, 1, 2).center());
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(s.Guide.WaveType, 1);
    QCOMPARE(s.Guide.m, 1);
    QCOMPARE(s.Guide.n, 2);
    // Nothing propagates along z, so kz is stored as 0 and the frequency has to come from the kept
    // wavelength. The guide wavelength 2π/kz has no value then, and the panel shows a dash for it.
    QCOMPARE(s.Guide.kz, 0.0);
    QVERIFY(kalvor::IsEvanescent(s));
    QVERIFY(w.Settle());
    QVERIFY(w.dialog.View().BackBuffer() != before);
    QCOMPARE(w.Value(ReadoutPanel::RowFrequency), QStringLiteral("29.89"));
    QCOMPARE(w.Value(ReadoutPanel::RowKz), QStringLiteral("0.000"));
    QCOMPARE(w.Value(ReadoutPanel::RowGuideWavelength), QStringLiteral("–"));
    // TM: capacitive.
    QVERIFY2(w.Value(ReadoutPanel::RowImpedance).startsWith(QStringLiteral("−j")),
             qPrintable(w.Value(ReadoutPanel::RowImpedance)));
    const QString note = w.dialog.Readouts().BelowCutoffNote();
    QVERIFY2(note.contains(QStringLiteral("keine Ausbreitung")) && note.contains(QStringLiteral("Np/m")) &&
                 note.contains(QStringLiteral("dB/m")) && note.contains(QStringLiteral("20 dB")),
             qPrintable(note));
  }

  // Builds the main window by hand, because the Window helper would choose a line type.
  void clickWithoutALineTypeIsRefused() {
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SpectrumAction()->trigger();
    kalvor::ModeSpectrum* spectrum = dialog.Spectrum();
    QVERIFY(spectrum && QTest::qWaitForWindowExposed(spectrum));
    const kalvor::GuideParams before = dialog.State().Guide;
    // TE10 propagates at the default frequency, so the missing line type is the only reason left
    // for a refusal.
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, spectrum->LabelRect(0, 1, 0).center());
    QCOMPARE(services.MessageTexts(),
             std::vector<QString>{QString::fromUtf8("Sie müssen zuerst ein Leiterart ausgewählt!")});
    QVERIFY(SameGuide(dialog.State().Guide, before));
  }

  // An empty message marks a row whose input must be accepted; otherwise it is the one message
  // that OK must show.
  void frequencyInput_data() {
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("message");
    const QString invalid = QString::fromUtf8("Frequenz: ungültiger Wert!");
    QTest::newRow("accepted") << "1"
                              << "20" << QString();
    QTest::newRow("zero") << "1"
                          << "0" << invalid;
    QTest::newRow("negative") << "1"
                              << "-3" << invalid;
    // 1e300 GHz is 1e309 Hz, beyond the largest double of about 1.8e308. The frequency becomes
    // infinite and c0/f becomes 0, so testing the entered number for being positive is not enough.
    QTest::newRow("overflows to a zero wavelength") << "1"
                                                    << "1e300" << invalid;
    QTest::newRow("below cut-off") << "1"
                                   << "10" << Propagation;
    // Both fields are wrong here, and the single expected message fixes the order of the checks: m
    // comes before the frequency.
    QTest::newRow("m first") << "-1"
                             << "0" << QString::fromUtf8("m: ungültiger Wert!");
    // Text that is no number gets a message of its own, different from that for a number out of
    // range.
    QTest::newRow("not a number") << "1"
                                  << "abc" << QStringLiteral("Geben Sie bitte eine Zahl ein.");
  }
  void frequencyInput() {
    QFETCH(QString, m);
    QFETCH(QString, frequency);
    QFETCH(QString, message);
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    d.FrequencyButton()->click();
    QVERIFY(!d.EditKz()->isEnabled() && !d.EditFreeWavelength()->isEnabled() && d.EditFrequency()->isEnabled());
    d.EditM()->setText(m);
    d.EditFrequency()->setText(frequency);
    // Taken after the typing and right before OK, so a difference afterwards can only come from
    // the refused OK.
    const kalvor::GuideParams before = f.state.Guide;
    f.PressOk();
    if (!message.isEmpty()) {
      QVERIFY(!f.accepted);
      QCOMPARE(f.services.MessageTexts(), std::vector<QString>{message});
      QVERIFY(SameGuide(f.state.Guide, before));
      return;
    }
    QVERIFY(f.accepted);
    QVERIFY(f.services.Messages.empty());
    QCOMPARE(f.state.Guide.WaveParamSelect, 1);
    // c0/f = 299792458 / 20e9 = 0.0149896229 m. The state holds this wavelength and not the
    // frequency, and kz below follows from it and the TE(1,1) cut-off.
    QCOMPARE(f.state.Guide.FreeWavelength, 0.0149896229);
    QVERIFY(std::abs(f.state.Guide.kz - 182.048624772) < 1e-8);
    QCOMPARE(d.EditFreeWavelength()->text(), QStringLiteral("0.0149896229"));
    // The next opening shows the frequency as the entered parameter again.
    d.PrepareOpening();
    // WaveParamSelect is 1 for an entered frequency as well as for an entered wavelength, so the
    // state cannot tell them apart. The dialog object itself has to remember which of the two was
    // used.
    QVERIFY(d.FrequencyButton()->isChecked() && !d.FreeWavelengthButton()->isChecked());
    QCOMPARE(d.EditFrequency()->text(), QStringLiteral("20"));
    // Once the free wavelength is entered again, it is shown as such.
    d.FreeWavelengthButton()->click();
    f.PressOk();
    d.PrepareOpening();
    QVERIFY(d.FreeWavelengthButton()->isChecked() && !d.FrequencyButton()->isChecked());
  }

  void openingShowsTheFrequencyAndTheGuide() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    // Derived from kz = 500 and the default guide, and shown with 15 significant digits.
    QCOMPARE(d.EditFrequency()->text(), QStringLiteral("29.8947126917932"));
    QVERIFY(!d.FrequencyButton()->isChecked());
    // Opening leaves the field usable although its button is not checked. It is the click on a
    // button, as in frequencyInput, that disables the other fields.
    QVERIFY(d.EditFrequency()->isEnabled());
    // The default 15 mm by 10 mm is no standard guide, so entry 0 is shown. The standard guides
    // start at index 1, from the largest to the smallest.
    QCOMPARE(d.StandardGuideBox()->currentText(), QStringLiteral("benutzerdefiniert"));
    QCOMPARE(d.StandardGuideBox()->itemText(1), QString::fromUtf8("WR-2300: 584.2 × 292.1 mm, 0.32–0.45 GHz"));
    QVERIFY(d.StandardGuideBox()->itemText(d.StandardGuideBox()->count() - 1).startsWith(QStringLiteral("WR-10:")));
    f.state.Guide.a = 0.02286;
    f.state.Guide.b = 0.01016;
    d.PrepareOpening();
    QVERIFY(d.StandardGuideBox()->currentText().startsWith(QStringLiteral("WR-90:")));
  }

  void standardGuideFillsOnlyAAndB() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    QComboBox* box = d.StandardGuideBox();
    const int wr28 = box->findText(QStringLiteral("WR-28:"), Qt::MatchStartsWith);
    // findText gives -1 when nothing matches, and 0 would be the user-defined entry; neither may
    // be used as a standard guide below.
    QVERIFY(wr28 > 0);
    box->setCurrentIndex(wr28);
    emit box->activated(wr28);
    QCOMPARE(d.EditA()->text(), QStringLiteral("0.007112"));
    QCOMPARE(d.EditB()->text(), QStringLiteral("0.003556"));
    // The length and the z offset are no part of a standard cross-section and keep their defaults.
    QCOMPARE(d.EditC()->text(), QStringLiteral("0.015"));
    QCOMPARE(d.EditZ0()->text(), QStringLiteral("0"));
    // Typing another width shows the guide as user-defined; typing it back finds it again.
    d.EditA()->setText(QStringLiteral("0.0072"));
    QCOMPARE(box->currentIndex(), 0);
    d.EditA()->setText(QStringLiteral("0.007112"));
    QCOMPARE(box->currentIndex(), wr28);
    // "benutzerdefiniert" itself changes nothing.
    box->setCurrentIndex(0);
    emit box->activated(0);
    QCOMPARE(d.EditA()->text(), QStringLiteral("0.007112"));
  }

  // Stored as the free wavelength c0/f with WaveParamSelect 1, so the file keeps its format
  // and a load derives the same frequency back from kz.
  void frequencyRoundTripsThroughASavedFile() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("frequenz.kcf"));
    {
      // The block ends the first window before the second is made. The second starts with default
      // state and a new dialog, and the file is the only link between them.
      Window w;
      QVERIFY(w.ready);
      w.EditGuideData([](CGuideDataDialog* d) {
        d->FrequencyButton()->click();
        d->EditFrequency()->setText(QStringLiteral("20"));
      });
      QCOMPARE(w.dialog.State().Guide.FreeWavelength, 0.0149896229);
      QCOMPARE(w.Value(ReadoutPanel::RowFrequency), QStringLiteral("20.00"));
      // The fake file dialog takes its answer during the command, so the path has to be queued
      // beforehand.
      w.services.SaveAnswers.push_back(path);
      w.dialog.RunCommand(kalvor::CmdSaveFile);
      QVERIFY(w.services.Messages.empty());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("WaveParamSelect=1\r\n") || text.contains("WaveParamSelect=1\n"));
    // The file has no key of its own for it: kz carries the wave, as it always did.
    QVERIFY(!text.contains("Frequen") && !text.contains("FreeWavelength"));
    // On loading, kz and the guide's cut-off give the frequency back: sqrt(182.05² + 377.6²) is
    // about 419.2 rad/m, which is 20 GHz.
    QVERIFY(text.contains("kz=182.048624772"));

    Window w;
    QVERIFY(w.ready);
    w.services.LoadAnswers.push_back(path);
    w.dialog.RunCommand(kalvor::CmdLoadFile);
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(w.Value(ReadoutPanel::RowFrequency), QStringLiteral("20.00"));
    OnNextModal([](QDialog* d) {
      auto* guide = qobject_cast<CGuideDataDialog*>(d);
      const std::optional<double> frequency = kalvor::ParseReal(guide->EditFrequency()->text());
      // The file holds kz as rounded decimal text, so the derived frequency need not be exactly
      // 20. The result is left on the dialog as a property, because a QVERIFY in this lambda would
      // return from the lambda and not from the test.
      if (frequency && std::abs(*frequency - 20) < 1e-9) guide->setProperty("frequencyShown", true);
      guide->setProperty("wavelengthSelected", guide->FreeWavelengthButton()->isChecked());
      guide->reject();
    });
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QVERIFY(w.dialog.GuideDataDialog().property("frequencyShown").toBool());
    // The new dialog knows nothing of the frequency entry made in the first window, so
    // WaveParamSelect 1 from the file appears as the free wavelength.
    QVERIFY(w.dialog.GuideDataDialog().property("wavelengthSelected").toBool());
  }
};

KALVOR_QTEST_MAIN(NumbersTest)
#include "test_numbers.moc"
