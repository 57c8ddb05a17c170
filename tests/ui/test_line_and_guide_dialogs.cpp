// The line type and guide data dialogs: what they show on opening, the order and messages of
// their exchange, and the OK sequence on a working copy.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>

#include "model/derivation.h"
#include "support/fake_ui_services.h"
#include "support/guide_fixture.h"
#include "support/ui_test_main.h"
#include "ui/guide_data_dialog.h"
#include "ui/line_type_dialog.h"

using kalvor::CGuideDataDialog;
using kalvor::CLineTypeDialog;
using kalvor::SimulationState;
using kalvor::test::FakeUiServices;

namespace {

// True when the guide settings and derived wavelengths of two states agree bit for bit; the tests
// use it to show that a refused OK wrote nothing back. It covers just the fields listed:
// BelowCutoff and Derived.Alpha, for example, are not compared, so a change in them would pass
// unnoticed.
bool SameGuideAndDerived(const SimulationState& x, const SimulationState& y) {
  const kalvor::GuideParams& a = x.Guide;
  const kalvor::GuideParams& b = y.Guide;
  // Comparing bytes instead of using == allows no rounding: 0.0 and -0.0 count as different, and a
  // NaN equals a NaN with the same bits.
  auto same = [](double u, double v) { return std::memcmp(&u, &v, sizeof u) == 0; };
  return a.Type == b.Type && same(a.a, b.a) && same(a.b, b.b) && same(a.c, b.c) && same(a.z0, b.z0) &&
         a.WaveType == b.WaveType && a.m == b.m && a.n == b.n && same(a.kz, b.kz) &&
         same(a.FreeWavelength, b.FreeWavelength) && a.WaveParamSelect == b.WaveParamSelect &&
         same(x.Derived.KcSquared, y.Derived.KcSquared) && same(x.Derived.GuideWavelength, y.Derived.GuideWavelength) &&
         same(x.Derived.CutoffWavelength, y.Derived.CutoffWavelength);
}

// A guide data dialog on the start-up state, opened as the menu opens it, not yet shown.
struct GuideFixture : kalvor::test::GuideFixture {
  // click() runs the connected slots before it returns, so the tests can look at the state, the
  // messages and the accepted flag on the next line.
  void PressOk() { dialog.OkButton()->click(); }
};

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the test
// of the same name. Every test builds its own state and dialog, so none depends on what another
// left behind.
class LineAndGuideDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // One dialog object is filled three times from the same state, as if opened repeatedly. Type 1
  // belongs to the rectangular button and type 0 to "no line"; the chosen type reaches the state
  // on OK.
  void lineTypeDialog() {
    SimulationState state = kalvor::MakeDefaultState();
    state.Guide.Type = 1;
    FakeUiServices services;
    CLineTypeDialog dialog(state, services);
    dialog.FillControls();
    QVERIFY(dialog.RectangularWaveguideButton()->isChecked());
    QVERIFY(!dialog.NoLineButton()->isChecked());
    dialog.NoLineButton()->click();
    dialog.OkButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(state.Guide.Type, 0);

    // Cancel changes nothing, whatever was clicked.
    dialog.FillControls();
    // This click leaves the rectangular button checked in the dialog although the state stays at
    // 0. The refill with type 4 below must therefore clear a check left from before, not merely
    // refrain from setting one.
    dialog.RectangularWaveguideButton()->click();
    dialog.CancelButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(state.Guide.Type, 0);

    // A type from a settings file that matches no button shows none selected.
    state.Guide.Type = 4;
    dialog.FillControls();
    QVERIFY(!dialog.NoLineButton()->isChecked() && !dialog.RectangularWaveguideButton()->isChecked());
    QVERIFY(services.Messages.empty());
  }

  // The free wavelength shown follows from the other defaults: kc² = (π/0.015)² + (π/0.01)² ≈
  // 142561, plus kz² = 250000 gives k ≈ 626.55, and 2π/k ≈ 0.0100283. Changing a default of a, b,
  // m, n or kz changes this text too.
  void openingShowsTheDefaults() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    QCOMPARE(d.EditA()->text(), QStringLiteral("0.015"));
    QCOMPARE(d.EditB()->text(), QStringLiteral("0.01"));
    QCOMPARE(d.EditC()->text(), QStringLiteral("0.015"));
    QCOMPARE(d.EditZ0()->text(), QStringLiteral("0"));
    QCOMPARE(d.EditM()->text(), QStringLiteral("1"));
    QCOMPARE(d.EditN()->text(), QStringLiteral("1"));
    QCOMPARE(d.EditKz()->text(), QStringLiteral("500"));
    QCOMPARE(d.EditFreeWavelength()->text(), QStringLiteral("0.0100282769428421"));
    QVERIFY(d.TeButton()->isChecked() && !d.TmButton()->isChecked());
    QVERIFY(d.KzButton()->isChecked() && !d.FreeWavelengthButton()->isChecked());
    // Both edits are enabled although kz is the selected parameter; an edit is disabled when one
    // of the two buttons is clicked, not on opening.
    QVERIFY(d.EditKz()->isEnabled() && d.EditFreeWavelength()->isEnabled());
  }

  void waveParameterButtonsEnableTheirEdit() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    d.FreeWavelengthButton()->click();
    QVERIFY(!d.EditKz()->isEnabled() && d.EditFreeWavelength()->isEnabled());
    d.KzButton()->click();
    QVERIFY(d.EditKz()->isEnabled() && !d.EditFreeWavelength()->isEnabled());
    d.FreeWavelengthButton()->click();
    d.CancelButton()->click();
    // Each opening enables both again, whichever parameter is selected.
    d.PrepareOpening();
    QVERIFY(d.EditKz()->isEnabled() && d.EditFreeWavelength()->isEnabled());
  }

  // Fields are read in the order a, b, c, z0, m, n, free wavelength, kz: with the field and
  // all after it unreadable, the message is the field's own and the focus goes to it.
  void exchangeOrderAndUnreadableNumbers_data() {
    // The number is an index into the order array of the test below, so rows and array must be
    // changed together.
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("message");
    const QString real = QStringLiteral("Geben Sie bitte eine Zahl ein.");
    const QString whole = QStringLiteral("Geben Sie bitte eine ganze Zahl ein.");
    QTest::newRow("a") << 0 << real;
    QTest::newRow("b") << 1 << real;
    QTest::newRow("c") << 2 << real;
    QTest::newRow("z0") << 3 << real;
    QTest::newRow("m") << 4 << whole;
    QTest::newRow("n") << 5 << whole;
    QTest::newRow("free wavelength") << 6 << real;
    QTest::newRow("kz") << 7 << real;
  }
  void exchangeOrderAndUnreadableNumbers() {
    QFETCH(int, first);
    QFETCH(QString, message);
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    // This is the order of reading, not that of the Tab key: the free wavelength comes before kz
    // here, while keyboardOrder expects kz first.
    QLineEdit* order[] = {d.EditA(), d.EditB(), d.EditC(), d.EditZ0(), d.EditM(), d.EditN(), d.EditFreeWavelength(),
                          d.EditKz()};
    // With first = 4, a to z0 keep their valid defaults while m, n, the free wavelength and kz all
    // hold "abc". The single message about a whole number then proves that reading stopped at m.
    for (int i = first; i < 8; ++i) order[i]->setText(QStringLiteral("abc"));
    // focusWidget() knows the focus of the active window alone, so the dialog has to be on the
    // screen before the focus check at the end can mean anything.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const SimulationState before = f.state;
    f.PressOk();
    QVERIFY(!f.accepted);
    QVERIFY(SameGuideAndDerived(f.state, before));
    QCOMPARE(f.services.Messages.size(), size_t{1});
    QCOMPARE(f.services.Messages[0].Text, message);
    QCOMPARE(f.services.Messages[0].Caption, QStringLiteral("Kalvor"));
    // Unreadable text is reported with the warning icon, whereas a readable value that fails a
    // check comes without an icon, as the next test expects.
    QVERIFY(f.services.Messages[0].Icon == kalvor::MessageIcon::Warning);
    QCOMPARE(QApplication::focusWidget(), order[first]);
    // The refused text is selected as well, so that typing replaces it.
    QCOMPARE(order[first]->selectedText(), QStringLiteral("abc"));
  }

  void failedChecksKeepTheDialogOpenAndTheSettings_data() {
    QTest::addColumn<bool>("tm");
    QTest::addColumn<bool>("freeWavelength");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("kz");
    QTest::addColumn<QString>("lambda");
    QTest::addColumn<QString>("message");
    // All entries in these rows can be read as numbers, so the refusals come from the checks of
    // the values. Here both m and n are 0, which TM does not allow, and the message about m shows
    // that m is checked first.
    QTest::newRow("m first, TM with n 0") << true << false << "0"
                                          << "0"
                                          << "500"
                                          << "0.01" << QString::fromUtf8("m: ungültiger Wert!");
    QTest::newRow("n negative") << false << false << "1"
                                << "-1"
                                << "500"
                                << "0.01" << QString::fromUtf8("n: ungültiger Wert!");
    // The same n = 0 is accepted for TE in teWithNZeroIsAccepted, hence a message of its own that
    // names the E wave.
    QTest::newRow("TM with n 0") << true << false << "1"
                                 << "0"
                                 << "500"
                                 << "0.01" << QString::fromUtf8("n: ungültiger Wert für E-Welle!");
    QTest::newRow("kz negative") << false << false << "1"
                                 << "1"
                                 << "-5"
                                 << "0.01" << QString::fromUtf8("kz: ungültiger Wert!");
    QTest::newRow("free wavelength zero") << false << true << "1"
                                          << "1"
                                          << "500"
                                          << "0" << QString::fromUtf8("Freie Wellenlänge; ungültiger Wert!");
    // For the default guide with m = n = 1 the cut-off wavelength is 2π/√142561 ≈ 0.01664, so 0.02
    // lies beyond it and 0.01 does not.
    QTest::newRow("beyond cutoff") << false << true << "1"
                                   << "1"
                                   << "500"
                                   << "0.02"
                                   << QString::fromUtf8(
                                          "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!");
  }
  void failedChecksKeepTheDialogOpenAndTheSettings() {
    QFETCH(bool, tm);
    QFETCH(bool, freeWavelength);
    QFETCH(QString, message);
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    if (tm) d.TmButton()->click();
    // The click disables the edit of kz, but setText still works on a disabled edit, so the row's
    // kz is entered in either case.
    if (freeWavelength) d.FreeWavelengthButton()->click();
    QFETCH(QString, m);
    QFETCH(QString, n);
    QFETCH(QString, kz);
    QFETCH(QString, lambda);
    d.EditM()->setText(m);
    d.EditN()->setText(n);
    d.EditKz()->setText(kz);
    d.EditFreeWavelength()->setText(lambda);
    const SimulationState before = f.state;
    f.PressOk();
    QVERIFY(!f.accepted);
    QVERIFY(SameGuideAndDerived(f.state, before));
    QCOMPARE(f.services.Messages.size(), size_t{1});
    QCOMPARE(f.services.Messages[0].Text, message);
    QCOMPARE(f.services.Messages[0].Caption, QStringLiteral("Kalvor"));
    QVERIFY(f.services.Messages[0].Icon == kalvor::MessageIcon::None);
    // The entries stay for correction; Cancel then leaves everything as it was.
    QCOMPARE(d.EditM()->text(), m);
    QCOMPARE(d.EditFreeWavelength()->text(), lambda);
    d.CancelButton()->click();
    QVERIFY(!f.accepted);
    QVERIFY(SameGuideAndDerived(f.state, before));
    // The snapshot was taken after the typing, so it could not reveal an entry written straight
    // into the state. The start value 500 does, in the row that types -5.
    QCOMPARE(f.state.Guide.kz, 500.0);
  }

  void teWithNZeroIsAccepted() {
    GuideFixture f;
    f.dialog.EditN()->setText(QStringLiteral("0"));
    f.PressOk();
    QVERIFY(f.accepted);
    QCOMPARE(f.state.Guide.n, 0);
    QVERIFY(f.services.Messages.empty());
  }

  // The free wavelength shown as "0.0100282769428421" gives kz = 500.000000000002…, stored
  // as the 15-digit number its edit then shows.
  void freeWavelengthRoundTripsThroughTheEdits() {
    GuideFixture f;
    f.dialog.FreeWavelengthButton()->click();
    f.PressOk();
    QVERIFY(f.accepted);
    QVERIFY(f.services.Messages.empty());
    QCOMPARE(f.state.Guide.WaveParamSelect, 1);
    // The plain == is needed here: QCOMPARE compares doubles with a tolerance of about one part in
    // 10^12 and would take 500 for 500.000000000002.
    QVERIFY(f.state.Guide.kz == 500.000000000002);
    QVERIFY(f.state.Guide.FreeWavelength == 0.0100282769428421);
    QCOMPARE(f.dialog.EditKz()->text(), QStringLiteral("500.000000000002"));
    // The derived wavelengths stay as derived, not rounded through an edit.
    SimulationState expected = kalvor::MakeDefaultState();
    // The expected values come from the model's own derivation, fed with the 15-digit number that
    // the edit showed, so they can be compared exactly.
    expected.Guide.FreeWavelength = 0.0100282769428421;
    QVERIFY(kalvor::DeriveFromFreeWavelength(expected).Ok);
    QVERIFY(f.state.Derived.GuideWavelength == expected.Derived.GuideWavelength);
    QVERIFY(f.state.Derived.CutoffWavelength == expected.Derived.CutoffWavelength);
  }

  void acceptedValuesAreStored() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    // The blanks around the number are accepted, and the last check of this test shows them gone:
    // after OK the edit holds the stored value, not the typed text.
    d.EditA()->setText(QStringLiteral(" 0.02 "));
    d.EditZ0()->setText(QStringLiteral("-0.001"));
    d.TmButton()->click();
    d.EditM()->setText(QStringLiteral("2"));
    d.EditKz()->setText(QStringLiteral("400"));
    f.PressOk();
    QVERIFY(f.accepted);
    QCOMPARE(f.state.Guide.a, 0.02);
    QCOMPARE(f.state.Guide.z0, -0.001);
    QCOMPARE(f.state.Guide.WaveType, 1);
    QCOMPARE(f.state.Guide.m, 2);
    QCOMPARE(f.state.Guide.kz, 400.0);
    QCOMPARE(d.EditA()->text(), QStringLiteral("0.02"));
  }

  // Typed into the edit of the parameter that is not selected: read, then replaced.
  void unselectedParameterIsReadThenReplaced() {
    GuideFixture f;
    f.dialog.EditFreeWavelength()->setText(QStringLiteral("abc"));
    f.PressOk();
    QVERIFY(!f.accepted);
    QCOMPARE(f.services.MessageTexts(), std::vector<QString>{QStringLiteral("Geben Sie bitte eine Zahl ein.")});
    // 0.5 is far beyond the cut-off wavelength of about 0.0166 and would be refused if it were
    // used. As kz is selected, it is merely read, and the wavelength belonging to kz = 500 takes
    // its place.
    f.dialog.EditFreeWavelength()->setText(QStringLiteral("0.5"));
    f.PressOk();
    QVERIFY(f.accepted);
    QCOMPARE(f.dialog.EditFreeWavelength()->text(), QStringLiteral("0.0100282769428421"));
  }

  void noWaveParameterSelectedRefusesSilently() {
    GuideFixture f;
    // The value 3 matches neither button. It is set after the fixture has opened the dialog, so
    // PrepareOpening must run again to carry it to the buttons.
    f.state.Guide.WaveParamSelect = 3;
    f.dialog.PrepareOpening();
    QVERIFY(!f.dialog.KzButton()->isChecked() && !f.dialog.FreeWavelengthButton()->isChecked());
    const SimulationState before = f.state;
    f.PressOk();
    QVERIFY(!f.accepted);
    QVERIFY(f.services.Messages.empty());
    QVERIFY(SameGuideAndDerived(f.state, before));
    // Choosing a parameter is enough to get out of this state: the same dialog then accepts, and
    // the stored selection becomes 0.
    f.dialog.KzButton()->click();
    f.PressOk();
    QVERIFY(f.accepted);
    QCOMPARE(f.state.Guide.WaveParamSelect, 0);
  }

  // Off at start; on, a free wavelength beyond the cut-off is accepted as the decaying field
  // (kz = 0), and the dialog shows it so when it opens again.
  void belowCutoffChoice() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    QVERIFY(!d.BelowCutoffBox()->isChecked());
    d.FreeWavelengthButton()->click();
    d.EditFreeWavelength()->setText(QStringLiteral("0.02"));
    f.PressOk();
    QVERIFY(!f.accepted);
    QCOMPARE(f.services.MessageTexts(), std::vector<QString>{QString::fromUtf8(
                                            "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!")});
    d.BelowCutoffBox()->setChecked(true);
    f.PressOk();
    QVERIFY(f.accepted);
    QCOMPARE(f.state.Guide.BelowCutoff, 1);
    // At 0.02 the wave number k ≈ 314.2 is less than kc ≈ 377.6, so k² - kc² is negative and no
    // real kz exists; 0 is stored in its place.
    QCOMPARE(f.state.Guide.kz, 0.0);
    QCOMPARE(f.state.Guide.FreeWavelength, 0.02);
    QVERIFY(kalvor::IsEvanescent(f.state));
    QVERIFY(f.state.Derived.Alpha > 0);
    d.PrepareOpening();
    QVERIFY(d.BelowCutoffBox()->isChecked());
    QCOMPARE(d.EditKz()->text(), QStringLiteral("0"));
  }

  // Starting from OK, the Tab key must go once round the dialog and return to OK. The TE/TM and
  // kz/free wavelength buttons are not among the stops. Tab skips disabled controls, so the order
  // holds because opening leaves both wave parameter edits enabled. A new control that takes the
  // focus by Tab needs its place in this list.
  void keyboardOrder() {
    GuideFixture f;
    CGuideDataDialog& d = f.dialog;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.OkButton()->setFocus();
    QWidget* expected[] = {d.CancelButton(),  d.StandardGuideBox(),
                           d.EditA(),         d.EditB(),
                           d.EditC(),         d.EditZ0(),
                           d.EditM(),         d.EditN(),
                           d.EditKz(),        d.EditFreeWavelength(),
                           d.EditFrequency(), d.BelowCutoffBox(),
                           d.EditEpsilonR(),  d.EditLossTangent(),
                           d.WallMetalBox(),  d.EditConductivity(),
                           d.OkButton()};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code is included after
// it, where the class is already known.
KALVOR_QTEST_MAIN(LineAndGuideDialogsTest)
#include "test_line_and_guide_dialogs.moc"
