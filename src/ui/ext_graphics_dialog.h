// Dialog 135 "Erweiterte Grafik-Einstellungen": for each field and view the number of field
// lines and the arrow mode, the arrow size, and which field lies in front in each view.
#pragma once

#include <QDialog>
#include <cstdint>

#include "model/simulation_state.h"
#include "ui/control_builder.h"

namespace kalvor {

class DataExchange;
class UiServices;

class CExtGraphicsDialog : public QDialog {
  Q_OBJECT

 public:
  CExtGraphicsDialog(SimulationState& state, UiServices& services, QWidget* parent = nullptr);

  // Fills the controls from the settings and shows the dialog modally: QDialog::Accepted
  // (OK) or QDialog::Rejected.
  int Run();
  // Fills the controls from the settings, as each opening does.
  void FillControls();
  // Reads the controls into the settings in the order of the exchange. The first value that
  // fails is reported and not taken; the values before it are taken, those after it not read.
  bool ReadControls();

  // A control by its number: 1 OK, 2 Cancel, 1023 to 1053; nullptr for another number.
  QWidget* Control(int32_t number) const { return controls_.Control(number); }

 public slots:
  void accept() override;

 private:
  void Exchange(DataExchange& dx);

  SimulationState& state_;
  UiServices& services_;
  ControlBuilder controls_;
};

}  // namespace kalvor
