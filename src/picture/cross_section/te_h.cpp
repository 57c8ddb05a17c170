// H lines of a TE mode in the cross-section: they run between the cell corners and cross a
// mid-line of the cell's top-left quarter, so each is traced from that mid-line to the edge.
#include <cmath>

#include "model/field_functions.h"
#include "model/wave_phase.h"
#include "picture/cross_section/tracing.h"
#include "picture/drawing.h"
#include "picture/renderers.h"

namespace kalvor {

using cross_section::CellImages;
using cross_section::SameTruth;

namespace {

using cross_section::LineTrace;

// Traced upward from the horizontal mid-line (py = hy) to the top edge; x0 in metres. With
// m = 0 the cells are one column of full view width and the line stays at its x.
void TraceFromHorizontalMidLine(const LineTrace& t, double x0, bool arrows) {
  const SimulationState& state = t.state;
  const double scale = t.scale;
  const double pi = t.pi;
  const bool withoutX = state.Guide.m == 0;
  double x = x0;
  double ppx = x0 * scale;
  double ppy = t.hy;
  double py = t.hy;
  if (t.hy < 0) return;
  bool first = true;
  do {
    const double y = py / scale;
    const AxisFactor yFactor = t.YFactor(y);
    // With m = 0 TeHx vanishes everywhere and the line is straight; skipping the step keeps the
    // 0/0 slope at the top wall from throwing its last point to the side wall.
    if (!withoutX) {
      const FieldPoint field = t.InPlane(t.XFactor(x), yFactor);
      x = t.Back(x, field(Component::TeHx), field(Component::TeEx));
      if (first && (x < 0 || std::isnan(x) || x > t.hx / scale)) x = t.hx / scale;
      if (x < 0 || std::isnan(x)) x = 0;
    }
    const double px = x * scale;
    const FieldPoint atCut = t.AtCut(t.XFactor(x), yFactor);
    const uint32_t colour = t.StepColour(atCut(Component::TeHx) / state.Derived.NormTeX,
                                         atCut(Component::TeEx) / state.Derived.NormTeY, atCut(Component::TeHz));
    t.cells.DrawStep(t.canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
      if (!arrows || !first) return;
      if (withoutX) {
        // Hy does not depend on x: both lines of a row point the same way, down in row 1 when
        // S ≥ 0, and neighbouring rows opposite.
        const double angle = SameTruth(t.sNonNegative, cell.Even) ? pi * 1.5 : pi * 0.5;
        DrawArrowHead(t.canvas, state, cell.LeftX, cell.TopY, angle, t.colour);
        DrawArrowHead(t.canvas, state, cell.RightX, cell.TopY, angle, t.colour);
        return;
      }
      // The line and its left-right mirror cross the mid-line in opposite directions.
      cross_section::DrawOppositeVertical(t, cell.LeftX, cell.TopY, cell.RightX, cell.TopY,
                                          !SameTruth(t.sNonNegative, cell.Even));
    });
    ppx = px;
    ppy = py;
    t.pause.AfterStep();
    if (x == 0) break;
    py = py - t.s;
    first = false;
  } while (py >= 0 && !WorkStopped());
}

// Traced leftward from the vertical mid-line (px = hx) to the left edge; y0 in metres. With
// n = 0 the cells are one row of full view height and the line stays at its height.
void TraceFromVerticalMidLine(const LineTrace& t, double y0, bool arrows) {
  const SimulationState& state = t.state;
  const double scale = t.scale;
  const double pi = t.pi;
  const bool thirdFamily = state.Guide.n == 0;
  double y = y0;
  double ppx = t.hx;
  double ppy = y0 * scale;
  double px = t.hx;
  if (t.hx < 0) return;
  bool first = true;
  do {
    const double x = px / scale;
    const AxisFactor xFactor = t.XFactor(x);
    // With n = 0 TeEx vanishes everywhere and the line is straight; skipping the step keeps
    // the 0/0 slope at the side wall from throwing its last point to the top edge.
    if (!thirdFamily) {
      const FieldPoint field = t.InPlane(xFactor, t.YFactor(y));
      y = t.Back(y, field(Component::TeEx), field(Component::TeHx));
    }
    double py = y * scale;
    if (y < 0 || std::isnan(y)) {
      y = 0;
      py = -0.5;
    }
    const FieldPoint atCut = t.AtCut(xFactor, t.YFactor(y));
    const uint32_t colour = t.StepColour(atCut(Component::TeHx), atCut(Component::TeEx), atCut(Component::TeHz));
    t.cells.DrawStep(t.canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
      if (!arrows || !first) return;
      const bool leftOnLower = SameTruth(t.sNonNegative, cell.Even);
      if (thirdFamily) {
        // Hx does not depend on y: both halves of a column point the same way, right in
        // column 1 when S ≥ 0, and neighbouring columns opposite.
        const double angle = leftOnLower ? 0 : pi;
        DrawArrowHead(t.canvas, state, cell.RightX, cell.BottomY, angle, t.colour);
        DrawArrowHead(t.canvas, state, cell.RightX, cell.TopY, angle, t.colour);
      } else {
        // The line and its top-bottom mirror cross the mid-line in opposite directions.
        cross_section::DrawOppositeHorizontal(t, cell.RightX, cell.BottomY, cell.RightX, cell.TopY, leftOnLower);
      }
    });
    ppx = px;
    ppy = py;
    t.pause.AfterStep();
    px = px - t.s;
    first = false;
  } while (px >= 0 && !WorkStopped());
}

void DrawTeHLines(const LineTrace& trace) {
  const int32_t n = trace.state.Guide.n;
  const cross_section::TwoFamilies families = trace.Families();
  const double b = families.b;

  const double twoN = 2.0 * trace.lineCount;
  int32_t ks = 0;
  for (int32_t k = 1; k <= trace.lineCount && !WorkStopped(); ++k) {
    const bool arrows = trace.ArrowsOnLine(k);
    const double o = 2.0 * k - 1.0;
    if (n == 0) {
      TraceFromVerticalMidLine(trace, o * b * 0.5 / twoN, arrows);
      continue;
    }
    if (families.m == 0) {
      TraceFromHorizontalMidLine(trace, o * families.a * 0.5 / twoN, arrows);
      continue;
    }
    if (ks == 0) {
      // First family while sin(kx·x0) stays within its range on the horizontal mid-line.
      double x0 = std::asin(families.FirstArgument(k)) * families.MetresPerRadianX();
      if (x0 > families.HalfCellX() || x0 < 0 || std::isnan(x0)) {
        ks = k;
      } else {
        if (x0 > 0.999 * families.a / (2.0 * families.m)) x0 = x0 - 0.4 / trace.scale;
        TraceFromHorizontalMidLine(trace, x0, arrows);
        continue;
      }
    }
    double y0 = std::asin(families.SecondArgument(k, ks)) * families.MetresPerRadianY();
    if (y0 > 0.999 * b / (2.0 * n) || y0 < 0 || std::isnan(y0)) y0 = families.HalfCellY() - 0.4 / trace.scale;
    TraceFromVerticalMidLine(trace, y0, arrows);
  }
}

}  // namespace

void RenderTeH_XY_Below(const RenderContext& context) {
  const GuideParams& g = context.state.Guide;
  cross_section::TraceBelowCutoff(context, 0, g.m >= 1 ? g.m : 1, g.n >= 1 ? g.n : 1, true,
                                  BelowCutoffFactors(context.state).Longitudinal, DrawTeHLines);
}

void RenderTeH_XY(const RenderContext& context) {
  const GuideParams& g = context.state.Guide;
  // With n = 0 there is a single row of cells as high as the view, with m = 0 a single column
  // as wide as it.
  cross_section::Trace(context, 0, g.m >= 1 ? g.m : 1, g.n >= 1 ? g.n : 1, DrawTeHLines);
}

}  // namespace kalvor
