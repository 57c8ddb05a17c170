/*
 * Redirects the box's shortcut event to its buddy, or to the checked button of the buddy's group;
 * without a buddy the base class handles the event.
 */
#include "ui/buddy_group_box.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>

namespace kalvor {

bool BuddyGroupBox::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut && buddy_) {
    QWidget* target = buddy_;
    if (auto* button = qobject_cast<QAbstractButton*>(target); button && button->group()) {
      if (QAbstractButton* checked = button->group()->checkedButton()) target = checked;
    }
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  return QGroupBox::event(event);
}

}  // namespace kalvor
