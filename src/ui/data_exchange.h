// Dialog data exchange: fills dialog controls from settings and reads them back with the
// platform's checks and German messages. Numbers use a decimal point whatever the locale.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/setting_limits.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace kalvor {

class UiServices;

// A whole number: blanks before and after allowed, an optional sign, decimal digits only,
// within the 32-bit range, and a zero must begin with the digit 0. Anything else, the empty
// text, "-0" and "+0" included, gives nothing.
std::optional<int32_t> ParseWholeNumber(const QString& text);

// A real: blanks before and after allowed, an optional sign, digits with an optional decimal
// point, an optional exponent. Infinite results, "inf", "nan" and hexadecimal forms give
// nothing.
std::optional<double> ParseReal(const QString& text);

// The shortest general form with up to 15 significant digits ("0.015", "500", "1e-05").
QString FormatReal(double value);

// One exchange between a dialog's controls and its settings, field after field in the order
// of the calls. When reading, the first field that fails shows its message in a warning box,
// gets the focus with its whole text selected, and every later call does nothing.
class DataExchange {
 public:
  // reading: controls → values with checks; otherwise values → controls.
  DataExchange(QWidget* dialog, UiServices& services, bool reading);

  bool Reading() const { return reading_; }
  // False once a field has failed.
  bool Ok() const { return ok_; }

  // A radio group: the buttons are numbered 0, 1, … in the order given, and the number of
  // the checked one is the value. A value that matches no button shows none checked; reading
  // a group with none checked gives −1.
  void Radio(const QList<QAbstractButton*>& group, int32_t& value);

  // A drop-down list: the index of the chosen item is the value. A value that matches no item
  // shows none chosen; reading with none chosen leaves the value as it was.
  void Choice(QComboBox* list, int32_t& value);

  // A check box: 1 checked, 0 not.
  void Check(QAbstractButton* box, int32_t& value);

  // An edit holding a whole number or a real; refused with "Geben Sie bitte eine ganze Zahl
  // ein." or "Geben Sie bitte eine Zahl ein.", the value left unchanged.
  void Text(QLineEdit* edit, int32_t& value);
  void Text(QLineEdit* edit, double& value);

  // The same with a range test, min and max included. A number outside the range is still
  // stored in value, then refused with "Geben Sie bitte eine (ganze) Zahl zwischen min und
  // max ein.", as the platform's exchange does.
  void Text(QLineEdit* edit, int32_t& value, int32_t min, int32_t max);
  void Text(QLineEdit* edit, double& value, double min, double max);

  // The same range test, but a refused number is not taken over: value keeps what it had.
  void TextInRange(QLineEdit* edit, int32_t& value, int32_t min, int32_t max);
  void TextInRange(QLineEdit* edit, double& value, double min, double max);
  void TextInRange(QLineEdit* edit, int32_t& value, WholeRange range) {
    TextInRange(edit, value, range.Min, range.Max);
  }
  void TextInRange(QLineEdit* edit, double& value, RealRange range) { TextInRange(edit, value, range.Min, range.Max); }

 private:
  void Fail(QLineEdit* edit, const QString& message);
  template <class Number>
  void TextWithin(QLineEdit* edit, Number& value, Number min, Number max);
  template <class Number>
  void TextTakenWithin(QLineEdit* edit, Number& value, Number min, Number max);

  QWidget* dialog_;
  UiServices& services_;
  bool reading_;
  bool ok_ = true;
};

}  // namespace kalvor
