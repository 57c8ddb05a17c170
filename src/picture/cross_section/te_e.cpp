// E lines of a TE mode in the cross-section: level curves of cos(kx·x)·cos(ky·y), traced from
// the top edge of a cell to its left edge and mirrored into every cell.
#include <cmath>

#include "model/field_functions.h"
#include "model/wave_phase.h"
#include "picture/cross_section/tracing.h"
#include "picture/drawing.h"
#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor {

using cross_section::CellImages;
using cross_section::SameTruth;

namespace {

// With n = 0 the lines are straight and vertical over the full view height; only their x
// positions come from the trace.
void DrawVerticalLines(const cross_section::LineTrace& t, double px, uint32_t colour, bool arrows) {
  Canvas& canvas = t.canvas;
  const SimulationState& state = t.state;
  const double hx = t.hx;
  const PixelRect& view = state.Layout.ViewXY;
  const double left = view.Left;
  const double pi = t.pi;
  const Pen pen{PenStyle::Solid, 1, colour};
  const double columns = state.Guide.m;
  if (!ChargeStep(WorkKind::CrossSection, 2 * columns, 2 * columns * (static_cast<double>(view.Bottom) - view.Top))) {
    return;
  }
  const ScopedPen scoped(canvas, pen);
  for (int32_t j = 1; j <= state.Guide.m; ++j) {
    const double x0 = (2.0 * j - 2.0) * hx;
    const double x1 = 2.0 * j * hx;
    const int32_t xLeft = ToPixel(left + x0 + px);
    const int32_t xRight = ToPixel(left - px + x1);
    canvas.MoveTo(xLeft, view.Bottom);
    canvas.LineTo(xLeft, view.Top);
    canvas.MoveTo(xRight, view.Bottom);
    canvas.LineTo(xRight, view.Top);
    if (arrows) {
      // Ey follows sin(kx·x), which changes sign from one column to the next.
      const bool up = SameTruth(t.sNonNegative, j % 2 == 1);
      const int32_t y = up ? view.Top : view.Bottom;
      const double angle = up ? pi * 0.5 : pi * 1.5;
      DrawArrowHead(canvas, state, xLeft, y, angle, t.colour);
      DrawArrowHead(canvas, state, xRight, y, angle, t.colour);
    }
  }
}

// With m = 0 the mirror image of the n = 0 case: the lines are straight and horizontal across
// the full view width, two in every row of cells at the heights py and the row's mirror of it.
void DrawHorizontalLines(const cross_section::LineTrace& t, double py, uint32_t colour, bool arrows) {
  Canvas& canvas = t.canvas;
  const SimulationState& state = t.state;
  const double hy = t.hy;
  const PixelRect& view = state.Layout.ViewXY;
  const double top = view.Top;
  const double pi = t.pi;
  const Pen pen{PenStyle::Solid, 1, colour};
  const double rows = state.Guide.n;
  if (!ChargeStep(WorkKind::CrossSection, 2 * rows, 2 * rows * (static_cast<double>(view.Right) - view.Left))) {
    return;
  }
  const ScopedPen scoped(canvas, pen);
  for (int32_t i = 1; i <= state.Guide.n; ++i) {
    const double y0 = (2.0 * i - 2.0) * hy;
    const double y1 = 2.0 * i * hy;
    const int32_t yUpper = ToPixel(top + y0 + py);
    const int32_t yLower = ToPixel(top - py + y1);
    canvas.MoveTo(view.Left, yUpper);
    canvas.LineTo(view.Right, yUpper);
    canvas.MoveTo(view.Left, yLower);
    canvas.LineTo(view.Right, yLower);
    if (arrows) {
      // Ex follows sin(ky·y), which changes sign from one row to the next.
      const bool right = SameTruth(t.sNonNegative, i % 2 == 1);
      const int32_t x = right ? view.Right : view.Left;
      const double angle = right ? 0 : pi;
      DrawArrowHead(canvas, state, x, yUpper, angle, t.colour);
      DrawArrowHead(canvas, state, x, yLower, angle, t.colour);
    }
  }
}

// TE(0,n): every line keeps its height; the steps run across the half cell as the n = 0 case
// runs down it, so that the picture grows and pauses alike.
void DrawTeELinesWithoutX(const cross_section::LineTrace& t, uint32_t colour) {
  const SimulationState& state = t.state;
  for (int32_t k = 1; k <= t.lineCount && !WorkStopped(); ++k) {
    const bool arrows = t.ArrowsOnLine(k);
    // Start on the left edge where cos(ky·y) = 1 − (2k − 1)/(2N).
    const double y = std::acos(t.EdgeShare(k)) * (state.Guide.b / (state.Guide.n * t.pi));
    const double py = y * t.scale;
    if (t.hx < 0) continue;
    double px = 0;
    bool first = true;
    do {
      DrawHorizontalLines(t, py, colour, arrows && first);
      t.pause.AfterStep();
      px = px + t.s;
      first = false;
    } while (px <= t.hx && !WorkStopped());
  }
}

void DrawTeELines(const cross_section::LineTrace& t) {
  const SimulationState& state = t.state;
  const double scale = t.scale;
  // One intensity for the whole picture, from the phase of the absolute cut position.
  const uint32_t colour = t.UniformColour();
  if (state.Guide.m == 0) {
    DrawTeELinesWithoutX(t, colour);
    return;
  }

  for (int32_t k = 1; k <= t.lineCount && !WorkStopped(); ++k) {
    const bool arrows = t.ArrowsOnLine(k);
    // Start on the top edge where cos(kx·x) = 1 − (2k − 1)/(2N).
    double x = std::acos(t.EdgeShare(k)) * (state.Guide.a / (state.Guide.m * t.pi));
    double py = 0;
    double ppx = -1.0;
    double ppy = 0;
    if (t.hy < 0) continue;
    bool first = true;
    do {
      const double y = py / scale;
      const FieldPoint field = t.InPlane(x, y);
      x = t.Forward(x, field(Component::TeEx), field(Component::TeEy));
      double px = x * scale;
      if (x < 0 || std::isnan(x)) {
        x = 0;
        px = -0.5;
      }
      if (ppx == -1.0) ppx = px;
      const bool atLeftEdge = x == 0;
      if (state.Guide.n >= 1) {
        t.cells.DrawStep(t.canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
          if (!arrows) return;
          // Out of the cell: up and down on the horizontal edges, or left and right on the
          // vertical edges; which end depends on S and alternates from cell to cell.
          if (first && SameTruth(t.sNonNegative, cell.Even)) cross_section::DrawOutwardVertical(t, cell);
          if (atLeftEdge && SameTruth(!t.sNonNegative, cell.Even)) {
            cross_section::DrawFourArrowHeads(t.canvas, state, cell, t.pi, 0, t.pi, 0, t.colour);
          }
        });
      } else {
        DrawVerticalLines(t, px, colour, arrows && first);
      }
      ppx = px;
      ppy = py;
      t.pause.AfterStep();
      if (atLeftEdge) break;
      py = py + t.s;
      first = false;
    } while (py <= t.hy && !WorkStopped());
  }
}

}  // namespace

void RenderTeE_XY_Below(const RenderContext& context) {
  const GuideParams& g = context.state.Guide;
  cross_section::TraceBelowCutoff(context, 0, g.m >= 1 ? g.m : 1, g.n, false,
                                  BelowCutoffFactors(context.state).Transverse, DrawTeELines);
}

void RenderTeE_XY(const RenderContext& context) {
  const GuideParams& g = context.state.Guide;
  cross_section::Trace(context, 0, g.m >= 1 ? g.m : 1, g.n, DrawTeELines);
}

}  // namespace kalvor
