// The dialog "Animation": how fast the wave travels, in periods per second. The speed belongs
// to the window, not to the settings file.
#pragma once

#include <cstdint>

#include "ui/exchange_dialog.h"

namespace kalvor {

class CAnimationDialog : public ExchangeDialog {
  Q_OBJECT

 public:
  // Periods per second the dialog accepts. Units: 1/s
  static constexpr double MinPeriodsPerSecond = 0.05;
  static constexpr double MaxPeriodsPerSecond = 5.0;
  static constexpr double DefaultPeriodsPerSecond = 0.5;

  // Controls 1 OK, 2 Cancel, 1040 the edit.
  CAnimationDialog(double& periodsPerSecond, UiServices& services, QWidget* parent = nullptr);

 private:
  QWidget* InitialFocus() override;
  void Exchange(DataExchange& dx) override;

  double& periodsPerSecond_;
};

}  // namespace kalvor
