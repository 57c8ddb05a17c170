// A settings dialog built row by row with ControlBuilder whose controls exchange their values
// through one function: it fills them on each opening, and OK reads them back and closes
// only when every value was taken.
#pragma once

#include <QDialog>
#include <cstdint>

#include "ui/control_builder.h"

namespace kalvor {

class DataExchange;
class UiServices;

class ExchangeDialog : public QDialog {
  Q_OBJECT

 public:
  // Fills the controls from the settings and shows the dialog modally: QDialog::Accepted
  // (OK) or QDialog::Rejected.
  int Run();
  // Fills the controls from the settings, as each opening does.
  void FillControls();
  // Reads the controls into the settings in the order of the exchange. The first value that
  // fails is reported and not taken; the values before it are taken, those after it not read.
  bool ReadControls();

  // A control by its number (1 OK, 2 Cancel); nullptr for a number the dialog lacks.
  QWidget* Control(int32_t number) const { return controls_.Control(number); }

 public slots:
  void accept() override;

 protected:
  ExchangeDialog(UiServices& services, QWidget* parent);

  // What has the focus when the dialog opens: OK, the first control in keyboard order.
  virtual QWidget* InitialFocus() { return Control(1); }

  // Lists the fields in the order of exchange.
  virtual void Exchange(DataExchange& dx) = 0;

  UiServices& services_;
  ControlBuilder controls_;
};

}  // namespace kalvor
