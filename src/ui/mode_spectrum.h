// The mode spectrum window: the cut-off frequencies of the guide's lowest modes on a
// frequency axis with the operating frequency, drawn with QPainter. A click on a mode asks
// the main window to select it.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "model/readouts.h"
#include "model/simulation_state.h"

namespace kalvor {

class ModeSpectrum : public QWidget {
  Q_OBJECT

 public:
  ModeSpectrum(const SimulationState& state, QWidget* parent = nullptr);

  // Redraws from the state as it is now.
  void Refresh();

  // The modes shown, and the upper end of the axis. Units: Hz
  const std::vector<GuideMode>& Modes() const { return modes_; }
  double AxisMaximum() const { return axisMaximum_; }
  // Where the label of a mode lies, empty when it is not shown; and the mode at a point.
  QRect LabelRect(int32_t waveType, int32_t m, int32_t n) const;
  std::optional<GuideMode> ModeAt(QPoint point) const;
  // The tool tip of a mode: its cut-off, whether it propagates and whether it can be drawn.
  QString ToolTipText(const GuideMode& mode) const;
  // The title line: "Moden bis 44.84 GHz, a × b = 15 × 10 mm"; and the note on a guide
  // without a single-mode band, empty for other guides.
  QString TitleText() const;
  QString BandNoteText() const;
  // Where the axis captions lie: the ticks' numbers, left to right, and the unit after them.
  const std::vector<QRect>& TickBoxes() const { return tickBoxes_; }
  QRect UnitBox() const { return unitBox_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A drawable mode was clicked.
  void ModeClicked(int32_t waveType, int32_t m, int32_t n);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Label {
    GuideMode Mode;
    QRect Box;  // Units: pixels of the widget
  };
  // Places the axis and the labels for the state, the size and the font.
  void Arrange();
  int XOf(double frequency) const;  // Units: Hz → pixels
  // Picks the tick step and places the ticks' captions and the unit on the axis as it lies.
  void ArrangeTicks();

  const SimulationState& state_;
  std::vector<GuideMode> modes_;
  Readouts readouts_;
  double axisMaximum_ = 1.0;
  int axisLeft_ = 0;
  int axisRight_ = 1;
  int axisY_ = 0;
  int top_ = 0;
  std::vector<Label> labels_;
  double tickStep_ = 1.0;  // Units: GHz
  std::vector<QString> tickCaptions_;
  std::vector<QRect> tickBoxes_;
  QRect unitBox_;
};

}  // namespace kalvor
