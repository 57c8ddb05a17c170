// A group box whose mnemonic gives the focus to its first control, as a label's does to its
// buddy, although the controls are the dialog's children and not the box's.
#pragma once

#include <QGroupBox>
#include <QPointer>

namespace kalvor {

class BuddyGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

  // The control the mnemonic reaches. For a radio button it is the checked button of its
  // group, or the given one when none is checked.
  void SetBuddy(QWidget* buddy) { buddy_ = buddy; }
  QWidget* Buddy() const { return buddy_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QPointer<QWidget> buddy_;
};

}  // namespace kalvor
