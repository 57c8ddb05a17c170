// H lines of a TM mode in the cross-section: closed curves around each cell's centre (level
// curves of sin(kx·x)·sin(ky·y)); one quarter is traced from the horizontal mid-line up to
// the vertical one and mirrored. TM pictures never pause.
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

void DrawTmHLines(const cross_section::LineTrace& t) {
  const SimulationState& state = t.state;
  const double hx = t.hx;
  const double scale = t.scale;
  const uint32_t colour = t.UniformColour();

  for (int32_t k = 1; k <= t.lineCount && !WorkStopped(); ++k) {
    const bool arrows = t.ArrowsOnLine(k);
    // Crosses the horizontal mid-line where sin(kx·x) = 1 − (2k − 1)/(2N).
    double x = std::asin(t.EdgeShare(k)) * (state.Guide.a / (state.Guide.m * t.pi));
    double py = t.hy;
    double ppx = -1.0;
    double ppy = t.hy;
    if (t.hy < 0) continue;
    bool first = true;
    do {
      const double y = py / scale;
      const FieldPoint field = t.InPlane(x, y);
      x = t.Back(x, field(Component::TmHx), field(Component::TmEx));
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
        cross_section::DrawOppositeVertical(t, cell.LeftX, cell.TopY, cell.RightX, cell.BottomY,
                                            SameTruth(t.sNonNegative, cell.Even));
      });
      ppx = px;
      ppy = py;
      t.pause.CountStep();
      if (!(px < hx)) break;
      py = py - t.s;
      first = false;
    } while (py >= 0 && !WorkStopped());
  }
}

}  // namespace

void RenderTmH_XY_Below(const RenderContext& context) {
  const GuideParams& g = context.state.Guide;
  cross_section::TraceBelowCutoff(context, 1, g.m, g.n, false, BelowCutoffFactors(context.state).Transverse,
                                  DrawTmHLines);
}

void RenderTmH_XY(const RenderContext& context) {
  cross_section::Trace(context, 1, context.state.Guide.m, context.state.Guide.n, DrawTmHLines);
}

}  // namespace kalvor
