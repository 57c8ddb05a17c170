// Reading and showing numbers in dialog edits, and the exchange's messages and focus.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/data_exchange.h"

using kalvor::DataExchange;
using kalvor::FormatReal;
using kalvor::ParseReal;
using kalvor::ParseWholeNumber;
using kalvor::test::FakeUiServices;

// Checks how the text of dialog fields becomes numbers and back, first with the plain parse and
// format functions in tables of rows, then with DataExchange on real Qt widgets. The last
// constructor argument gives the direction: true reads the controls into the variables, false
// shows the variables in the controls. An exchange that has failed stays failed, so a step that
// needs a fresh result makes a new one. The fake services record the messages, which the tests
// then compare word for word.
class DataExchangeTest : public QObject {
  Q_OBJECT

 private slots:
  // The value of an unreadable row is only a filler, since wholeNumbers() looks at it for readable
  // rows alone.
  void wholeNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "7" << true << 7;
    QTest::newRow("blanks around") << "  12\t " << true << 12;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("minus") << "-42" << true << -42;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int: the plain literal would
    // have a wider type than the column.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    QTest::newRow("exponent") << "1e2" << false << 0;
    QTest::newRow("letters after") << "12abc" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("zero") << " 0 " << true << 0;
    QTest::newRow("zeros") << "00" << true << 0;
    // Zero is read without a sign, as 0 or 00, but refused with one, although signed numbers such
    // as +3 and -42 are read.
    QTest::newRow("signed zero") << "-0" << false << 0;
    QTest::newRow("plus zero") << "+0" << false << 0;
    QTest::newRow("signed zeros") << "-00" << false << 0;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661") << false << 0;
  }
  void wholeNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(int, value);
    const std::optional<int32_t> parsed = ParseWholeNumber(text);
    QCOMPARE(parsed.has_value(), readable);
    // The comparison above has already returned if the optional is empty against expectation, so
    // it holds a value here.
    if (readable) QCOMPARE(*parsed, value);
  }

  // The two ends of the range differ: 1e-400 reads as 0, but 1e400 is refused. The forms inf, nan
  // and hexadecimal, which strtod would accept, are refused too.
  void reals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    QTest::newRow("fraction") << "0.015" << true << 0.015;
    QTest::newRow("blanks around") << " 500 " << true << 500.0;
    QTest::newRow("trailing point") << "1." << true << 1.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("exponent") << "-1.5e-2" << true << -0.015;
    QTest::newRow("exponent with plus") << "+2E+3" << true << 2000.0;
    QTest::newRow("underflow reads as zero") << "1e-400" << true << 0.0;
    QTest::newRow("many digits") << "0.0100282769428421" << true << 0.0100282769428421;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("comma") << "0,015" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x1p3" << false << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("inner blank") << "1 .5" << false << 0.0;
  }
  void reals() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> parsed = ParseReal(text);
    QCOMPARE(parsed.has_value(), readable);
    // QCOMPARE on doubles allows a small relative difference, but an expected 0.0 is met by zero
    // alone.
    if (readable) QCOMPARE(*parsed, value);
  }

  // Numbers appear with at most 15 significant digits and no trailing zeros: 500.0000000000024
  // keeps 3 digits before the point and 12 after it, giving 500.000000000002. The exponent form
  // starts below 1e-4 and at 1e15, with at least two exponent digits.
  void formatting_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("a") << 0.015 << "0.015";
    QTest::newRow("b") << 0.01 << "0.01";
    QTest::newRow("kz") << 500.0 << "500";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("free wavelength") << 0.010028276942842064 << "0.0100282769428421";
    QTest::newRow("15 digits of kz") << 500.0000000000024 << "500.000000000002";
    QTest::newRow("small") << 1e-5 << "1e-05";
    QTest::newRow("large") << 1e15 << "1e+15";
    QTest::newRow("negative") << -2.5 << "-2.5";
  }
  void formatting() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatReal(value), text);
  }

  // A German desktop shows decimal commas; the dialogs must not.
  void formattingIgnoresTheLocale() {
    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // setDefault.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QString shown = FormatReal(0.015);
    const std::optional<double> read = ParseReal(QStringLiteral("0.015"));
    // Both locales are put back before the first check, because a failing QCOMPARE returns at once
    // and would leave the German settings to the tests that follow.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    QCOMPARE(shown, QStringLiteral("0.015"));
    QVERIFY(read.has_value());
    QCOMPARE(*read, 0.015);
  }

  void unreadableFieldShowsMessageSelectsTextAndStopsTheExchange() {
    QDialog dialog;
    auto* first = new QLineEdit(QStringLiteral("abc"), &dialog);
    auto* second = new QLineEdit(QStringLiteral("x"), &dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The focus starts on the second edit, so finding it on the first afterwards shows that the
    // exchange moved it.
    second->setFocus();
    FakeUiServices services;
    DataExchange dx(&dialog, services, true);
    double a = 1.0;
    int32_t m = 5;
    dx.Text(first, a);
    // This text is unreadable as well, but the exchange has already failed: m keeps its 5 and no
    // second message appears.
    dx.Text(second, m);
    QVERIFY(!dx.Ok());
    QCOMPARE(a, 1.0);
    QCOMPARE(m, 5);
    QCOMPARE(services.Messages.size(), size_t{1});
    QCOMPARE(services.Messages[0].Text, QStringLiteral("Geben Sie bitte eine Zahl ein."));
    QCOMPARE(services.Messages[0].Caption, QStringLiteral("Kalvor"));
    QVERIFY(services.Messages[0].Icon == kalvor::MessageIcon::Warning);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QStringLiteral("abc"));
  }

  // The type of the variable decides what counts as readable: 1.5 would do for a double, but is
  // refused for an int32_t with the whole number message.
  void unreadableWholeNumberMessage() {
    QDialog dialog;
    auto* edit = new QLineEdit(QStringLiteral("1.5"), &dialog);
    FakeUiServices services;
    DataExchange dx(&dialog, services, true);
    int32_t m = 1;
    dx.Text(edit, m);
    QVERIFY(!dx.Ok());
    QCOMPARE(services.MessageTexts(), std::vector<QString>{QStringLiteral("Geben Sie bitte eine ganze Zahl ein.")});
  }

  // Unlike unreadable text, a number outside the range does reach the variable: lines becomes 21
  // and waiting -0.5. Callers must look at Ok() before they use the value.
  void rangeMessagesStoreTheValueAndFail() {
    QDialog dialog;
    auto* count = new QLineEdit(QStringLiteral("21"), &dialog);
    auto* pause = new QLineEdit(QStringLiteral("-0.5"), &dialog);
    FakeUiServices services;
    int32_t lines = 5;
    {
      DataExchange dx(&dialog, services, true);
      dx.Text(count, lines, 1, 20);
      QVERIFY(!dx.Ok());
    }
    QCOMPARE(lines, 21);
    double waiting = 0.0;
    {
      DataExchange dx(&dialog, services, true);
      dx.Text(pause, waiting, 0.0, 100.0);
      QVERIFY(!dx.Ok());
    }
    QCOMPARE(waiting, -0.5);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // The real bounds 0.0 and 100.0 are shown as 0 and 100.
    QCOMPARE(services.MessageTexts(),
             (std::vector<QString>{QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 20 ein."),
                                   QStringLiteral("Geben Sie bitte eine Zahl zwischen 0 und 100 ein.")}));
    // The bounds themselves are inside.
    count->setText(QStringLiteral("20"));
    DataExchange dx(&dialog, services, true);
    dx.Text(count, lines, 1, 20);
    QVERIFY(dx.Ok());
    QCOMPARE(lines, 20);
  }

  // A value is the position of the button in the list passed to Radio, counted from 0.
  void radioGroupsNumberTheirButtons() {
    QDialog dialog;
    auto* b0 = new QRadioButton(&dialog);
    auto* b1 = new QRadioButton(&dialog);
    auto* b2 = new QRadioButton(&dialog);
    QButtonGroup group;
    for (auto* b : {b0, b1, b2}) group.addButton(b);
    FakeUiServices services;
    int32_t value = 2;
    DataExchange(&dialog, services, false).Radio({b0, b1, b2}, value);
    QVERIFY(!b0->isChecked() && !b1->isChecked() && b2->isChecked());
    // A value that matches no button shows none checked, and reading that gives −1.
    value = 7;
    // Button 2 is still checked from the step before. Qt does not let setChecked(false) uncheck
    // the checked button of an exclusive group, so showing none takes more than that, and the
    // group must be exclusive again at the end.
    DataExchange(&dialog, services, false).Radio({b0, b1, b2}, value);
    QVERIFY(!b0->isChecked() && !b1->isChecked() && !b2->isChecked());
    DataExchange(&dialog, services, true).Radio({b0, b1, b2}, value);
    QCOMPARE(value, -1);
    b1->click();
    DataExchange(&dialog, services, true).Radio({b0, b1, b2}, value);
    QCOMPARE(value, 1);
    QVERIFY(group.exclusive());
  }

  void checkBoxes() {
    QDialog dialog;
    auto* box = new QCheckBox(&dialog);
    FakeUiServices services;
    // A 5 shows as checked but does not survive the round trip: reading the box gives 1 or 0.
    int32_t value = 5;
    DataExchange(&dialog, services, false).Check(box, value);
    QVERIFY(box->isChecked());
    DataExchange(&dialog, services, true).Check(box, value);
    QCOMPARE(value, 1);
    box->setChecked(false);
    DataExchange(&dialog, services, true).Check(box, value);
    QCOMPARE(value, 0);
  }
};

// The moc output included last needs the full class definition above it, since the class is
// declared in this .cpp.
KALVOR_QTEST_MAIN(DataExchangeTest)
#include "test_data_exchange.moc"
