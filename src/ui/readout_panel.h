// The "Kenndaten" panel beside the picture: frequency, wavelengths, kz, velocities, wave
// impedance, the single-mode band, the losses, the group delay and the power at air's
// breakdown field of the current guide, filling, mode and wave, with their units.
#pragma once

#include <QFrame>
#include <QString>
#include <array>

#include "model/simulation_state.h"

class QLabel;

namespace kalvor {

class ReadoutPanel : public QFrame {
  Q_OBJECT

 public:
  // The rows, from top to bottom.
  enum Row {
    RowMode,
    RowFrequency,
    RowFreeWavelength,
    RowCutoffFrequency,
    RowCutoffWavelength,
    RowKz,
    RowGuideWavelength,
    RowPhaseVelocity,
    RowGroupVelocity,
    RowImpedance,
    RowFrequencyRatio,
    RowSingleModeBand,
    RowConductorLoss,
    RowDielectricLoss,
    RowGroupDelay,
    RowBreakdownPower,
    RowCount
  };

  ReadoutPanel(const SimulationState& state, QWidget* parent = nullptr);

  // Shows the values of the state as it is now.
  void Refresh();

  // What a row shows: its value and its unit ("29.89", "GHz").
  QString ValueText(Row row) const;
  QString UnitText(Row row) const;
  // The lines on a wave below cut-off (no propagation, α, 1/e and 20 dB lengths); empty otherwise.
  QString BelowCutoffNote() const;
  // The note under the band's row ("kein Einmodenbereich: …"), empty when none is shown.
  QString BandNote() const;

  QSize sizeHint() const override;

 private:
  const SimulationState& state_;
  std::array<QLabel*, RowCount> values_{};
  std::array<QLabel*, RowCount> units_{};
  QLabel* belowCutoffNote_ = nullptr;
  QLabel* bandNote_ = nullptr;
  int naturalWidth_ = 0;  // Units: pixels
};

}  // namespace kalvor
