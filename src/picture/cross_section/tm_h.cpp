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
  Canvas& canvas = context.canvas;
  const SimulationState& state = context.state;
  const double halfCellWidth = context.halfCellWidth;
  const double halfCellHeight = context.halfCellHeight;
  const double zOffset = context.zOffset;
  if (!cross_section::CanTrace(state, halfCellWidth, halfCellHeight, 1)) return;
  const DisplaySettings& display = state.Display;
  const GuideParams& guide = state.Guide;
  const int32_t lineCount = context.LineCount();
  if (lineCount < 1) return;

  const double hx = halfCellWidth;
  const double hy = halfCellHeight;
  const double pi = state.Derived.Pi;
  const double scale = state.Layout.Scale;
  const double s = 1.0 / display.Precision;
  const double zz = state.Cuts.IntersectionZ - zOffset;
  const bool sNonNegative = cross_section::DirectionSignNonNegative(state, zOffset);
  const double intensity = display.Dependency != 0 ? Abs(std::sin(zz * guide.kz)) : 1.0;
  const uint32_t fieldColour = context.Colour();
  const uint32_t colour = ColorForIntensity(display, fieldColour, display.ColorBackground, intensity);
  const cross_section::MirroredCells cells(state, hx, hy, guide.n);

  for (int32_t k = 1; k <= lineCount && !WorkStopped(); ++k) {
    const bool arrows = cross_section::LineCarriesArrows(context.ArrowMode(), k, lineCount);
    // Crosses the horizontal mid-line where sin(kx·x) = 1 − (2k − 1)/(2N).
    double x = std::asin(1 - static_cast<double>(2 * static_cast<int64_t>(k) - 1) /
                                 static_cast<double>(2 * static_cast<int64_t>(lineCount))) *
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
      cells.DrawStep(canvas, colour, ppx, ppy, px, py, [&](const CellImages& cell) {
        if (!arrows || !first) return;
        // Opposite vertical directions left and right of the centre: the sense of circulation,
        // which alternates from cell to cell.
        const bool up = SameTruth(sNonNegative, cell.Even);
        DrawArrowHead(canvas, state, cell.LeftX, cell.TopY, up ? pi * 0.5 : pi * 1.5, fieldColour);
        DrawArrowHead(canvas, state, cell.RightX, cell.BottomY, up ? pi * 1.5 : pi * 0.5, fieldColour);
      });
      ppx = px;
      ppy = py;
      context.pause.CountStep();
      if (!(px < hx)) break;
      py = py - s;
      first = false;
    } while (py >= 0 && !WorkStopped());
  }
}

}  // namespace kalvor
