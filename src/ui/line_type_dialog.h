// Dialog 133 "Leitungsart": whether a rectangular waveguide is simulated at all (Type).
#pragma once

#include <QDialog>

#include "model/simulation_state.h"

class QRadioButton;
class QPushButton;

namespace kalvor {

class UiServices;

class CLineTypeDialog : public QDialog {
  Q_OBJECT

 public:
  CLineTypeDialog(SimulationState& state, UiServices& services, QWidget* parent = nullptr);

  // Fills the controls from the settings and shows the dialog modally: QDialog::Accepted
  // (OK) or QDialog::Rejected.
  int Run();
  // Fills the controls from the settings, as each opening does.
  void FillControls();

  QRadioButton* NoLineButton() const { return noLine_; }                     // 1004
  QRadioButton* RectangularWaveguideButton() const { return rectangular_; }  // 1005
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 public slots:
  void accept() override;

 private:
  SimulationState& state_;
  UiServices& services_;
  QRadioButton* noLine_;
  QRadioButton* rectangular_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace kalvor
