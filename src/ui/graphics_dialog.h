// Dialog 132 "Grafik-Einstellungen": display type and threshold, the six colours, the
// intensity reference, the cut-line and legend switches, precision and pause per calculation.
#pragma once

#include <QDialog>
#include <cstdint>

#include "model/simulation_state.h"
#include "ui/control_builder.h"

namespace kalvor {

class DataExchange;
class UiServices;

class CGraphicsDialog : public QDialog {
  Q_OBJECT

 public:
  CGraphicsDialog(SimulationState& state, UiServices& services, QWidget* parent = nullptr);

  // Fills the controls from the settings and shows the dialog modally: QDialog::Accepted
  // (OK) or QDialog::Rejected.
  int Run();
  // Fills the controls from the settings, as each opening does.
  void FillControls();
  // Reads the controls into the settings in the order of the exchange. The first value that
  // fails is reported and not taken; the values before it are taken, those after it not read.
  bool ReadControls();

  // A control by its number: 1 OK, 2 Cancel, 1000 to 1032; nullptr for another number.
  QWidget* Control(int32_t number) const { return controls_.Control(number); }

 public slots:
  void accept() override;

 private:
  void Exchange(DataExchange& dx);
  // Colour button: the chooser on the setting's colour; OK takes the colour and then reads
  // the controls as OK does, without closing.
  void ChooseColor(uint32_t& setting);

  SimulationState& state_;
  UiServices& services_;
  ControlBuilder controls_;
};

}  // namespace kalvor
