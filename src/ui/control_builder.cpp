/*
 * Makes the controls of one dialog as its children, which Qt deletes with it; the map holds plain
 * pointers for lookup by number. Call order matters: tab stops are chained in the order they are
 * made, and a label with a mnemonic waits in pendingBuddy_ until the next tab stop claims it.
 */
#include "ui/control_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kalvor {

namespace {

// True when the text holds a mnemonic: an ampersand not doubled.
bool HasMnemonic(const QString& text) {
  // A doubled ampersand is skipped as a pair: "A && B" has no mnemonic, while "&&&C" skips two and
  // finds one at the third. A lone ampersand at the end does not count.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return true;
    ++i;
  }
  return false;
}

}  // namespace

// The units are built from the font the dialog has now, so set the font before making the builder.
ControlBuilder::ControlBuilder(QDialog* dialog) : dialog_(dialog), units_(dialog->font()) {}

void ControlBuilder::Keep(int32_t number, QWidget* control) {
  // When a number is used twice, the later control replaces the earlier one in the lookup.
  controls_[number] = control;
}

void ControlBuilder::AddTabStop(QWidget* control) {
  control->setFocusPolicy(Qt::StrongFocus);
  if (lastTabStop_) QWidget::setTabOrder(lastTabStop_, control);
  lastTabStop_ = control;
  if (pendingBuddy_) {
    pendingBuddy_->setBuddy(control);
    pendingBuddy_ = nullptr;
  }
}

template <class Widget>
Widget* ControlBuilder::AddNumberedTabStop(Widget* control, int32_t number, bool fitText, int x, int y, int width,
                                           int height) {
  if (fitText) {
    units_.PlaceText(control, x, y, width, height);
  } else {
    units_.Place(control, x, y, width, height);
  }
  AddTabStop(control);
  Keep(number, control);
  return control;
}

QPushButton* ControlBuilder::Button(int32_t number, const QString& text, int x, int y, int width, int height) {
  return AddNumberedTabStop(new QPushButton(text, dialog_), number, false, x, y, width, height);
}

QPushButton* ControlBuilder::DefaultButton(int32_t number, const QString& text, int x, int y, int width, int height) {
  QPushButton* button = Button(number, text, x, y, width, height);
  button->setDefault(true);
  return button;
}

QCheckBox* ControlBuilder::CheckBox(int32_t number, const QString& text, int x, int y, int width, int height) {
  return AddNumberedTabStop(new QCheckBox(text, dialog_), number, true, x, y, width, height);
}

QLineEdit* ControlBuilder::Edit(int32_t number, int x, int y, int width, int height) {
  return AddNumberedTabStop(new QLineEdit(dialog_), number, false, x, y, width, height);
}

QComboBox* ControlBuilder::ComboBox(int32_t number, const QStringList& items, int x, int y, int width, int height) {
  auto* combo = new QComboBox(dialog_);
  combo->addItems(items);
  return AddNumberedTabStop(combo, number, false, x, y, width, height);
}

QRadioButton* ControlBuilder::Radio(int32_t number, const QString& text, int x, int y, int width, int height) {
  auto* radio = new QRadioButton(text, dialog_);
  units_.PlaceText(radio, x, y, width, height);
  // Radios bypass AddTabStop, so a waiting label passes over them to the next edit, button, list
  // or check box.
  radio->setFocusPolicy(Qt::ClickFocus);
  Keep(number, radio);
  return radio;
}

QLabel* ControlBuilder::Label(const QString& text, int x, int y, int width, int height) {
  auto* label = new QLabel(text, dialog_);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  units_.PlaceText(label, x, y, width, height);
  // A second such label made before any tab stop replaces the first, which then gets no buddy.
  if (HasMnemonic(text)) pendingBuddy_ = label;
  return label;
}

QGroupBox* ControlBuilder::GroupBox(const QString& text, int x, int y, int width, int height) {
  auto* box = new QGroupBox(text, dialog_);
  units_.Place(box, x, y, width, height);
  // Made before the controls it frames, so it lies beneath them.
  box->lower();
  return box;
}

QButtonGroup* ControlBuilder::RadioGroup(std::initializer_list<QRadioButton*> buttons) {
  auto* group = new QButtonGroup(dialog_);
  int id = 0;
  // Radio buttons with the same parent exclude one another by default, so without a group of its
  // own each set would clear the others' choice.
  for (QRadioButton* button : buttons) group->addButton(button, id++);
  return group;
}

QWidget* ControlBuilder::Control(int32_t number) const {
  const auto found = controls_.find(number);
  return found == controls_.end() ? nullptr : found->second;
}

}  // namespace kalvor
