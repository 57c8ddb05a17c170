/*
 * One virtual Exchange serves both directions; each pass builds a fresh DataExchange, so a failed
 * OK leaves no error behind and the user can correct the field and try again.
 */
#include "ui/exchange_dialog.h"

#include "ui/data_exchange.h"

namespace kalvor {

ExchangeDialog::ExchangeDialog(UiServices& services, QWidget* parent)
    : QDialog(parent), services_(services), controls_(this) {}

void ExchangeDialog::FillControls() {
  DataExchange dx(this, services_, false);
  Exchange(dx);
}

bool ExchangeDialog::ReadControls() {
  DataExchange dx(this, services_, true);
  Exchange(dx);
  return dx.Ok();
}

int ExchangeDialog::Run() {
  FillControls();
  InitialFocus()->setFocus();
  return exec();
}

void ExchangeDialog::accept() {
  if (ReadControls()) QDialog::accept();
}

}  // namespace kalvor
