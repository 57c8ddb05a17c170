// Creates a dialog's controls at their places in dialog units, in keyboard order, and keeps
// them by control number, so that a dialog reads like its resource table.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <map>

#include "ui/dialog_units.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kalvor {

// Every call places one control; positions and sizes are in dialog units of the dialog's
// font. Edits, push buttons and check boxes are tab stops in the order they are made; radio
// buttons are not (they are reached by mouse, mnemonic or the arrow keys).
class ControlBuilder {
 public:
  explicit ControlBuilder(QDialog* dialog);

  const DialogUnits& Units() const { return units_; }

  QPushButton* Button(int32_t number, const QString& text, int x, int y, int width, int height);
  // The button that Enter presses.
  QPushButton* DefaultButton(int32_t number, const QString& text, int x, int y, int width, int height);
  QCheckBox* CheckBox(int32_t number, const QString& text, int x, int y, int width, int height);
  QLineEdit* Edit(int32_t number, int x, int y, int width, int height);
  // A drop-down list of fixed choices, numbered 0, 1, … in the order given; a tab stop.
  QComboBox* ComboBox(int32_t number, const QStringList& items, int x, int y, int width, int height);
  QRadioButton* Radio(int32_t number, const QString& text, int x, int y, int width, int height);
  // A label with a mnemonic gives the focus to the next tab stop made after it, and presses
  // it when that is a button.
  QLabel* Label(const QString& text, int x, int y, int width, int height);
  QGroupBox* GroupBox(const QString& text, int x, int y, int width, int height);

  // Makes the buttons one exclusive group of their own, numbered 0, 1, … in this order.
  QButtonGroup* RadioGroup(std::initializer_list<QRadioButton*> buttons);

  // The control of that number, or nullptr.
  QWidget* Control(int32_t number) const;

 private:
  void Keep(int32_t number, QWidget* control);
  void AddTabStop(QWidget* control);
  // Places a numbered tab stop (sized to its text when fitText) and keeps it by its number.
  template <class Widget>
  Widget* AddNumberedTabStop(Widget* control, int32_t number, bool fitText, int x, int y, int width, int height);

  QDialog* dialog_;
  DialogUnits units_;
  std::map<int32_t, QWidget*> controls_;
  QWidget* lastTabStop_ = nullptr;
  QLabel* pendingBuddy_ = nullptr;
};

}  // namespace kalvor
