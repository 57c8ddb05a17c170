// E lines of a TM mode in the cross-section: they run from the cell walls to the cell's
// centre, traced from the top edge (first family) or the left edge (second family) of the
// cell's top-left quarter and mirrored. TM pictures never pause.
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

// Arrowheads along the line toward the centre, in the direction of the step. A step whose two
// ends coincide has no direction and gets none.
void DrawInwardArrowHeads(const LineTrace& t, const CellImages& cell, double ppx, double ppy, double px, double py) {
  const double theta = cross_section::StepAngle(ppx, ppy, px, py);
  if (std::isnan(theta)) return;
  const double pi = t.pi;
  cross_section::DrawFourArrowHeads(t.canvas, t.state, cell, theta, pi - theta, -theta, theta + pi, t.colour);
}

// Traced downward from the top edge of the cell (py = 0) to the vertical mid-line; x0 in metres.
void TraceFromTopEdge(const LineTrace& t, double x0, bool arrows) {
  const SimulationState& state = t.state;
  const double scale = t.scale;
  const int32_t arrowRow = ToPixel(t.hy * 0.3333333333333333);
  double x = x0;
  double ppx = x0 * scale;
  double ppy = 0;
  double py = 0;
  if (t.hy < 0) return;
  bool first = true;
  do {
    const double y = py / scale;
    const AxisFactor yFactor = t.YFactor(y);
    const FieldPoint field = t.InPlane(t.XFactor(x), yFactor);
    x = t.Forward(x, field(Component::TmEx), field(Component::TmEy));
    double px = x * scale;
    if (px > t.hx || std::isnan(px)) {
      px = t.hx;
      x = t.hx / scale;
    }
    const FieldPoint atCut = t.AtCut(t.XFactor(x), yFactor);
    const uint32_t colour = t.StepColour(atCut(Component::TmEx) / state.Derived.NormTmX,
                                         atCut(Component::TmEy) / state.Derived.NormTmY, atCut(Component::TmEz));
    const bool atArrowRow = ToPixel(py) == arrowRow;
    t.cells.DrawStep(t.canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
      if (!arrows) return;
      if (first && SameTruth(t.sNonNegative, cell.Even)) cross_section::DrawOutwardVertical(t, cell);
      if (atArrowRow && SameTruth(!t.sNonNegative, cell.Even)) DrawInwardArrowHeads(t, cell, ppx, ppy, px, py);
    });
    ppx = px;
    ppy = py;
    t.pause.CountStep();
    if (!(px < t.hx)) break;
    py = py + t.s;
    first = false;
  } while (py <= t.hy && !WorkStopped());
}

// Traced rightward from the left edge of the cell (px = 0) to the vertical mid-line; y0 in
// metres. Reaching the horizontal mid-line does not end the line.
void TraceFromLeftEdge(const LineTrace& t, double y0, bool arrows) {
  const SimulationState& state = t.state;
  const double scale = t.scale;
  const int32_t arrowColumn = ToPixel(t.hx * 0.3333333333333333);
  double y = y0;
  double ppx = 0;
  double ppy = y0 * scale;
  double px = 0;
  if (t.hx < 0) return;
  bool first = true;
  do {
    const double x = px / scale;
    const AxisFactor xFactor = t.XFactor(x);
    const FieldPoint field = t.InPlane(xFactor, t.YFactor(y));
    y = t.Forward(y, field(Component::TmEy), field(Component::TmEx));
    double py = y * scale;
    if (py > t.hy || std::isnan(py)) {
      y = t.hy / scale;
      py = t.hy + 0.5;
    }
    const FieldPoint atCut = t.AtCut(xFactor, t.YFactor(y));
    const uint32_t colour = t.StepColour(atCut(Component::TmEx), atCut(Component::TmEy), atCut(Component::TmEz));
    const bool atArrowColumn = ToPixel(px) == arrowColumn;
    t.cells.DrawStep(t.canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
      if (!arrows) return;
      if (first && SameTruth(t.sNonNegative, cell.Even)) {
        // Out of the cell on the vertical edges: right on the right-hand images, left on the
        // left-hand ones.
        DrawArrowHead(t.canvas, state, cell.RightX, cell.BottomY, 0, t.colour);
        DrawArrowHead(t.canvas, state, cell.RightX, cell.TopY, 0, t.colour);
        DrawArrowHead(t.canvas, state, cell.LeftX, cell.BottomY, t.pi, t.colour);
        DrawArrowHead(t.canvas, state, cell.LeftX, cell.TopY, t.pi, t.colour);
      }
      if (atArrowColumn && SameTruth(!t.sNonNegative, cell.Even)) DrawInwardArrowHeads(t, cell, ppx, ppy, px, py);
    });
    ppx = px;
    ppy = py;
    t.pause.CountStep();
    px = px + t.s;
    first = false;
  } while (px <= t.hx && !WorkStopped());
}

void DrawTmELines(const LineTrace& trace) {
  const cross_section::TwoFamilies families = trace.Families();

  int32_t ks = 0;
  for (int32_t k = 1; k <= trace.lineCount && !WorkStopped(); ++k) {
    const bool arrows = trace.ArrowsOnLine(k);
    if (ks == 0) {
      const double argument = families.FirstArgument(k);
      double x0 = std::acos(argument) * families.MetresPerRadianX();
      if (x0 > families.HalfCellX() || x0 < 0 || std::isnan(x0)) {
        ks = k;
      } else {
        // A start in the cell's corner has no field to follow (its first slope is 0/0): start
        // 0.4 pixel into the cell, so the line leaves the corner along the diagonal.
        if (argument == 1.0) x0 = 0.4 / trace.scale;
        TraceFromTopEdge(trace, x0, arrows);
        continue;
      }
    }
    const double y0 = std::acos(families.SecondArgument(k, ks)) * families.MetresPerRadianY();
    TraceFromLeftEdge(trace, y0, arrows);
  }
}

}  // namespace

void RenderTmE_XY_Below(const RenderContext& context) {
  const GuideParams& g = context.state.Guide;
  cross_section::TraceBelowCutoff(context, 1, g.m, g.n, true, BelowCutoffFactors(context.state).Longitudinal,
                                  DrawTmELines);
}

void RenderTmE_XY(const RenderContext& context) {
  cross_section::Trace(context, 1, context.state.Guide.m, context.state.Guide.n, DrawTmELines);
}

}  // namespace kalvor
