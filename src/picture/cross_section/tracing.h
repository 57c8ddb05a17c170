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

// Whether a renderer can trace at all: a step of at most one pixel (Precision ≥ 1), m and n at
// least minIndex (0 for TE, 1 for TM) but not both 0, and finite half-cells small enough that
// stepping through them always advances. halfCellWidth, halfCellHeight: pixels.
bool CanTrace(const SimulationState& state, double halfCellWidth, double halfCellHeight, int32_t minIndex);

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
  // halfCellWidth, halfCellHeight: pixels. columns is m and rows is n, or 1 for a single
  // column or row as wide or high as the view.
  MirroredCells(const SimulationState& state, double halfCellWidth, double halfCellHeight, int32_t columns,
                int32_t rows)
      : left_(state.Layout.ViewXY.Left),
        top_(state.Layout.ViewXY.Top),
        hx_(halfCellWidth),
        hy_(halfCellHeight),
        columns_(columns),
        rows_(rows) {}

  // Draws the step from (ppx, ppy) to (px, py) (pixels, cell-local) in every cell, columns
  // outer and rows inner: one pen in colour for the step, the four mirror images of the segment,
  // then arrows(const CellImages&) for the arrowheads of that cell.
  template <typename ArrowRule>
  void DrawStep(Canvas& canvas, uint32_t colour, double ppx, double ppy, double px, double py,
                ArrowRule&& arrows) const {
    // Segments are priced by length too: a steep stretch of a line jumps several pixels a step.
    const double images = 4.0 * columns_ * rows_;
    const double length = std::fabs(px - ppx) + std::fabs(py - ppy);
    if (!ChargeStep(WorkKind::CrossSection, images, std::isfinite(length) ? images * length : 0)) return;
    const Pen pen{PenStyle::Solid, 1, colour};
    const double leftMinusPrevious = left_ - ppx;
    const double leftMinusCurrent = left_ - px;
    const double topMinusPrevious = top_ - ppy;
    const double topMinusCurrent = top_ - py;
    // One pen for the whole step: arrowheads restore it after their own.
    const ScopedPen scoped(canvas, pen);
    const bool keepEmpty = canvas.WantsEmptyLines();
    int64_t drawn = 0;
    const auto segment = [&canvas, keepEmpty, &drawn](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
      if (x0 == x1 && y0 == y1) {
        if (!keepEmpty) return;
      } else {
        ++drawn;
      }
      canvas.MoveTo(x0, y0);
      canvas.LineTo(x1, y1);
    };
    for (int32_t j = 1; j <= columns_; ++j) {
      const MirroredPixels x = Mirror(left_, j, hx_, ppx, px, leftMinusPrevious, leftMinusCurrent);
      for (int32_t i = 1; i <= rows_; ++i) {
        const MirroredPixels y = Mirror(top_, i, hy_, ppy, py, topMinusPrevious, topMinusCurrent);
        segment(x.PreviousNear, y.PreviousNear, x.CurrentNear, y.CurrentNear);
        segment(x.PreviousFar, y.PreviousNear, x.CurrentFar, y.CurrentNear);
        segment(x.PreviousNear, y.PreviousFar, x.CurrentNear, y.CurrentFar);
        segment(x.PreviousFar, y.PreviousFar, x.CurrentFar, y.CurrentFar);
        arrows(CellImages{x.CurrentNear, x.CurrentFar, y.CurrentNear, y.CurrentFar, ((j ^ i) & 1) == 0});
      }
    }
    ChargeDrawnSegments(WorkKind::CrossSection, static_cast<double>(drawn),
                        std::fabs(px - ppx) > 1 || std::fabs(py - ppy) > 1);
  }

 private:
  // One coordinate of the previous and current point in cell number index (1-based) along an
  // axis from origin: near the cell's start (origin + (2·index − 2)·h + p) and mirrored from
  // its far end (origin − p + 2·index·h). Units: pixels
  struct MirroredPixels {
    int32_t PreviousNear, CurrentNear, PreviousFar, CurrentFar;
  };
  static MirroredPixels Mirror(double origin, int32_t index, double h, double previous, double current,
                               double originMinusPrevious, double originMinusCurrent) {
    const double start = origin + (2.0 * index - 2.0) * h;
    const double end = 2.0 * index * h;
    return {ToPixel(start + previous), ToPixel(start + current), ToPixel(originMinusPrevious + end),
            ToPixel(originMinusCurrent + end)};
  }

  double left_;  // ViewXY.left. Units: pixels
  double top_;   // ViewXY.top. Units: pixels
  double hx_;
  double hy_;
  int32_t columns_;
  int32_t rows_;
};

// The guide's cells seen by the lines that run from a cell's walls toward its middle in two
// families: the first leaves the top edge, the second the left edge (k ≥ ks, ks the first line
// of the second family). r = n·a/(m·b) + m·b/(n·a).
struct TwoFamilies {
  double a;
  double b;
  int32_t m;
  int32_t n;
  int32_t lineCount;
  double pi;
  double r = (n * a) / (m * b) + (m * b) / (n * a);

  // sin or cos of kx·x0 on the mid-line for line k of the first family.
  double FirstArgument(int32_t k) const {
    const double o = 2.0 * k - 1.0;
    return o * m * r * b / (2.0 * n * lineCount * a);
  }
  // sin or cos of ky·y0 for line k of the second family.
  double SecondArgument(int32_t k, int32_t ks) const {
    return (2.0 * (k - ks) + 1.0) * n * r * a / (2.0 * m * lineCount * b);
  }
  double MetresPerRadianX() const { return a / (m * pi); }  // 1/kx
  double MetresPerRadianY() const { return b / (n * pi); }  // 1/ky
  double HalfCellX() const { return a / (2.0 * m); }        // Units: metres
  double HalfCellY() const { return b / (2.0 * n); }        // Units: metres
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
  AxisFactor zAtCut;  // the z factors at zz

  // The field at (x, y) (metres) without its z factor, for the direction of a step.
  FieldPoint InPlane(double x, double y) const { return FieldPoint(state, x, y, -1.0); }
  // The same from the factors of x and y, where a step shares one of them with its colour.
  FieldPoint InPlane(const AxisFactor& x, const AxisFactor& y) const { return FieldPoint(state, x, y, AxisFactor{}); }
  // The field at (x, y) and the cut, for the colour of a step.
  FieldPoint AtCut(const AxisFactor& x, const AxisFactor& y) const { return FieldPoint(state, x, y, zAtCut); }
  AxisFactor XFactor(double x) const { return FieldPoint::XFactor(state, x); }
  AxisFactor YFactor(double y) const { return FieldPoint::YFactor(state, y); }

  bool ArrowsOnLine(int32_t k) const { return LineCarriesArrows(arrowMode, k, lineCount); }
  // One colour for the whole picture: the strength of the wave at the cut.
  uint32_t UniformColour() const { return ColorForIntensity(display, colour, display.ColorBackground, Abs(g)); }
  // The colour of a step whose field has the transverse components u, v and the longitudinal w.
  uint32_t StepColour(double u, double v, double w) const {
    return ColorForIntensity(display, colour, display.ColorBackground, TransverseIntensity(u, v, w, g));
  }
  // 1 − (2k − 1)/(2N): where line k of N meets the edge it starts from, as a value of the
  // field's cos or sin factor across x.
  double EdgeShare(int32_t k) const {
    return 1 - static_cast<double>(2 * static_cast<int64_t>(k) - 1) /
                   static_cast<double>(2 * static_cast<int64_t>(lineCount));
  }
  // One Euler step of coordinate c (metres) along the line, forward or back: c ± p/q/scale·s
  // for the field components p along and q across the stepped axis.
  double Forward(double c, double p, double q) const { return c + p / q / scale * s; }
  double Back(double c, double p, double q) const { return c - p / q / scale * s; }
  TwoFamilies Families() const {
    const GuideParams& guide = state.Guide;
    return TwoFamilies{guide.a, guide.b, guide.m, guide.n, lineCount, pi};
  }
};

// Two arrowheads pointing opposite ways along y (pi/2 up): at (x1, y1) up when firstUp, and
// at (x2, y2) the other way.
inline void DrawOppositeVertical(const LineTrace& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool firstUp) {
  DrawArrowHead(t.canvas, t.state, x1, y1, firstUp ? t.pi * 0.5 : t.pi * 1.5, t.colour);
  DrawArrowHead(t.canvas, t.state, x2, y2, firstUp ? t.pi * 1.5 : t.pi * 0.5, t.colour);
}

// The same along x: at (x1, y1) left when firstLeft, at (x2, y2) the other way.
inline void DrawOppositeHorizontal(const LineTrace& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool firstLeft) {
  DrawArrowHead(t.canvas, t.state, x1, y1, firstLeft ? t.pi : 0, t.colour);
  DrawArrowHead(t.canvas, t.state, x2, y2, firstLeft ? 0 : t.pi, t.colour);
}

// The shared start of a cross-section renderer: nothing (draw nothing) when it cannot trace
// with mode indices of at least minIndex or has no lines; mirrored cells in cellColumns
// columns and cellRows rows otherwise.
std::optional<LineTrace> StartTrace(const RenderContext& context, int32_t minIndex, int32_t cellColumns,
                                    int32_t cellRows);

// Runs draw(const LineTrace&) when StartTrace has something to trace.
template <typename Draw>
void Trace(const RenderContext& context, int32_t minIndex, int32_t cellColumns, int32_t cellRows, Draw&& draw) {
  if (const std::optional<LineTrace> started = StartTrace(context, minIndex, cellColumns, cellRows)) draw(*started);
}

// The field below cut-off at the cut: the lines of the mode as above, their sign and, with
// time dependency, their strength from timeFactor (cos φ or −sin φ) and the decay
// e^(−α·IntersectionZ) from the view's left edge. In the field with a z component its
// amplitude takes α for kz (the transverse and the z component then share the factor), so
// longitudinal says which field this is. A field that vanishes at this instant, or whose
// transverse part vanishes at cut-off itself (α = 0), draws nothing.
template <typename Draw>
void TraceBelowCutoff(const RenderContext& context, int32_t minIndex, int32_t cellColumns, int32_t cellRows,
                      bool longitudinal, double timeFactor, Draw&& draw) {
  const SimulationState& state = context.state;
  const double alpha = state.Derived.Alpha;
  if (timeFactor == 0 || !std::isfinite(timeFactor) || !std::isfinite(alpha)) return;
  if (longitudinal && !(alpha > 0)) return;
  SimulationState standing = state;
  standing.Guide.kz = longitudinal ? alpha : 1.0;
  const RenderContext inPlace{context.canvas,         standing, context.row,  context.halfCellWidth,
                              context.halfCellHeight, 0.0,      context.pause};
  std::optional<LineTrace> started = StartTrace(inPlace, minIndex, cellColumns, cellRows);
  if (!started) return;
  const double decay = std::exp(-alpha * state.Cuts.IntersectionZ);
  started->g = state.Display.Dependency != 0 ? timeFactor * decay : 1.0;
  started->sNonNegative = timeFactor >= 0;
  AxisFactor shape;
  shape.Sin = 1.0;
  shape.Cos = 1.0;
  shape.Out = false;
  started->zAtCut = shape;
  draw(*started);
}

// Arrowheads out of the cell on its horizontal edges: up on the upper images, down on the lower.
inline void DrawOutwardVertical(const LineTrace& t, const CellImages& cell) {
  const double pi = t.pi;
  DrawFourArrowHeads(t.canvas, t.state, cell, pi * 0.5, pi * 0.5, pi * 1.5, pi * 1.5, t.colour);
}

}  // namespace kalvor::cross_section
