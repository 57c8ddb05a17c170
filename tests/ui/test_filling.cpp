// The filling and the walls in the window: the guide data dialog's εr, tan δ, wall metal and
// conductivity, their checks, and what the readouts and the mode spectrum make of them.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <functional>

#include "model/losses.h"
#include "model/readouts.h"
#include "support/fake_ui_services.h"
#include "support/guide_fixture.h"
#include "support/on_next_modal.h"
#include "support/ui_test_main.h"
#include "ui/guide_data_dialog.h"
#include "ui/line_type_dialog.h"
#include "ui/main_dialog.h"
#include "ui/mode_spectrum.h"
#include "ui/picture_export_commands.h"

using kalvor::CGuideDataDialog;
using kalvor::CMainDialog;
using kalvor::ReadoutPanel;
using kalvor::SimulationState;
using kalvor::test::FakeUiServices;
using kalvor::test::OnNextModal;

namespace {

// A guide data dialog on WR-90 with TE10 at 10 GHz entered as a frequency, not yet shown.
struct GuideFixture : kalvor::test::GuideFixture {
  // The lengths are typed in metres and the frequency in GHz. The mode's first index is left as
  // the base fixture has it; okStoresTheFillingAndDerivesWithIt relies on it being 1 when it
  // expects kc = π/a. The frequency button is clicked before its edit is filled, so that OK
  // derives kz from the frequency.
  GuideFixture() {
    dialog.EditA()->setText(QStringLiteral("0.02286"));
    dialog.EditB()->setText(QStringLiteral("0.01016"));
    dialog.EditN()->setText(QStringLiteral("0"));
    dialog.FrequencyButton()->click();
    dialog.EditFrequency()->setText(QStringLiteral("10"));
  }
  void PressOk() { dialog.OkButton()->click(); }
};

// Acts as a user picking a wall metal by the start of its name. setCurrentIndex alone does not
// emit activated, which Qt reserves for user choices, so the signal is sent by hand. The index
// must be above 0: findText gives -1 for no match, and item 0 is the user-defined entry. A failed
// check here returns from this helper only.
void ChooseMetal(QComboBox* box, const char* name) {
  const int index = box->findText(QString::fromUtf8(name), Qt::MatchStartsWith);
  QVERIFY(index > 0);
  box->setCurrentIndex(index);
  emit box->activated(index);
}

}  // namespace

class FillingTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the first case. Clearing the stored settings keeps values of an
  // earlier run from replacing the defaults that the cases compare with.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Kalvor"), QStringLiteral("Kalvor")).clear();
  }

  void dialogShowsAirAndCopperAndTheMetalList() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    QCOMPARE(d.EditEpsilonR()->text(), QStringLiteral("1"));
    QCOMPARE(d.EditLossTangent()->text(), QStringLiteral("0"));
    QCOMPARE(d.EditConductivity()->text(), QStringLiteral("58000000"));
    QVERIFY(d.WallMetalBox()->currentText().startsWith(QStringLiteral("Kupfer")));
    QCOMPARE(d.WallMetalBox()->itemText(0), QStringLiteral("benutzerdefiniert"));
    QCOMPARE(d.WallMetalBox()->count(), static_cast<int>(kalvor::WallMetals().size()) + 1);

    ChooseMetal(d.WallMetalBox(), "Silber");
    QCOMPARE(d.EditConductivity()->text(), QStringLiteral("61700000"));
    // The link also works from the edit to the list: 4.1e7 is the value of a listed metal and
    // selects it, while 1e6 matches none and falls back to item 0, the user-defined entry.
    d.EditConductivity()->setText(QStringLiteral("4.1e7"));
    QVERIFY(d.WallMetalBox()->currentText().startsWith(QStringLiteral("Gold")));
    d.EditConductivity()->setText(QStringLiteral("1e6"));
    QCOMPARE(d.WallMetalBox()->currentIndex(), 0);
  }

  // A frequency with a filling gives the kz of k = 2π f sqrt(εr)/c0 and keeps the frequency.
  void okStoresTheFillingAndDerivesWithIt() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    d.EditEpsilonR()->setText(QStringLiteral("2.08"));
    // The blanks around the number are part of the test: they must not make it invalid.
    d.EditLossTangent()->setText(QStringLiteral(" 4e-4 "));
    ChooseMetal(d.WallMetalBox(), "Aluminium");
    f.PressOk();
    QVERIFY(f.services.MessageTexts().empty());
    QVERIFY(f.accepted);
    const kalvor::GuideParams& g = f.state.Guide;
    QCOMPARE(g.EpsilonR, 2.08);
    QCOMPARE(g.LossTangent, 4e-4);
    QCOMPARE(g.Conductivity, 3.82e7);
    // With εr = 2.08, k is about 209.6 · 1.442 = 302.3 rad/m and kc = π/0.02286 about 137.4 rad/m,
    // so kz comes to about 269.2 rad/m. Without the filling it would be about 158.2, far outside
    // the tolerance.
    const double pi = f.state.Derived.Pi;
    const double k = 2 * pi * 10e9 * std::sqrt(2.08) / kalvor::SpeedOfLight;
    const double kc = pi / 0.02286;
    QVERIFY(std::abs(g.kz - std::sqrt(k * k - kc * kc)) < 1e-9);
    // FreeWavelength stays the wavelength in vacuum, about 29.98 mm here. Had it been shortened by
    // sqrt(εr), converting it back with c0 would give 14.4 GHz instead of the 10 GHz entered.
    QVERIFY(std::abs(kalvor::SpeedOfLight / g.FreeWavelength - 10e9) < 1e-3);
    // Reopened, the dialog shows what was stored.
    d.PrepareOpening();
    QCOMPARE(d.EditEpsilonR()->text(), QStringLiteral("2.08"));
    QCOMPARE(d.EditLossTangent()->text(), QStringLiteral("0.0004"));
    QVERIFY(d.WallMetalBox()->currentText().startsWith(QStringLiteral("Aluminium")));
  }

  // There are two kinds of refusal: text that is no number gets the general message, and a number
  // outside the range gets one naming the quantity. The field column indexes the edits array in
  // the test below, so both must keep the same order.
  void refusedValuesChangeNothing_data() {
    QTest::addColumn<int>("field");  // 0 εr, 1 tan δ, 2 σ
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString number = QStringLiteral("Geben Sie bitte eine Zahl ein.");
    QTest::newRow("er below 1") << 0 << QStringLiteral("0.5") << QString::fromUtf8("εr: ungültiger Wert!");
    QTest::newRow("er text") << 0 << QStringLiteral("PTFE") << number;
    QTest::newRow("tan large") << 1 << QStringLiteral("0.5") << QString::fromUtf8("tan δ: ungültiger Wert!");
    QTest::newRow("sigma zero") << 2 << QStringLiteral("0") << QString::fromUtf8("σ: ungültiger Wert!");
    QTest::newRow("sigma text") << 2 << QStringLiteral("Kupfer") << number;
  }
  void refusedValuesChangeNothing() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    QLineEdit* edits[] = {d.EditEpsilonR(), d.EditLossTangent(), d.EditConductivity()};
    edits[field]->setText(text);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // A copy taken after the fixture has typed its values but before OK. Comparing a and kz as
    // well shows that one refused filling value also holds back the valid dimensions and frequency
    // typed beside it.
    const SimulationState before = f.state;
    f.PressOk();
    QVERIFY(!f.accepted);
    QCOMPARE(f.services.MessageTexts(), std::vector<QString>{message});
    QCOMPARE(f.state.Guide.EpsilonR, before.Guide.EpsilonR);
    QCOMPARE(f.state.Guide.LossTangent, before.Guide.LossTangent);
    QCOMPARE(f.state.Guide.Conductivity, before.Guide.Conductivity);
    QCOMPARE(f.state.Guide.kz, before.Guide.kz);
    QCOMPARE(f.state.Guide.a, before.Guide.a);
    // Only the rows with the general number message check that the focus returns to the offending
    // edit.
    if (message.startsWith(QStringLiteral("Geben"))) QCOMPARE(QApplication::focusWidget(), edits[field]);
  }

  // PTFE in WR-90 at 10 GHz, through the window: the panel's losses and the spectrum's cut-offs.
  void panelAndSpectrumShowTheFilledGuide() {
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    OnNextModal([](QDialog* d) {
      auto* lineType = qobject_cast<kalvor::CLineTypeDialog*>(d);
      lineType->RectangularWaveguideButton()->click();
      lineType->OkButton()->click();
    });
    dialog.RunCommand(kalvor::CmdLineType);
    // Runs the event loop until the view has no pass pending, and gives false if that takes too
    // long. The readouts are compared only after this wait.
    auto settle = [&] { return QTest::qWaitFor([&] { return !dialog.View().PassPending(); }); };
    QVERIFY(settle());
    dialog.SpectrumAction()->trigger();
    kalvor::ModeSpectrum* spectrum = dialog.Spectrum();
    QVERIFY(spectrum);

    auto guideData = [&](const char* epsilonR, const char* lossTangent, const char* gigahertz) {
      // The handler is registered before RunCommand, which does not return until the modal dialog
      // is closed. If OK refuses a value the dialog stays visible, and the reject below ends it,
      // so a bad value shows up as a failed comparison and not as a hanging test.
      OnNextModal([=](QDialog* d) {
        auto* guide = qobject_cast<CGuideDataDialog*>(d);
        guide->EditA()->setText(QStringLiteral("0.02286"));
        guide->EditB()->setText(QStringLiteral("0.01016"));
        guide->EditN()->setText(QStringLiteral("0"));
        guide->EditEpsilonR()->setText(QString::fromUtf8(epsilonR));
        guide->EditLossTangent()->setText(QString::fromUtf8(lossTangent));
        guide->FrequencyButton()->click();
        guide->EditFrequency()->setText(QString::fromUtf8(gigahertz));
        guide->OkButton()->click();
        if (guide->isVisible()) guide->reject();
      });
      dialog.RunCommand(kalvor::CmdGuideData);
      return settle();
    };
    auto value = [&](ReadoutPanel::Row row) { return dialog.Readouts().ValueText(row); };

    QVERIFY(guideData("1", "0", "10"));
    QCOMPARE(value(ReadoutPanel::RowConductorLoss), QStringLiteral("0.1084"));
    QCOMPARE(value(ReadoutPanel::RowDielectricLoss), QStringLiteral("0.000"));
    // In ns/m: with fc = 6.557 GHz, sqrt(1 - (6.557/10)²) is 0.755, and 3.336/0.755 gives 4.418.
    QCOMPARE(value(ReadoutPanel::RowGroupDelay), QStringLiteral("4.418"));
    QCOMPARE(value(ReadoutPanel::RowBreakdownPower), QStringLiteral("1.047"));
    QCOMPARE(dialog.Readouts().UnitText(ReadoutPanel::RowConductorLoss), QStringLiteral("dB/m"));
    const double airTe20 = spectrum->Modes().at(1).CutoffFrequency;
    QVERIFY(!spectrum->TitleText().contains(QString::fromUtf8("εr")));

    QVERIFY(guideData("2.08", "4e-4", "10"));
    QCOMPARE(value(ReadoutPanel::RowFrequency), QStringLiteral("10.00"));
    // The air cut-off 6.557 GHz divided by sqrt(2.08) = 1.442. The dielectric loss below follows
    // from k² tan δ/(2 kz) = 0.0679 Np/m, times 8.686 dB.
    QCOMPARE(value(ReadoutPanel::RowCutoffFrequency), QStringLiteral("4.547"));
    QCOMPARE(value(ReadoutPanel::RowConductorLoss), QStringLiteral("0.1135"));
    QCOMPARE(value(ReadoutPanel::RowDielectricLoss), QStringLiteral("0.5895"));
    QCOMPARE(QString::fromStdString(spectrum->Modes().at(1).Label()), QStringLiteral("TE20"));
    QVERIFY(std::abs(spectrum->Modes().at(1).CutoffFrequency * std::sqrt(2.08) / airTe20 - 1) < 1e-12);
    QVERIFY2(spectrum->TitleText().endsWith(QString::fromUtf8(", gefüllt mit εr = 2.080")),
             qPrintable(spectrum->TitleText()));
    // The printed caption names the filling; its λc is the free wavelength at cut-off, as in the panel.
    const QString caption = kalvor::GuideDataLine(dialog.State());
    // 2a = 45.72 mm is the cut-off wavelength inside the filling; times 1.442 it becomes the 65.94
    // mm of the free wavelength. QLocale formats the expected numbers as the caption does, so the
    // decimal sign agrees under any locale.
    const QString cutoff = QStringLiteral("λc = %1 mm").arg(QLocale().toString(65.94, 'g', 4));
    QVERIFY2(caption.contains(QStringLiteral("εr = %1").arg(QLocale().toString(2.08, 'g', 4))), qPrintable(caption));
    QVERIFY2(caption.contains(cutoff), qPrintable(caption));
    // TE20 propagates at 10 GHz in PTFE (fc 9.09 GHz), not in air (13.11 GHz).
    QVERIFY(spectrum->ToolTipText(spectrum->Modes().at(1)).contains(QStringLiteral("ausbreitungsfähig bei")));

    // Just above the filled cut-off the perturbation forms give no number.
    QVERIFY(guideData("2.08", "4e-4", "4.56"));
    QCOMPARE(value(ReadoutPanel::RowConductorLoss), QStringLiteral("–"));
    QCOMPARE(value(ReadoutPanel::RowDielectricLoss), QStringLiteral("–"));
    QVERIFY(value(ReadoutPanel::RowGroupDelay) != QStringLiteral("–"));
  }
};

KALVOR_QTEST_MAIN(FillingTest)
#include "test_filling.moc"
