// The tracing scheme shared by the four cross-section renderers: a line is traced through the
// top-left quarter of one mode cell and every step is drawn mirrored into all cells.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "model/field_functions.h"
#include "model/simulation_state.h"
#include "model/truncate.h"
#include "picture/canvas.h"
#include "picture/drawing.h"
#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor::cross_section {

// Whether a renderer can trace at all: a step of at most one pixel (Precision ≥ 1), at least
// one column and minRows rows of cells, and finite half-cells small enough that stepping
// through them always advances. halfCellWidth, halfCellHeight: pixels.
bool CanTrace(const SimulationState& state, double halfCellWidth, double halfCellHeight, int32_t minRows);

// Whether line k (1 … lineCount) may carry arrowheads: arrow mode 0 every line, 1 only line
// lineCount/2 (integer division), any other mode none.
bool LineCarriesArrows(int32_t arrowMode, int32_t k, int32_t lineCount);

// S ≥ 0 for S = sin(kz·(IntersectionZ − zOffset)), the sign of the wave's z factor at the cut.
// Taken at the absolute cut position z0 + IntersectionZ, like the side and top views, so that
// the arrows of all three views agree whatever the start z0 (zOffset is 0 when z0 is 0).
bool DirectionSignNonNegative(const SimulationState& state, double zOffset);

// |√((u² + v²)/(w² + u² + v²))·g|: the share of the transverse components u, v in a field
// whose longitudinal component is w, scaled by the wave's factor g at the cut.
inline double TransverseIntensity(double u, double v, double w, double g) {
  return Abs(std::sqrt((u * u + v * v) / (w * w + u * u + v * v)) * g);
}

// The arrow rules' comparison of two truth values: (S ≥ 0) = even, or (S < 0) = even.
inline bool SameTruth(bool a, bool b) {
  return a == b;
}

// The four mirror images of the current point in one cell, in pixels, and the cell's parity.
struct CellImages {
  int32_t LeftX;    // L + X0 + px
  int32_t RightX;   // L − px + X1
  int32_t TopY;     // T + Y0 + py
  int32_t BottomY;  // T − py + Y1
  bool Even;        // j + i even
};

// Arrowheads at the four images in the order top-left, top-right, bottom-left, bottom-right,
// each with its own angle (radians, counter-clockwise on screen).
void DrawFourArrowHeads(Canvas& canvas, const SimulationState& state, const CellImages& cell, double topLeft,
                        double topRight, double bottomLeft, double bottomRight, uint32_t colour);

// θ = −atan((ppy − py)/(ppx − px)), the on-screen direction of the step from the previous to the
// current point (pixels). Not a number when the two points coincide.
double StepAngle(double ppx, double ppy, double px, double py);

// The cells of the cross-section: columns j = 1 … m spanning X0 = (2j − 2)·hx … X1 = 2j·hx and
// rows i = 1 … rows spanning Y0 = (2i − 2)·hy … Y1 = 2i·hy, offsets in pixels from the top-left
// of ViewXY.
class MirroredCells {
 public:
  // halfCellWidth, halfCellHeight: pixels. rows is n, or 1 for a single row of full height.
  MirroredCells(const SimulationState& state, double halfCellWidth, double halfCellHeight, int32_t rows)
      : left_(state.Layout.ViewXY.Left),
        top_(state.Layout.ViewXY.Top),
        hx_(halfCellWidth),
        hy_(halfCellHeight),
        columns_(state.Guide.m),
        rows_(rows) {}

  // Draws the step from (ppx, ppy) to (px, py) (pixels, cell-local) in every cell, columns
  // outer and rows inner: one pen in colour for the step, the four mirror images of the segment,
  // then arrows(const CellImages&) for the arrowheads of that cell.
  template <typename ArrowRule>
  void DrawStep(Canvas& canvas, uint32_t colour, double ppx, double ppy, double px, double py,
                ArrowRule&& arrows) const {
    if (!ChargeStep(WorkKind::CrossSection, 4.0 * columns_ * rows_)) return;
    const Pen pen{PenStyle::Solid, 1, colour};
    const double leftMinusPrevious = left_ - ppx;
    const double leftMinusCurrent = left_ - px;
    const double topMinusPrevious = top_ - ppy;
    const double topMinusCurrent = top_ - py;
    // One pen for the whole step: arrowheads restore it after their own.
    const ScopedPen scoped(canvas, pen);
    const bool keepEmpty = canvas.WantsEmptyLines();
    const auto segment = [&canvas, keepEmpty](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
      if (!keepEmpty && x0 == x1 && y0 == y1) return;
      canvas.MoveTo(x0, y0);
      canvas.LineTo(x1, y1);
    };
    for (int32_t j = 1; j <= columns_; ++j) {
      const double x0 = left_ + (2.0 * j - 2.0) * hx_;
      const double x1 = 2.0 * j * hx_;
      const int32_t previousLeft = ToPixel(x0 + ppx);
      const int32_t currentLeft = ToPixel(x0 + px);
      const int32_t previousRight = ToPixel(leftMinusPrevious + x1);
      const int32_t currentRight = ToPixel(leftMinusCurrent + x1);
      for (int32_t i = 1; i <= rows_; ++i) {
        const double y0 = top_ + (2.0 * i - 2.0) * hy_;
        const double y1 = 2.0 * i * hy_;
        const int32_t previousTop = ToPixel(y0 + ppy);
        const int32_t currentTop = ToPixel(y0 + py);
        const int32_t previousBottom = ToPixel(topMinusPrevious + y1);
        const int32_t currentBottom = ToPixel(topMinusCurrent + y1);
        segment(previousLeft, previousTop, currentLeft, currentTop);
        segment(previousRight, previousTop, currentRight, currentTop);
        segment(previousLeft, previousBottom, currentLeft, currentBottom);
        segment(previousRight, previousBottom, currentRight, currentBottom);
        arrows(CellImages{currentLeft, currentRight, currentTop, currentBottom, ((j ^ i) & 1) == 0});
      }
    }
  }

 private:
  double left_;  // ViewXY.left. Units: pixels
  double top_;   // ViewXY.top. Units: pixels
  double hx_;
  double hy_;
  int32_t columns_;
  int32_t rows_;
};

// What every cross-section renderer reads once per picture, and the colour rules built on it.
struct LineTrace {
  Canvas& canvas;
  const SimulationState& state;
  const DisplaySettings& display;
  PauseKeeper& pause;
  MirroredCells cells;
  int32_t lineCount;
  int32_t arrowMode;
  uint32_t colour;    // the field's full colour
  double hx;          // half a cell. Units: pixels
  double hy;          // Units: pixels
  double pi;          // the stored Pi
  double scale;       // Units: pixels per metre
  double s;           // step. Units: pixels
  double zz;          // IntersectionZ − ZOffset. Units: metres
  double g;           // the wave's factor sin(kz·zz) at the cut with time dependency, else 1
  bool sNonNegative;  // S = sin(kz·(IntersectionZ − ZOffset)) ≥ 0

  bool ArrowsOnLine(int32_t k) const { return LineCarriesArrows(arrowMode, k, lineCount); }
  // One colour for the whole picture: the strength of the wave at the cut.
  uint32_t UniformColour() const { return ColorForIntensity(display, colour, display.ColorBackground, Abs(g)); }
  // The colour of a step whose field has the transverse components u, v and the longitudinal w.
  uint32_t StepColour(double u, double v, double w) const {
    return ColorForIntensity(display, colour, display.ColorBackground, TransverseIntensity(u, v, w, g));
  }
};

// The shared start of a cross-section renderer: nothing (draw nothing) when it cannot trace
// with minRows rows of cells or has no lines; cellRows rows of mirrored cells otherwise.
std::optional<LineTrace> StartTrace(const RenderContext& context, int32_t minRows, int32_t cellRows);

// Arrowheads out of the cell on its horizontal edges: up on the upper images, down on the lower.
inline void DrawOutwardVertical(const LineTrace& t, const CellImages& cell) {
  const double pi = t.pi;
  DrawFourArrowHeads(t.canvas, t.state, cell, pi * 0.5, pi * 0.5, pi * 1.5, pi * 1.5, t.colour);
}

}  // namespace kalvor::cross_section
