/*
 * Offers the choice between no waveguide and a rectangular one and stores it in the shared
 * simulation state. FillControls and accept hand the same pair of radio buttons to a DataExchange,
 * with false to fill the controls and true to read them back, so both lists must keep the same
 * order. Run refills the controls at each opening, so a choice cancelled earlier does not show up
 * again.
 */
#include "ui/line_type_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/buddy_group_box.h"
#include "ui/data_exchange.h"
#include "ui/dialog_units.h"

namespace kalvor {

CLineTypeDialog::CLineTypeDialog(SimulationState& state, UiServices& services, QWidget* parent)
    : QDialog(parent), state_(state), services_(services) {
  setWindowTitle(tr("Leitungsart"));
  const DialogUnits du(font());
  setFixedSize(du.Size(186, 87));

  // Created in keyboard order; radio buttons are reached by their mnemonics, not by Tab.
  ok_ = new QPushButton(tr("&OK"), this);
  du.Place(ok_, 7, 66, 50, 14);
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("&Cancel"), this);
  du.Place(cancel_, 129, 66, 50, 14);
  auto* group = new BuddyGroupBox(tr("&Leitungsart"), this);
  du.Place(group, 7, 7, 172, 56);
  noLine_ = new QRadioButton(tr("&keine Leitung (Simulation aus)"), this);
  du.PlaceText(noLine_, 21, 21, 135, 15);
  rectangular_ = new QRadioButton(tr("&Rechteckhohlleiter"), this);
  du.PlaceText(rectangular_, 21, 39, 93, 15);
  auto* buttons = new QButtonGroup(this);
  for (QRadioButton* radio : {noLine_, rectangular_}) {
    buttons->addButton(radio);
    radio->setFocusPolicy(Qt::ClickFocus);
  }
  group->SetBuddy(noLine_);
  setTabOrder(ok_, cancel_);

  connect(ok_, &QPushButton::clicked, this, &CLineTypeDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &CLineTypeDialog::reject);
}

void CLineTypeDialog::FillControls() {
  DataExchange dx(this, services_, false);
  dx.Radio({noLine_, rectangular_}, state_.Guide.Type);
}

int CLineTypeDialog::Run() {
  FillControls();
  ok_->setFocus();
  return exec();
}

void CLineTypeDialog::accept() {
  DataExchange dx(this, services_, true);
  dx.Radio({noLine_, rectangular_}, state_.Guide.Type);
  // If the exchange does not report success, the base accept is skipped: exec keeps running and
  // the dialog stays open.
  if (dx.Ok()) QDialog::accept();
}

}  // namespace kalvor
