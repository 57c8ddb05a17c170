#include "picture/longitudinal/longitudinal_view.h"

#include <cmath>

#include "model/field_functions.h"
#include "model/truncate.h"

namespace kalvor::longitudinal {

namespace {

int32_t ViewWidth(const SimulationState& state) {
  const PixelRect& yz = state.Layout.ViewYZ;
  return ClampToInt32(static_cast<int64_t>(yz.Right) - yz.Left);
}

}  // namespace

ViewGeometry SideView(const SimulationState& state, double halfCellHeight) {
  const GuideParams& g = state.Guide;
  ViewGeometry view;
  view.Kind = ViewKind::Side;
  view.Rect = state.Layout.ViewYZ;
  view.Width = ViewWidth(state);
  view.Scale = state.Layout.Scale;
  view.HalfCell = halfCellHeight;
  view.Cells = g.n;
  view.Extent = g.b;
  view.CutIndex = g.m;
  view.CutPosition = state.Cuts.IntersectionX;
  view.CutExtent = g.a;
  return view;
}

ViewGeometry TopView(const SimulationState& state, double halfCellWidth) {
  const GuideParams& g = state.Guide;
  ViewGeometry view;
  view.Kind = ViewKind::Top;
  view.Rect = state.Layout.ViewXZ;
  view.Width = ViewWidth(state);
  view.Scale = state.Layout.Scale;
  view.HalfCell = halfCellWidth;
  view.Cells = g.m;
  view.Extent = g.a;
  view.CutIndex = g.n;
  view.CutPosition = state.Cuts.IntersectionY;
  view.CutExtent = g.b;
  return view;
}

bool CanDraw(const SimulationState& state, const ViewGeometry& view, double zOffset) {
  const double kz = state.Guide.kz;
  if (!std::isfinite(kz) || !(kz > 0)) return false;
  if (!std::isfinite(state.Derived.Pi / kz)) return false;
  if (state.Display.Precision < 1) return false;
  if (!std::isfinite(view.Scale) || !(view.Scale > 0)) return false;
  return std::isfinite(view.HalfCell) && std::isfinite(state.Guide.c) && std::isfinite(zOffset);
}

void NodePositions(const SimulationState& state, double zOffset, std::vector<double>& nodes) {
  const double pi = state.Derived.Pi;
  const double kz = state.Guide.kz;
  const double spacing = pi / kz;
  const double last = state.Guide.c + 2 * pi / kz;
  nodes.clear();
  for (double z = zOffset; z <= last;) {
    nodes.push_back(z);
    const double next = z + spacing;
    if (!(next > z)) break;
    z = next;
  }
}

double CutPhase(const SimulationState& state, const ViewGeometry& view) {
  return view.CutIndex * state.Derived.Pi * view.CutPosition / view.CutExtent;
}

bool SineCutNonNegative(const ViewGeometry& view) {
  const int32_t cell = TruncToInt32(Floor(view.CutIndex * view.CutPosition / view.CutExtent));
  return cell % 2 == 0;
}

bool CosineCutNonNegative(const ViewGeometry& view) {
  const double twice = static_cast<double>(2 * static_cast<int64_t>(view.CutIndex));
  const int64_t quarter = static_cast<int64_t>(TruncToInt32(Floor(twice * view.CutPosition / view.CutExtent))) + 1;
  return quarter % 4 <= 1;
}

}  // namespace kalvor::longitudinal
