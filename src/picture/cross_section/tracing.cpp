/*
 * Checks whether a picture can be traced and, if so, packs the values its lines share into one
 * LineTrace. StartTrace applies CanTrace before it asks for the line count, and an empty result
 * from either check means nothing is drawn. The LineTrace refers to the context's canvas, state
 * and pause keeper, so these must outlive it.
 */
#include "picture/cross_section/tracing.h"

#include <cmath>

#include "picture/drawing.h"

namespace kalvor::cross_section {

namespace {
// Beyond this many pixels a half-cell cannot be drawn, and a step of 1/Precision pixel would
// no longer advance a coordinate of that size for every Precision an int can hold.
constexpr double MaxHalfCell = 1048576.0;

bool UsableHalfCell(double h) {
  // Negative sizes pass here; the line tracers skip them with their own hx < 0 or hy < 0 tests.
  return std::isfinite(h) && h <= MaxHalfCell && h >= -MaxHalfCell;
}
}  // namespace

bool CanTrace(const SimulationState& state, double halfCellWidth, double halfCellHeight, int32_t minIndex) {
  const GuideParams& g = state.Guide;
  // Precision ≥ 1 also keeps the division 1.0 / Precision in StartTrace valid.
  return state.Display.Precision >= 1 && g.m >= minIndex && g.n >= minIndex && (g.m > 0 || g.n > 0) &&
         UsableHalfCell(halfCellWidth) && UsableHalfCell(halfCellHeight);
}

bool DirectionSignNonNegative(const SimulationState& state, double zOffset) {
  // A sine of exactly 0, as at zOffset itself, counts as non-negative.
  return std::sin(state.Guide.kz * (state.Cuts.IntersectionZ - zOffset)) >= 0;
}

bool LineCarriesArrows(int32_t arrowMode, int32_t k, int32_t lineCount) {
  if (arrowMode == 0) return true;
  if (arrowMode == 1) return k == lineCount / 2;
  return false;
}

void DrawFourArrowHeads(Canvas& canvas, const SimulationState& state, const CellImages& cell, double topLeft,
                        double topRight, double bottomLeft, double bottomRight, uint32_t colour) {
  DrawArrowHead(canvas, state, cell.LeftX, cell.TopY, topLeft, colour);
  DrawArrowHead(canvas, state, cell.RightX, cell.TopY, topRight, colour);
  DrawArrowHead(canvas, state, cell.LeftX, cell.BottomY, bottomLeft, colour);
  DrawArrowHead(canvas, state, cell.RightX, cell.BottomY, bottomRight, colour);
}

std::optional<LineTrace> StartTrace(const RenderContext& context, int32_t minIndex, int32_t cellColumns,
                                    int32_t cellRows) {
  const SimulationState& state = context.state;
  const double hx = context.halfCellWidth;
  const double hy = context.halfCellHeight;
  if (!CanTrace(state, hx, hy, minIndex)) return std::nullopt;
  const int32_t lineCount = context.LineCount();
  if (lineCount < 1) return std::nullopt;
  const DisplaySettings& display = state.Display;
  const double zz = state.Cuts.IntersectionZ - context.zOffset;
  // The initialisers are positional and must keep the member order of LineTrace.
  return LineTrace{context.canvas,
                   state,
                   display,
                   context.pause,
                   MirroredCells(state, hx, hy, cellColumns, cellRows),
                   lineCount,
                   context.ArrowMode(),
                   context.Colour(),
                   hx,
                   hy,
                   state.Derived.Pi,
                   state.Layout.Scale,
                   1.0 / display.Precision,
                   zz,
                   display.Dependency != 0 ? std::sin(zz * state.Guide.kz) : 1.0,
                   DirectionSignNonNegative(state, context.zOffset),
                   FieldPoint::ZFactor(state, zz)};
}

double StepAngle(double ppx, double ppy, double px, double py) {
  // A step from (0, 0) to (1, 1) gives −π/4, down to the right, as pixel y grows downward. A
  // vertical step divides by zero and still yields ±π/2.
  return -std::atan((ppy - py) / (ppx - px));
}

}  // namespace kalvor::cross_section
