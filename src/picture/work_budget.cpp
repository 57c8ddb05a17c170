#include "picture/work_budget.h"

#include <cmath>
#include <limits>

namespace kalvor {

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

// Steps of a trace over `extent` pixels at Precision calculations per pixel, plus the first.
double Steps(double extentPixels, int32_t precision) {
  if (!(extentPixels >= 0)) return 1;  // a negative extent skips the line
  return std::floor(extentPixels * precision) + 2;
}

// Number of node positions from zOffset up to c + 2·Pi/kz in steps of Pi/kz.
double Nodes(const SimulationState& s, double zOffset) {
  const double spacing = s.Derived.Pi / s.Guide.kz;
  const double count = (s.Guide.c + 2 * spacing - zOffset) / spacing;
  if (!std::isfinite(count)) return Infinite;
  return std::floor(count) + 2;
}

// Cells across a longitudinal view: at least one copy of a line is drawn (TE(m,0) side view).
double CellsAcross(int32_t p) {
  return p >= 1 ? static_cast<double>(p) : 1.0;
}

enum class Kind { CrossSection, Straight, Traced };

struct RendererShape {
  Renderer renderer;
  Kind kind;
  bool sideView;  // side view (across: y, n); top view (across: x, m)
  int32_t DisplaySettings::*lineCount;
};

const RendererShape Shapes[] = {
    {RenderTeE_XY, Kind::CrossSection, false, &DisplaySettings::LineNumberExy},
    {RenderTeH_XY, Kind::CrossSection, false, &DisplaySettings::LineNumberHxy},
    {RenderTmE_XY, Kind::CrossSection, false, &DisplaySettings::LineNumberExy},
    {RenderTmH_XY, Kind::CrossSection, false, &DisplaySettings::LineNumberHxy},
    {RenderTeE_YZ, Kind::Straight, true, &DisplaySettings::LineNumberEyz},
    {RenderTmH_YZ, Kind::Straight, true, &DisplaySettings::LineNumberHyz},
    {RenderTeE_XZ, Kind::Straight, false, &DisplaySettings::LineNumberExz},
    {RenderTmH_XZ, Kind::Straight, false, &DisplaySettings::LineNumberHxz},
    {RenderTeH_YZ, Kind::Traced, true, &DisplaySettings::LineNumberHyz},
    {RenderTmE_YZ, Kind::Traced, true, &DisplaySettings::LineNumberEyz},
    {RenderTeH_XZ, Kind::Traced, false, &DisplaySettings::LineNumberHxz},
    {RenderTmE_XZ, Kind::Traced, false, &DisplaySettings::LineNumberExz},
};

}  // namespace

double EstimateRendererWork(const SimulationState& state, Renderer renderer, double halfCellWidth,
                            double halfCellHeight, double zOffset) {
  const RendererShape* shape = nullptr;
  for (const RendererShape& candidate : Shapes) {
    if (candidate.renderer == renderer) shape = &candidate;
  }
  if (shape == nullptr) return Infinite;
  const double lines = state.Display.*(shape->lineCount);
  if (lines < 1) return 0;
  const int32_t precision = state.Display.Precision;
  if (precision < 1) return Infinite;
  const GuideParams& g = state.Guide;

  // Per step: one calculation, then the segments of every copy, with room for arrowheads.
  switch (shape->kind) {
    case Kind::CrossSection: {
      const double steps = Steps(std::fmax(halfCellWidth, halfCellHeight), precision);
      const double cells = static_cast<double>(g.m) * (g.n >= 1 ? g.n : 1);
      // Four mirrored segments per cell, and up to four arrowheads of two strokes each.
      return lines * steps * (1 + cells * (4 + 4 * 2));
    }
    case Kind::Straight: {
      const double h = shape->sideView ? halfCellHeight : halfCellWidth;
      const double p = CellsAcross(shape->sideView ? g.n : g.m);
      const double steps = Steps(h + 1, precision);
      // Two segments per cell and copy, and up to two arrowheads of two strokes each.
      return lines * steps * (1 + Nodes(state, zOffset) * 2 * (1 + p * (2 + 2 * 2)));
    }
    case Kind::Traced: {
      const double p = CellsAcross(shape->sideView ? g.n : g.m);
      const double halfWave = state.Derived.Pi / g.kz * state.Layout.Scale;
      const double steps = Steps(halfWave + 0.5, precision);
      return lines * steps * (1 + Nodes(state, zOffset) * 2 * (1 + p * (2 + 2 * 2)));
    }
  }
  return Infinite;
}

}  // namespace kalvor
