/*
 * Moves values between a dialog's fields and the caller's variables, in the direction reading_
 * gives, so one list of calls serves both filling and reading. Text fields go through
 * ParseWholeNumber, ParseReal and FormatReal, which do not depend on the locale. The first field
 * that fails clears ok_, shows its message and takes the focus; the exchange calls after it then
 * do nothing, so the user sees one message at a time.
 */
#include "ui/data_exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "ui/ui_services.h"

namespace kalvor {

namespace {

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// ASCII digits only; QChar::isDigit would also take the digits of other scripts, which from_chars
// cannot read.
bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The text without the blanks around it, as Latin-1 bytes; nothing when a character outside
// Latin-1 is left, which no number contains.
std::optional<std::string> TrimmedAscii(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  std::string result;
  result.reserve(static_cast<size_t>(last - first));
  for (qsizetype i = first; i < last; ++i) {
    const char16_t c = text[i].unicode();
    // Stops at the first character above 0x7F, so a no-break space (U+00A0) makes the text invalid
    // even at its ends, as IsBlank does not strip it.
    if (c > 0x7F) return std::nullopt;
    result.push_back(static_cast<char>(c));
  }
  return result;
}

// The decimal exponent of the first non-zero digit of a well-formed real; 0 when it has none.
int64_t DecimalMagnitude(const std::string& s) {
  int64_t exponent = 0;
  const size_t e = s.find_first_of("eE");
  if (e != std::string::npos) {
    size_t i = e + 1;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // The cap keeps a very long exponent from overflowing: at 2^40, another multiplication by ten
    // still fits in 64 bits. The caller must have checked that only digits follow the sign.
    for (; i < s.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), int64_t{1} << 40);
    if (negative) exponent = -exponent;
  }
  const std::string mantissa = s.substr(0, e);
  const size_t point = mantissa.find('.');
  const size_t integerEnd = point == std::string::npos ? mantissa.size() : point;
  for (size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] < '1' || mantissa[i] > '9') continue;
    // In "123.4" the 1 is at index 0 and the integer part ends at 3, giving 2. In "0.00123e-400"
    // the 1 is at index 4 and the point at 1, giving -400 - 3 = -403.
    if (i < integerEnd) return exponent + static_cast<int64_t>(integerEnd - i - 1);
    return exponent - static_cast<int64_t>(i - integerEnd);
  }
  return 0;
}

}  // namespace

// Takes an optional sign and at least one digit, with blanks around them: " +12 " gives 12 and
// "007" gives 7, while "+", "1.0" and "-0" give nothing.
std::optional<int32_t> ParseWholeNumber(const QString& text) {
  const std::optional<std::string> trimmed = TrimmedAscii(text);
  if (!trimmed || trimmed->empty()) return std::nullopt;
  const std::string& s = *trimmed;
  size_t start = 0;
  if (s[0] == '+' || s[0] == '-') start = 1;
  if (start == s.size()) return std::nullopt;
  for (size_t i = start; i < s.size(); ++i) {
    if (!IsDigit(QChar(s[i]))) return std::nullopt;
  }
  // from_chars takes a minus sign but no plus sign.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
  // Catches digits that do not fit in 32 bits: 2147483647 passes, 2147483648 does not.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // The platform reads a signed zero as a failed conversion.
  if (value == 0 && s[0] != '0') return std::nullopt;
  return value;
}

std::optional<double> ParseReal(const QString& text) {
  const std::optional<std::string> trimmed = TrimmedAscii(text);
  if (!trimmed || trimmed->empty()) return std::nullopt;
  const std::string& s = *trimmed;
  // Checked by hand first: from_chars would also take "inf", "nan" and stop early on garbage.
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(QChar(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(QChar(s[i]))) ++i, ++digits;
  }
  // Digits may be missing on one side of the point but not on both: "1." and ".5" pass, "." does
  // not.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(QChar(s[i]))) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  // Anything left over refuses the whole text: "1,5" stops at the comma, after one of three
  // characters.
  if (i != s.size()) return std::nullopt;
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  double value = 0.0;
  const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value, std::chars_format::general);
  // Tested before the range error, because from_chars moves its end past the whole number even
  // when the value does not fit.
  if (end != s.data() + s.size()) return std::nullopt;
  // Out of range: a result too small to represent reads as zero, one too large is refused.
  if (error == std::errc::result_out_of_range) {
    // from_chars reports both extremes with the same error and leaves value untouched, so the
    // magnitude decides: "1e-400" gives -400 and reads as zero, "1e400" gives 400 and is refused.
    if (DecimalMagnitude(s) < 0) return s[0] == '-' ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString FormatReal(double value) {
  char buffer[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. A value needing more
  // digits therefore comes back slightly changed when the field is read.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (error != std::errc()) return QString();
  return QString::fromLatin1(buffer, end - buffer);
}

DataExchange::DataExchange(QWidget* dialog, UiServices& services, bool reading)
    : dialog_(dialog), services_(services), reading_(reading) {}

void DataExchange::Fail(QLineEdit* edit, const QString& message) {
  ok_ = false;
  services_.ShowMessage(dialog_, ApplicationName, message, MessageIcon::Warning);
  // Focus and selection come after the message, so that the user can type over the rejected entry.
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void DataExchange::Radio(const QList<QAbstractButton*>& group, int32_t& value) {
  if (!ok_) return;
  if (reading_) {
    // With no button checked, -1 is stored; Choice, in contrast, keeps the old value when nothing
    // is selected.
    int32_t index = -1;
    for (qsizetype i = 0; i < group.size(); ++i) {
      if (group[i]->isChecked()) {
        index = static_cast<int32_t>(i);
        break;
      }
    }
    value = index;
    return;
  }
  // Exclusive groups refuse to uncheck their last checked button, so lift the exclusion
  // while setting: a value that matches no button must show none checked.
  for (qsizetype i = 0; i < group.size(); ++i) {
    QAbstractButton* button = group[i];
    QButtonGroup* buttons = button->group();
    // Both kinds of exclusion are remembered and put back for each button, since a button may
    // belong to a group, be auto-exclusive, or both.
    const bool exclusive = buttons && buttons->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (exclusive) buttons->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(i == value);
    button->setAutoExclusive(autoExclusive);
    if (exclusive) buttons->setExclusive(true);
  }
}

void DataExchange::Choice(QComboBox* list, int32_t& value) {
  if (!ok_) return;
  if (reading_) {
    if (list->currentIndex() >= 0) value = list->currentIndex();
  } else {
    // A value outside the list shows no selection, and reading then leaves it alone: 7 in a list
    // of three stays 7 until the user picks an entry.
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
  }
}

void DataExchange::Check(QAbstractButton* box, int32_t& value) {
  if (!ok_) return;
  if (reading_) {
    // Any non-zero value shows as checked but reads back as 1, so a 5 does not survive the round
    // trip.
    value = box->isChecked() ? 1 : 0;
  } else {
    box->setChecked(value != 0);
  }
}

void DataExchange::Text(QLineEdit* edit, int32_t& value) {
  if (!ok_) return;
  if (!reading_) {
    edit->setText(QString::number(value));
    edit->setCursorPosition(0);
    return;
  }
  const std::optional<int32_t> parsed = ParseWholeNumber(edit->text());
  if (!parsed) {
    Fail(edit, QCoreApplication::translate("DataExchange", "Geben Sie bitte eine ganze Zahl ein."));
    return;
  }
  // Reached only after a successful parse, so a text that is no number leaves the variable as it
  // was.
  value = *parsed;
}

void DataExchange::Text(QLineEdit* edit, double& value) {
  if (!ok_) return;
  if (!reading_) {
    // Shown from its first digit, as a long number would be cut at its end.
    edit->setText(FormatReal(value));
    edit->setCursorPosition(0);
    return;
  }
  const std::optional<double> parsed = ParseReal(edit->text());
  if (!parsed) {
    QString message = QCoreApplication::translate("DataExchange", "Geben Sie bitte eine Zahl ein.");
    // "1,5" is the likeliest slip in a German class: say what is expected.
    if (edit->text().contains(QLatin1Char(',')))
      message += QLatin1Char('\n') + QCoreApplication::translate("DataExchange", "Dezimalzeichen ist der Punkt: 1.5");
    Fail(edit, message);
    return;
  }
  value = *parsed;
}

namespace {

QString OutOfRangeMessage(int32_t min, int32_t max) {
  return QCoreApplication::translate("DataExchange", "Geben Sie bitte eine ganze Zahl zwischen %1 und %2 ein.")
      .arg(QString::number(min), QString::number(max));
}

QString OutOfRangeMessage(double min, double max) {
  // The limits are formatted like the field's own contents, so the user can type them just as the
  // message shows them.
  return QCoreApplication::translate("DataExchange", "Geben Sie bitte eine Zahl zwischen %1 und %2 ein.")
      .arg(FormatReal(min), FormatReal(max));
}

}  // namespace

template <class Number>
void DataExchange::TextWithin(QLineEdit* edit, Number& value, Number min, Number max) {
  Text(edit, value);
  // Values being shown are not checked against the range, so a stored value outside it appears
  // without a message.
  if (!ok_ || !reading_) return;
  // Both limits are allowed. Text has already stored the number, so one out of range remains in
  // value after the failure.
  if (value < min || value > max) Fail(edit, OutOfRangeMessage(min, max));
}

template <class Number>
void DataExchange::TextTakenWithin(QLineEdit* edit, Number& value, Number min, Number max) {
  // Reads into a copy, so a rejected number never reaches the caller: with 0.5 stored, limits 0.05
  // to 5 and "7" typed, the copy becomes 7, the check fails and value stays 0.5.
  Number read = value;
  TextWithin(edit, read, min, max);
  if (ok_) value = read;
}

void DataExchange::Text(QLineEdit* edit, int32_t& value, int32_t min, int32_t max) {
  TextWithin(edit, value, min, max);
}

void DataExchange::Text(QLineEdit* edit, double& value, double min, double max) {
  TextWithin(edit, value, min, max);
}

// Differs from the Text overloads with limits only on failure: here the variable keeps its old
// value.
void DataExchange::TextInRange(QLineEdit* edit, int32_t& value, int32_t min, int32_t max) {
  TextTakenWithin(edit, value, min, max);
}

void DataExchange::TextInRange(QLineEdit* edit, double& value, double min, double max) {
  TextTakenWithin(edit, value, min, max);
}

}  // namespace kalvor
