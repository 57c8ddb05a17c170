// Dialog 135 "Erweiterte Grafik-Einstellungen": for each field and view the number of field
// lines and the arrow mode, the arrow size, and which field lies in front in each view.
#pragma once

#include <cstdint>

#include "model/simulation_state.h"
#include "ui/exchange_dialog.h"

namespace kalvor {

class DataExchange;
class UiServices;

class CExtGraphicsDialog : public ExchangeDialog {
  Q_OBJECT

 public:
  // Controls 1 OK, 2 Cancel, 1023 to 1061; 1070 to 1072 the underlays of the cross-section,
  // the side and the top view, 1073 the exact side and top lines.
  CExtGraphicsDialog(SimulationState& state, UiServices& services, QWidget* parent = nullptr);

 private:
  void Exchange(DataExchange& dx) override;

  SimulationState& state_;
};

}  // namespace kalvor
