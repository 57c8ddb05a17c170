// H lines of a TM mode in the cross-section: closed curves around each cell's centre (level
// curves of sin(kx·x)·sin(ky·y)); one quarter is traced from the horizontal mid-line up to
// the vertical one and mirrored. TM pictures never pause.
#include <cmath>

#include "model/field_functions.h"
#include "picture/cross_section/tracing.h"
#include "picture/drawing.h"
#include "picture/renderers.h"

namespace kalvor {

using cross_section::CellImages;
using cross_section::SameTruth;

void RenderTmH_XY(const RenderContext& context) {
  const std::optional<cross_section::LineTrace> started = cross_section::StartTrace(context, 1, context.state.Guide.n);
  if (!started) return;
  const cross_section::LineTrace& t = *started;
  const SimulationState& state = t.state;
  const GuideParams& guide = state.Guide;
  const double hx = t.hx;
  const double hy = t.hy;
  const double pi = t.pi;
  const double scale = t.scale;
  const double s = t.s;
  const uint32_t colour = t.UniformColour();

  for (int32_t k = 1; k <= t.lineCount && !WorkStopped(); ++k) {
    const bool arrows = t.ArrowsOnLine(k);
    // Crosses the horizontal mid-line where sin(kx·x) = 1 − (2k − 1)/(2N).
    double x = std::asin(1 - static_cast<double>(2 * static_cast<int64_t>(k) - 1) /
                                 static_cast<double>(2 * static_cast<int64_t>(t.lineCount))) *
               (guide.a / (guide.m * pi));
    double py = hy;
    double ppx = -1.0;
    double ppy = hy;
    if (hy < 0) continue;
    bool first = true;
    do {
      const double y = py / scale;
      x = x - TmHx(state, x, y, -1.0) / TmEx(state, x, y, -1.0) / scale * s;
      double px = x * scale;
      if (px > hx || std::isnan(px)) {
        x = hx / scale;
        px = hx + 0.5;
      }
      if (ppx == -1.0) ppx = px;
      t.cells.DrawStep(t.canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
        if (!arrows || !first) return;
        // Opposite vertical directions left and right of the centre: the sense of circulation,
        // which alternates from cell to cell.
        const bool up = SameTruth(t.sNonNegative, cell.Even);
        DrawArrowHead(t.canvas, state, cell.LeftX, cell.TopY, up ? pi * 0.5 : pi * 1.5, t.colour);
        DrawArrowHead(t.canvas, state, cell.RightX, cell.BottomY, up ? pi * 1.5 : pi * 0.5, t.colour);
      });
      ppx = px;
      ppy = py;
      t.pause.CountStep();
      if (!(px < hx)) break;
      py = py - s;
      first = false;
    } while (py >= 0 && !WorkStopped());
  }
}

}  // namespace kalvor
