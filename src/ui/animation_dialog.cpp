/*
 * Edits one speed through the caller's variable, held by reference, so that variable must outlive
 * the dialog. The constructor lays out the controls, and Exchange carries the number between field
 * 1040 and the variable in either direction.
 */
#include "ui/animation_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/data_exchange.h"

namespace kalvor {

CAnimationDialog::CAnimationDialog(double& periodsPerSecond, UiServices& services, QWidget* parent)
    : ExchangeDialog(services, parent), periodsPerSecond_(periodsPerSecond) {
  setWindowTitle(tr("Animation"));
  setFixedSize(controls_.Units().Size(160, 62));

  // In keyboard order.
  ControlBuilder& c = controls_;
  QPushButton* ok = c.DefaultButton(1, tr("&OK"), 7, 41, 50, 14);
  QPushButton* cancel = c.Button(2, tr("&Cancel"), 103, 41, 50, 14);
  c.GroupBox(tr("Geschwindigkeit"), 7, 7, 146, 29);
  // Must come after the buttons and before the edit: its mnemonic goes to the next tab stop made,
  // here 1040.
  c.Label(tr("&Perioden pro Sekunde:"), 13, 19, 82, 11);
  c.Edit(1040, 100, 17, 46, 12);

  connect(ok, &QPushButton::clicked, this, &CAnimationDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CAnimationDialog::reject);
}

QWidget* CAnimationDialog::InitialFocus() {
  // The one field takes the keyboard at once, its value selected for typing over.
  auto* edit = static_cast<QLineEdit*>(Control(1040));
  edit->selectAll();
  return edit;
}

void CAnimationDialog::Exchange(DataExchange& dx) {
  // Both bounds are accepted; entering 7 shows the range message and leaves the speed as it was.
  dx.TextInRange(static_cast<QLineEdit*>(Control(1040)), periodsPerSecond_, MinPeriodsPerSecond, MaxPeriodsPerSecond);
}

}  // namespace kalvor
