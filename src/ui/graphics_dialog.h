// Dialog 132 "Grafik-Einstellungen": display type and threshold, the six colours, the
// intensity reference, the cut-line and legend switches, precision and pause per calculation.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/simulation_state.h"
#include "ui/exchange_dialog.h"

class QPushButton;

namespace kalvor {

class DataExchange;
class UiServices;

class CGraphicsDialog : public ExchangeDialog {
  Q_OBJECT

 public:
  // Controls 1 OK, 2 Cancel, 1000 to 1032.
  CGraphicsDialog(SimulationState& state, UiServices& services, QWidget* parent = nullptr);

  // Paints each colour button's swatch in its setting's colour and names the button for
  // screen readers by what it colours.
  void UpdateColourButtons();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct ColourButton {
    QPushButton* Button;
    uint32_t* Setting;
    QString Name;
  };
  void Exchange(DataExchange& dx) override;
  // Colour button: the chooser on the setting's colour; OK takes the colour and then reads
  // the controls as OK does, without closing.
  void ChooseColor(uint32_t& setting);

  SimulationState& state_;
  std::vector<ColourButton> colourButtons_;
};

}  // namespace kalvor
