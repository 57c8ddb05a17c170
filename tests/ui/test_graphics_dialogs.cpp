// The two graphics settings dialogs: what they show, the order and checks of their exchange,
// the colour buttons, Cancel after values were taken, and the repaint after OK only.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "model/field_density.h"
#include "model/simulation_state.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/ext_graphics_dialog.h"
#include "ui/graphics_dialog.h"
#include "ui/main_dialog.h"
#include "ui/picture_view.h"

using kalvor::CExtGraphicsDialog;
using kalvor::CGraphicsDialog;
using kalvor::CMainDialog;
using kalvor::DisplaySettings;
using kalvor::MakeDefaultState;
using kalvor::SimulationState;
using kalvor::test::FakeUiServices;

namespace {

// The expected texts, written out in full. Input that cannot be read as a number of the wanted
// kind gets WholeNumber or Number; a readable number outside its limits gets the text that names
// those limits.
const QString WholeNumber = QStringLiteral("Geben Sie bitte eine ganze Zahl ein.");
const QString Number = QStringLiteral("Geben Sie bitte eine Zahl ein.");
const QString Whole0To100 = QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 0 und 100 ein.");
const QString Whole1To10000 = QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 10000 ein.");
const QString ArrowRange = QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen -100 und 100 ein.");
const QString Real0To100 = QStringLiteral("Geben Sie bitte eine Zahl zwischen 0 und 100 ein.");

// A dialog over its own state, opened as the menu command opens it, but not modal, so that
// the test can act on it and see whether it closed.
template <typename Dialog>
struct Opened {
  // The order of these members matters: the dialog is built on state and services and works on
  // them directly, so they must be constructed before it and destroyed after it.
  SimulationState state = MakeDefaultState();
  FakeUiServices services;
  Dialog dialog{state, services};

  // The controls are filled before the dialog is shown. The wait for activation is needed because
  // QApplication::focusWidget, which many checks use, reports a widget only in the active window.
  // Focus then goes to control 1, the OK button, where TabCycle expects to start.
  Opened() {
    dialog.FillControls();
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) qWarning("dialog not active");
    dialog.Control(1)->setFocus();
  }

  // The cast gives null when the number belongs to another kind of control. The two dialogs reuse
  // numbers: 1031 is the precision edit in dialog 132 but an arrow radio button in dialog 135.
  QLineEdit* Edit(int32_t number) const { return qobject_cast<QLineEdit*>(dialog.Control(number)); }
  QAbstractButton* Button(int32_t number) const { return qobject_cast<QAbstractButton*>(dialog.Control(number)); }
  void Type(int32_t number, const QString& text) const { Edit(number)->setText(text); }
  void Click(int32_t number) const { QTest::mouseClick(Button(number), Qt::LeftButton); }
  void Ok() const { Click(1); }
  void Cancel() const { Click(2); }
};

using Graphics = Opened<CGraphicsDialog>;
using ExtGraphics = Opened<CExtGraphicsDialog>;

// The setting an edit of either dialog exchanges, as a double.
double SettingOfEdit(const DisplaySettings& d, bool extended, int32_t number) {
  if (!extended) {
    switch (number) {
      case 1002:
        return d.Threshold;
      case 1031:
        return d.Precision;
      case 1032:
        return d.WaitingPeriod;
    }
  }
  switch (number) {
    case 1023:
      return d.LineNumberExy;
    case 1024:
      return d.LineNumberEyz;
    case 1025:
      return d.LineNumberExz;
    case 1026:
      return d.LineNumberHxy;
    case 1027:
      return d.LineNumberHyz;
    case 1028:
      return d.LineNumberHxz;
    case 1030:
      return d.ArrowSize;
  }
  qFatal("no edit %d", number);
}

// The numbers of the controls that Tab visits, starting at OK, until it comes back there.
template <typename Dialog>
std::vector<int32_t> TabCycle(Opened<Dialog>& opened) {
  auto numberOf = [&](QWidget* widget) {
    for (int32_t n = 1; n <= 1100; ++n) {
      if (opened.dialog.Control(n) == widget) return n;
    }
    return int32_t{-1};
  };
  std::vector<int32_t> visited{numberOf(QApplication::focusWidget())};
  // The longest expected cycle has 17 stops, so 30 steps are enough, and the limit ends the loop
  // if the focus never comes back to OK.
  for (int i = 0; i < 30; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const int32_t number = numberOf(QApplication::focusWidget());
    if (number == 1) break;
    visited.push_back(number);
  }
  return visited;
}

// Runs action inside the modal run that start opens. A dialog that action leaves open (a
// failed check returns early) is cancelled, so that a failure cannot hang the test.
void WhileModal(const std::function<void()>& start, const std::function<void()>& action) {
  QTimer::singleShot(0, [&action] {
    action();
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
  });
  start();
}

}  // namespace

// Every case works on a fresh dialog or window, and every data row does too. Where input is
// refused, the expected value is therefore the default: threshold 20, precision 2, pause 0, five
// lines for each E plane, seven for each H plane, and arrow size 7.
class GraphicsDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows sit on both sides of each limit: 100 and 101 for the threshold, 10000 and 10001 for
  // the precision, 0 and -0.001 style values for the pause. They also pin the number syntax:
  // surrounding blanks and a leading plus are accepted, while \"-0\" and \"2.5\" are not whole
  // numbers.
  void graphicsRangesAndMessages_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<double>("value");     // the setting afterwards
    QTest::newRow("threshold 101") << 1002 << "101" << Whole0To100 << 20.0;
    QTest::newRow("threshold -1") << 1002 << "-1" << Whole0To100 << 20.0;
    QTest::newRow("threshold 100") << 1002 << "100" << QString() << 100.0;
    QTest::newRow("threshold 0 with blanks") << 1002 << " 0 " << QString() << 0.0;
    QTest::newRow("threshold empty") << 1002 << "" << WholeNumber << 20.0;
    QTest::newRow("threshold -0") << 1002 << "-0" << WholeNumber << 20.0;
    QTest::newRow("threshold 2.5") << 1002 << "2.5" << WholeNumber << 20.0;
    QTest::newRow("precision 0") << 1031 << "0" << Whole1To10000 << 2.0;
    QTest::newRow("precision 10000") << 1031 << "10000" << QString() << 10000.0;
    QTest::newRow("precision 10001") << 1031 << "10001" << Whole1To10000 << 2.0;
    QTest::newRow("precision 1") << 1031 << "+1" << QString() << 1.0;
    QTest::newRow("waiting 0.5") << 1032 << "0.5" << QString() << 0.5;
    QTest::newRow("waiting 100") << 1032 << "100" << QString() << 100.0;
    QTest::newRow("waiting 100.5") << 1032 << "100.5" << Real0To100 << 0.0;
    QTest::newRow("waiting -0.001") << 1032 << "-0.001" << Real0To100 << 0.0;
    QTest::newRow("waiting abc") << 1032 << "abc" << Number << 0.0;
    QTest::newRow("waiting empty") << 1032 << "" << Number << 0.0;
  }
  void graphicsRangesAndMessages() {
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(double, value);
    Graphics g;
    g.Type(edit, text);
    g.Ok();
    // For accepted rows this is the typed number; for refused rows it is the default, which shows
    // that a bad value never reaches the setting.
    QCOMPARE(SettingOfEdit(g.state.Display, false, edit), value);
    if (message.isEmpty()) {
      QVERIFY(g.services.Messages.empty());
      QVERIFY(!g.dialog.isVisible());
      QCOMPARE(g.dialog.result(), int(QDialog::Accepted));
      return;
    }
    QCOMPARE(g.services.MessageTexts(), std::vector<QString>{message});
    QCOMPARE(g.services.Messages[0].Caption, QStringLiteral("Kalvor"));
    QVERIFY(g.services.Messages[0].Icon == kalvor::MessageIcon::Warning);
    QVERIFY(g.dialog.isVisible());
    // After a refusal the focus is on the offending edit with its whole text selected, so that
    // typing replaces it. In the empty rows both sides of the text comparison are empty.
    QCOMPARE(QApplication::focusWidget(), g.Edit(edit));
    QCOMPARE(g.Edit(edit)->selectedText(), text);
  }

  // Line counts run from 0 to 100, so no lines at all is a valid choice, while the arrow size may
  // be negative down to -100. The largest 32-bit integer still reads as a whole number and so gets
  // the range message; the empty text and 1.5 get the message for text that is no whole number.
  void extRangesAndMessages_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("value");
    QTest::newRow("count 0") << 1028 << "0" << QString() << 0.0;
    QTest::newRow("count 100") << 1023 << "100" << QString() << 100.0;
    QTest::newRow("count 101") << 1027 << "101" << Whole0To100 << 7.0;
    QTest::newRow("count -1") << 1024 << "-1" << Whole0To100 << 5.0;
    QTest::newRow("count x") << 1026 << "x" << WholeNumber << 7.0;
    QTest::newRow("arrow size -3") << 1030 << "-3" << QString() << -3.0;
    QTest::newRow("arrow size -100") << 1030 << "-100" << QString() << -100.0;
    QTest::newRow("arrow size 100") << 1030 << "100" << QString() << 100.0;
    QTest::newRow("arrow size 101") << 1030 << "101" << ArrowRange << 7.0;
    QTest::newRow("arrow size -101") << 1030 << "-101" << ArrowRange << 7.0;
    QTest::newRow("arrow size large") << 1030 << "2147483647" << ArrowRange << 7.0;
    QTest::newRow("arrow size empty") << 1030 << "" << WholeNumber << 7.0;
    QTest::newRow("arrow size 1.5") << 1030 << "1.5" << WholeNumber << 7.0;
  }
  void extRangesAndMessages() {
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(double, value);
    ExtGraphics e;
    e.Type(edit, text);
    e.Ok();
    // The extended form of the lookup is used because these edit numbers belong to dialog 135.
    QCOMPARE(SettingOfEdit(e.state.Display, true, edit), value);
    if (message.isEmpty()) {
      QVERIFY(e.services.Messages.empty());
      QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
      QVERIFY(!e.dialog.isVisible());
      return;
    }
    QCOMPARE(e.services.MessageTexts(), std::vector<QString>{message});
    QVERIFY(e.dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), e.Edit(edit));
    QCOMPARE(e.Edit(edit)->selectedText(), text);
  }

  // Precision fails: what comes before it is taken, what comes after it is not read, and
  // Cancel then keeps what was taken.
  void graphicsExchangeStopsAtTheFailingValue() {
    // The exchange order checked here is threshold, display type, dependency, intersection,
    // precision, and then legend and pause. Each click changes a default, so a setting that keeps
    // its default was not read: the legend box is clicked off, yet Legend stays 1.
    Graphics g;
    g.Type(1002, QStringLiteral("30"));
    g.Click(1011);
    g.Click(1021);
    g.Click(1022);
    g.Type(1031, QStringLiteral("0"));
    g.Click(1023);
    g.Type(1032, QStringLiteral("abc"));
    g.Ok();
    // A reference, not a copy, so the checks after Cancel see the state as it is then.
    const DisplaySettings& d = g.state.Display;
    QCOMPARE(d.Threshold, 30);
    QCOMPARE(d.DisplayType, 2);
    QCOMPARE(d.Dependency, 1);
    QCOMPARE(d.Intersection, 0);
    QCOMPARE(d.Precision, 2);
    QCOMPARE(d.Legend, 1);
    QCOMPARE(d.WaitingPeriod, 0.0);
    // One message only: the pause edit holds \"abc\", but the exchange ended before reaching it.
    QCOMPARE(g.services.MessageTexts(), std::vector<QString>{Whole1To10000});
    QVERIFY(g.dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), g.Edit(1031));
    QCOMPARE(g.Edit(1031)->selectedText(), QStringLiteral("0"));

    // Cancel closes without reading the controls again, so no second message appears. It does not
    // roll back either: threshold 30 and display type 2 stay.
    g.Cancel();
    QVERIFY(!g.dialog.isVisible());
    QCOMPARE(g.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(d.Threshold, 30);
    QCOMPARE(d.DisplayType, 2);
    QCOMPARE(d.Precision, 2);
    QCOMPARE(g.services.Messages.size(), size_t{1});
  }

  // The underlay lists open on the settings (none at start, no item for a value outside them)
  // and OK stores the chosen items; the exact-lines box ticks ExactLines.
  void extUnderlaysAndExactLines() {
    {
      ExtGraphics e;
      auto list = [&](int32_t number) { return qobject_cast<QComboBox*>(e.dialog.Control(number)); };
      // The three lists serve the planes XY, YZ and XZ in this order. The index of the chosen item
      // is stored as the setting itself, so item 5 in the last list makes UnderlayXZ 5.
      for (const int32_t number : {1070, 1071, 1072}) {
        QVERIFY(list(number) != nullptr);
        QCOMPARE(list(number)->count(), kalvor::DensityQuantityCount);
        QCOMPARE(list(number)->currentIndex(), 0);
      }
      QVERIFY(!e.Button(1073)->isChecked());
      list(1070)->setCurrentIndex(1);
      list(1071)->setCurrentIndex(2);
      list(1072)->setCurrentIndex(5);
      e.Click(1073);
      e.Ok();
      QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
      const DisplaySettings& d = e.state.Display;
      QCOMPARE(d.UnderlayXY, 1);
      QCOMPARE(d.UnderlayYZ, 2);
      QCOMPARE(d.UnderlayXZ, 5);
      QCOMPARE(d.ExactLines, 1);
    }
    {
      ExtGraphics e;
      // The controls were filled when the dialog was opened, so they must be filled again after
      // the state is changed. A value with no item selects nothing, index -1, and OK must then
      // leave the setting alone and not write -1 into it.
      e.state.Display.UnderlayYZ = 9;
      e.dialog.FillControls();
      QCOMPARE(qobject_cast<QComboBox*>(e.dialog.Control(1071))->currentIndex(), -1);
      e.Ok();
      QCOMPARE(e.state.Display.UnderlayYZ, 9);  // nothing chosen: the value stays
    }
  }

  void extExchangeStopsAtTheFailingValue() {
    ExtGraphics e;
    e.Type(1023, QStringLiteral("9"));    // LineNumberExy, first
    e.Type(1025, QStringLiteral("101"));  // LineNumberExz, second: fails
    e.Type(1024, QStringLiteral("abc"));  // LineNumberEyz, third: not read
    // These three inputs come after the failing edit in the exchange. If they were read, ArrowExy
    // would become 2 and ForegroundYZ 1; the defaults 0, 7 and 0 below show that they were not.
    e.Click(1032);
    e.Type(1030, QStringLiteral("x"));
    e.Click(1053);
    e.Ok();
    const DisplaySettings& d = e.state.Display;
    QCOMPARE(d.LineNumberExy, 9);
    QCOMPARE(d.LineNumberExz, 5);
    QCOMPARE(d.LineNumberEyz, 5);
    QCOMPARE(d.ArrowExy, 0);
    QCOMPARE(d.ArrowSize, 7);
    QCOMPARE(d.ForegroundYZ, 0);
    QCOMPARE(e.services.MessageTexts(), std::vector<QString>{Whole0To100});
    QCOMPARE(QApplication::focusWidget(), e.Edit(1025));
    QVERIFY(e.dialog.isVisible());
  }

  void graphicsShowsTheSettings() {
    Graphics g;
    DisplaySettings& d = g.state.Display;
    d.DisplayType = 1;
    d.Threshold = 35;
    d.Dependency = 1;
    d.Intersection = 0;
    d.Legend = 1;
    d.Precision = 12;
    // In binary floating point this sum is 0.30000000000000004, not 0.3. The edit shows it with 15
    // significant digits, which gives the text 0.3.
    d.WaitingPeriod = 0.1 + 0.2;
    g.dialog.FillControls();
    QCOMPARE(g.Edit(1002)->text(), QStringLiteral("35"));
    QCOMPARE(g.Edit(1031)->text(), QStringLiteral("12"));
    QCOMPARE(g.Edit(1032)->text(), QStringLiteral("0.3"));
    // The three display types are buttons 1000, 1001 and 1011, whose numbers are not consecutive,
    // for the values 0, 1 and 2. Buttons 1020 and 1021 stand for the dependency values 0 and 1.
    QVERIFY(!g.Button(1000)->isChecked() && g.Button(1001)->isChecked() && !g.Button(1011)->isChecked());
    QVERIFY(!g.Button(1020)->isChecked() && g.Button(1021)->isChecked());
    QVERIFY(!g.Button(1022)->isChecked());
    QVERIFY(g.Button(1023)->isChecked());
    // The shown pause is read back as shown, so OK without changes stores the 15-digit value.
    g.Ok();
    QCOMPARE(d.WaitingPeriod, 0.3);
    QCOMPARE(d.DisplayType, 1);
    QCOMPARE(d.Dependency, 1);
  }

  // Every edit and radio group of dialog 135 shows its own setting.
  void extShowsEachSettingInItsControl() {
    ExtGraphics e;
    DisplaySettings& d = e.state.Display;
    // Each line count gets a different value, so that two controls exchanged by mistake cannot
    // pass unnoticed. The numbers do not follow the order of the settings: Exz belongs to edit
    // 1025 and Eyz to 1024, and the H planes are crossed in the same way.
    d.LineNumberExy = 11;
    d.LineNumberExz = 12;
    d.LineNumberEyz = 13;
    d.LineNumberHxy = 14;
    d.LineNumberHxz = 15;
    d.LineNumberHyz = 16;
    d.ArrowExy = 1;
    d.ArrowExz = 2;
    d.ArrowEyz = 0;
    d.ArrowHxy = 2;
    d.ArrowHxz = 1;
    d.ArrowHyz = 2;
    d.ArrowSize = -4;
    d.ForegroundXY = 1;
    d.ForegroundXZ = 0;
    d.ForegroundYZ = 1;
    e.dialog.FillControls();
    const std::pair<int32_t, const char*> edits[] = {{1023, "11"}, {1025, "12"}, {1024, "13"}, {1026, "14"},
                                                     {1028, "15"}, {1027, "16"}, {1030, "-4"}};
    for (const auto& [number, text] : edits) QCOMPARE(e.Edit(number)->text(), QString::fromLatin1(text));
    // One button per group, in the order of the settings above. For example ArrowExz = 2 is the
    // third button of the group 1036 to 1038, hence 1038, and ArrowEyz = 0 the first of 1033 to
    // 1035, hence 1033.
    const std::vector<int32_t> checked = {1031, 1038, 1033, 1041, 1046, 1044, 1049, 1050, 1053};
    // Goes over the buttons of all nine groups, so a button that is wrongly checked is found as
    // well as one that is wrongly clear. Number 1030 lies in the middle of the range but is the
    // arrow size edit.
    for (int32_t number = 1029; number <= 1053; ++number) {
      if (number == 1030) continue;
      const bool expected = std::find(checked.begin(), checked.end(), number) != checked.end();
      QVERIFY2(e.Button(number)->isChecked() == expected, qPrintable(QString::number(number)));
    }
  }

  // Clicking one button in every group and typing into every edit reads each into its own
  // setting: the groups are independent of each other.
  void extReadsEachControlIntoItsSetting() {
    ExtGraphics e;
    const std::pair<int32_t, const char*> edits[] = {{1023, "21"}, {1025, "22"}, {1024, "23"}, {1026, "24"},
                                                     {1028, "25"}, {1027, "26"}, {1030, "9"}};
    for (const auto& [number, text] : edits) e.Type(number, QString::fromLatin1(text));
    // The clicks follow the same group order as the settings checked below: 1032 is the third
    // button of the first group and gives ArrowExy 2, 1037 the second of its group and gives
    // ArrowExz 1. Button 1052 is already checked by default, so clicking it must keep ForegroundYZ
    // at 0.
    for (int32_t number : {1032, 1037, 1035, 1040, 1047, 1043, 1049, 1051, 1052}) e.Click(number);
    e.Ok();
    QVERIFY(e.services.Messages.empty());
    const DisplaySettings& d = e.state.Display;
    QCOMPARE(d.LineNumberExy, 21);
    QCOMPARE(d.LineNumberExz, 22);
    QCOMPARE(d.LineNumberEyz, 23);
    QCOMPARE(d.LineNumberHxy, 24);
    QCOMPARE(d.LineNumberHxz, 25);
    QCOMPARE(d.LineNumberHyz, 26);
    QCOMPARE(d.ArrowExy, 2);
    QCOMPARE(d.ArrowExz, 1);
    QCOMPARE(d.ArrowEyz, 2);
    QCOMPARE(d.ArrowHxy, 1);
    QCOMPARE(d.ArrowHxz, 2);
    QCOMPARE(d.ArrowHyz, 1);
    QCOMPARE(d.ArrowSize, 9);
    QCOMPARE(d.ForegroundXY, 1);
    QCOMPARE(d.ForegroundXZ, 1);
    QCOMPARE(d.ForegroundYZ, 0);
  }

  // Opening dialog 135 on the defaults, and again after a cancelled edit: the controls are
  // filled from the settings at each opening.
  void extOpensWithTheDefaults() {
    SimulationState state = MakeDefaultState();
    FakeUiServices services;
    CExtGraphicsDialog dialog(state, services);
    // The same dialog object is run twice. The first run leaves 55 in an edit and button 1049
    // checked before it is rejected, so the second run passes only if opening refills the controls
    // from the unchanged state.
    for (int opening = 0; opening < 2; ++opening) {
      // Neither Accepted nor Rejected, so the comparison below can succeed only with a result that
      // Run returned.
      int result = -1;
      WhileModal([&] { result = dialog.Run(); },
                 [&] {
                   auto edit = [&](int32_t n) { return qobject_cast<QLineEdit*>(dialog.Control(n))->text(); };
                   auto checked = [&](int32_t n) {
                     return qobject_cast<QAbstractButton*>(dialog.Control(n))->isChecked();
                   };
                   for (int32_t n : {1023, 1024, 1025}) QCOMPARE(edit(n), QStringLiteral("5"));
                   for (int32_t n : {1026, 1027, 1028}) QCOMPARE(edit(n), QStringLiteral("7"));
                   QCOMPARE(edit(1030), QStringLiteral("7"));
                   // The first button of each group stands for the value 0, the default of every
                   // arrow setting. The first group skips 1030, which is an edit.
                   const std::vector<std::vector<int32_t>> arrowGroups = {{1029, 1031, 1032}, {1033, 1034, 1035},
                                                                          {1036, 1037, 1038}, {1039, 1040, 1041},
                                                                          {1042, 1043, 1044}, {1045, 1046, 1047}};
                   for (const std::vector<int32_t>& group : arrowGroups) {
                     QVERIFY(checked(group[0]) && !checked(group[1]) && !checked(group[2]));
                   }
                   for (int32_t upper : {1048, 1050, 1052}) QVERIFY(checked(upper) && !checked(upper + 1));
                   QCOMPARE(dialog.focusWidget(), dialog.Control(1));
                   qobject_cast<QLineEdit*>(dialog.Control(1023))->setText(QStringLiteral("55"));
                   qobject_cast<QAbstractButton*>(dialog.Control(1049))->click();
                   dialog.reject();
                 });
      QCOMPARE(result, int(QDialog::Rejected));
      QCOMPARE(state.Display.LineNumberExy, 5);
      QCOMPARE(state.Display.ForegroundXY, 0);
    }
  }

  // Each colour button opens the chooser on its own setting; OK takes the colour, Cancel in
  // the chooser changes nothing.
  void colourButtonsChooseTheirOwnSetting() {
    const std::pair<int32_t, uint32_t DisplaySettings::*> buttons[] = {
        {1003, &DisplaySettings::ColorBackground},   {1004, &DisplaySettings::ColorH},
        {1005, &DisplaySettings::ColorMetal},        {1006, &DisplaySettings::ColorE},
        {1007, &DisplaySettings::ColorIntersection}, {1008, &DisplaySettings::ColorLegend}};
    for (const auto& [number, setting] : buttons) {
      // A new dialog for each button, so that a colour chosen in an earlier round cannot hide a
      // wrong assignment in this one.
      Graphics g;
      const DisplaySettings before = g.state.Display;
      // The answers are used in order: the first click meets a cancelled chooser, the second one
      // that returns a colour. The single request checked after the first click must carry the
      // setting's present colour.
      g.services.ColorAnswers = {std::nullopt, 0x00123456u};
      g.Click(number);
      QCOMPARE(g.services.ColorRequests, std::vector<uint32_t>{before.*setting});
      QCOMPARE(g.state.Display.*setting, before.*setting);
      g.Click(number);
      QCOMPARE(g.state.Display.*setting, 0x00123456u);
      // The other five colours must be untouched, which would reveal a button wired to two
      // settings or to the wrong one.
      for (const auto& [other, otherSetting] : buttons) {
        if (other != number) QCOMPARE(g.state.Display.*otherSetting, before.*otherSetting);
      }
      QVERIFY(g.dialog.isVisible());
      QVERIFY(g.services.Messages.empty());
    }
  }

  // A chosen colour also reads the controls as OK does, without closing the dialog.
  void chosenColourReadsTheControlsAndSurvivesCancel() {
    Graphics g;
    g.Type(1002, QStringLiteral("45"));
    g.services.ColorAnswers = {0x00336699u};
    g.Click(1006);
    QCOMPARE(g.state.Display.ColorE, 0x00336699u);
    QCOMPARE(g.state.Display.Threshold, 45);
    QVERIFY(g.dialog.isVisible());
    g.Cancel();
    QCOMPARE(g.state.Display.ColorE, 0x00336699u);
    QCOMPARE(g.state.Display.Threshold, 45);
  }

  // The colour is kept even though the reading of the controls that goes with it stops at the
  // precision. The threshold, read before that point, is taken as well, and the message and focus
  // are the same as after a failed OK.
  void colourChosenWhilePrecisionHoldsZero() {
    Graphics g;
    g.Type(1002, QStringLiteral("40"));
    g.Type(1031, QStringLiteral("0"));
    g.services.ColorAnswers = {0x00010203u};
    g.Click(1003);
    QCOMPARE(g.state.Display.ColorBackground, 0x00010203u);
    QCOMPARE(g.services.MessageTexts(), std::vector<QString>{Whole1To10000});
    QCOMPARE(g.state.Display.Threshold, 40);
    QCOMPARE(g.state.Display.Precision, 2);
    QVERIFY(g.dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), g.Edit(1031));
  }

  // The wall settings: three check boxes and the current's colour in dialog 132, the line count
  // (0 to 100) and the arrows of the unrolled walls in dialog 135, each into its own setting.
  void wallSettingsExchange() {
    // All three boxes start clear. Only the first and third are clicked, so WallCurrentsXZ must
    // stay 0; a swap of the two wall settings would show here.
    Graphics g;
    QVERIFY(!g.Button(1054)->isChecked() && !g.Button(1055)->isChecked() && !g.Button(1056)->isChecked());
    g.Click(1054);
    g.Click(1056);
    g.services.ColorAnswers = {0x00224466u};
    g.Click(1057);
    QCOMPARE(g.services.ColorRequests, std::vector<uint32_t>{0x00006400u});
    g.Ok();
    QVERIFY(g.services.Messages.empty());
    QCOMPARE(g.state.Display.WallCurrentsYZ, 1);
    QCOMPARE(g.state.Display.WallCurrentsXZ, 0);
    QCOMPARE(g.state.Display.WallView, 1);
    QCOMPARE(g.state.Display.ColorCurrent, 0x00224466u);

    ExtGraphics e;
    QCOMPARE(e.Edit(1058)->text(), QStringLiteral("5"));
    QVERIFY(e.Button(1059)->isChecked());
    e.Type(1058, QStringLiteral("101"));
    // The first OK is refused at 101 and leaves the dialog open, so the same dialog can be
    // corrected and accepted. The message list is emptied in between, because the later check
    // expects no new message. Button 1061 is the third of its group and gives ArrowWall 2.
    e.Ok();
    QCOMPARE(e.services.MessageTexts(), std::vector<QString>{Whole0To100});
    QCOMPARE(e.state.Display.LineNumberWall, 5);
    e.services.Messages.clear();
    e.Type(1058, QStringLiteral("12"));
    e.Click(1061);
    e.Ok();
    QVERIFY(e.services.Messages.empty());
    QCOMPARE(e.state.Display.LineNumberWall, 12);
    QCOMPARE(e.state.Display.ArrowWall, 2);
  }

  // The order is not that of the numbers: in dialog 132, 1005 comes before 1004, and 1008 lies
  // between 1031 and 1023. Neither list contains a radio button, so the radio groups are not Tab
  // stops.
  void keyboardOrder() {
    Graphics g;
    QCOMPARE(TabCycle(g),
             (std::vector<int32_t>{1, 2, 1002, 1003, 1005, 1004, 1006, 1007, 1022, 1031, 1008, 1023, 1032, 1054, 1055,
                                   1056, 1057}));
    ExtGraphics e;
    QCOMPARE(TabCycle(e), (std::vector<int32_t>{1, 2, 1023, 1024, 1025, 1026, 1027, 1028, 1030, 1058, 1070, 1071, 1072, 1073}));
  }

  // The label mnemonics press the colour button beside them.
  void labelMnemonicsPressTheirColourButton() {
    Graphics g;
    // The four starting colours differ from one another, so the colour handed to the chooser tells
    // which of these buttons was pressed. QTRY_COMPARE keeps running the event loop, since the
    // click may follow the key event only after a delay.
    const std::pair<Qt::Key, uint32_t> keys[] = {
        {Qt::Key_G, 0x00FFFFFFu}, {Qt::Key_L, 0x00000000u}, {Qt::Key_H, 0x00FF0000u}, {Qt::Key_E, 0x000000FFu}};
    for (const auto& [key, colour] : keys) {
      g.services.ColorRequests.clear();
      QTest::keyClick(&g.dialog, key, Qt::AltModifier);
      QTRY_COMPARE(g.services.ColorRequests, std::vector<uint32_t>{colour});
    }
  }

  // Through the menu: Cancel never repaints, even after values were taken; OK repaints.
  void menuCommandsRepaintOnlyAfterOk() {
    FakeUiServices services;
    CMainDialog window(services);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const SimulationState& state = window.State();
    // Counts requests and not finished paintings, so the number can be compared as soon as
    // RunCommand returns. The events pending from showing the window are handled above, before the
    // first count is taken.
    auto repaints = [&] { return window.View().RepaintRequests(); };
    auto edit = [](QWidget* control) { return qobject_cast<QLineEdit*>(control); };
    CGraphicsDialog& graphics = window.GraphicsDialog();
    CExtGraphicsDialog& ext = window.ExtGraphicsDialog();

    int64_t before = repaints();
    // OK fails at precision 0, and a colour is then chosen before Cancel. Threshold and colour are
    // now changed in the state, yet the picture is not repainted.
    WhileModal([&] { window.RunCommand(kalvor::CmdGraphics); },
               [&] {
                 edit(graphics.Control(1002))->setText(QStringLiteral("30"));
                 edit(graphics.Control(1031))->setText(QStringLiteral("0"));
                 qobject_cast<QAbstractButton*>(graphics.Control(1))->click();
                 QVERIFY(graphics.isVisible());
                 services.ColorAnswers = {0x00112233u};
                 qobject_cast<QAbstractButton*>(graphics.Control(1004))->click();
                 qobject_cast<QAbstractButton*>(graphics.Control(2))->click();
               });
    QCOMPARE(repaints(), before);
    QCOMPARE(state.Display.Threshold, 30);
    QCOMPARE(state.Display.Precision, 2);
    QCOMPARE(state.Display.ColorH, 0x00112233u);

    WhileModal([&] { window.RunCommand(kalvor::CmdGraphics); },
               [&] {
                 // The refused 0 is gone: the reopened dialog shows the stored precision 2.
                 QCOMPARE(edit(graphics.Control(1031))->text(), QStringLiteral("2"));
                 edit(graphics.Control(1031))->setText(QStringLiteral("3"));
                 qobject_cast<QAbstractButton*>(graphics.Control(1))->click();
               });
    // Exactly one request for an accepted dialog, measured against the count from before the
    // cancelled run.
    QCOMPARE(repaints(), before + 1);
    QCOMPARE(state.Display.Precision, 3);

    before = repaints();
    WhileModal([&] { window.RunCommand(kalvor::CmdExtGraphics); },
               [&] {
                 // The count 0 is read first and taken; -1 in the next edit of the exchange is
                 // refused, so LineNumberExz keeps its 5.
                 edit(ext.Control(1023))->setText(QStringLiteral("0"));
                 edit(ext.Control(1025))->setText(QStringLiteral("-1"));
                 qobject_cast<QAbstractButton*>(ext.Control(1))->click();
                 QVERIFY(ext.isVisible());
                 qobject_cast<QAbstractButton*>(ext.Control(2))->click();
               });
    QCOMPARE(repaints(), before);
    QCOMPARE(state.Display.LineNumberExy, 0);
    QCOMPARE(state.Display.LineNumberExz, 5);

    WhileModal([&] { window.RunCommand(kalvor::CmdExtGraphics); },
               [&] {
                 edit(ext.Control(1030))->setText(QStringLiteral("-3"));
                 qobject_cast<QAbstractButton*>(ext.Control(1))->click();
               });
    QCOMPARE(repaints(), before + 1);
    QCOMPARE(state.Display.ArrowSize, -3);
  }
};

KALVOR_QTEST_MAIN(GraphicsDialogsTest)
#include "test_graphics_dialogs.moc"
