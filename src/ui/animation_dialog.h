// The dialog "Animation": how fast the wave travels, in periods per second. The speed belongs
// to the window, not to the settings file.
#pragma once

#include <QDialog>
#include <cstdint>

#include "ui/control_builder.h"

namespace kalvor {

class UiServices;

class CAnimationDialog : public QDialog {
  Q_OBJECT

 public:
  // Periods per second the dialog accepts. Units: 1/s
  static constexpr double MinPeriodsPerSecond = 0.05;
  static constexpr double MaxPeriodsPerSecond = 5.0;
  static constexpr double DefaultPeriodsPerSecond = 0.5;

  CAnimationDialog(double& periodsPerSecond, UiServices& services, QWidget* parent = nullptr);

  // Fills the edit and shows the dialog modally: QDialog::Accepted (OK) or QDialog::Rejected.
  int Run();
  void FillControls();

  // A control by its number: 1 OK, 2 Cancel, 1040 the edit; nullptr for another number.
  QWidget* Control(int32_t number) const { return controls_.Control(number); }

 public slots:
  void accept() override;

 private:
  double& periodsPerSecond_;
  UiServices& services_;
  ControlBuilder controls_;
};

}  // namespace kalvor
