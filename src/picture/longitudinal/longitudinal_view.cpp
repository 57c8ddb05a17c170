/*
 * Turns simulation state into the inputs the line renderers step through: the view geometry, the
 * wave's nodes, the mode cells and the signs at the cut. A renderer builds a ViewGeometry, passes
 * it to CanDraw, and only then asks for the frame and nodes, because both divide by values CanDraw
 * has checked. Nothing is kept between calls.
 */
#include "picture/longitudinal/longitudinal_view.h"

#include <cmath>

#include "model/field_functions.h"
#include "model/setting_limits.h"
#include "model/truncate.h"

namespace kalvor::longitudinal {

namespace {

int32_t ViewWidth(const SimulationState& state) {
  const PixelRect& yz = state.Layout.ViewYZ;
  return ClampToInt32(static_cast<int64_t>(yz.Right) - yz.Left);
}

// The two views swap roles: the index and extent that run across the guide in one belong to the
// cut in the other.
ViewGeometry ViewOf(const SimulationState& state, ViewKind kind, double halfCell) {
  const GuideParams& g = state.Guide;
  const bool side = kind == ViewKind::Side;
  ViewGeometry view;
  view.Kind = kind;
  view.Rect = side ? state.Layout.ViewYZ : state.Layout.ViewXZ;
  view.Width = ViewWidth(state);
  view.Scale = state.Layout.Scale;
  view.HalfCell = halfCell;
  view.Cells = side ? g.n : g.m;
  view.Extent = side ? g.b : g.a;
  view.CutIndex = side ? g.m : g.n;
  view.CutPosition = side ? state.Cuts.IntersectionX : state.Cuts.IntersectionY;
  view.CutExtent = side ? g.a : g.b;
  return view;
}

}  // namespace

ViewGeometry SideView(const SimulationState& state, double halfCellHeight) {
  return ViewOf(state, ViewKind::Side, halfCellHeight);
}

ViewGeometry TopView(const SimulationState& state, double halfCellWidth) {
  return ViewOf(state, ViewKind::Top, halfCellWidth);
}

bool CanDraw(const SimulationState& state, const ViewGeometry& view, double zOffset) {
  const double kz = state.Guide.kz;
  if (!std::isfinite(kz) || !(kz > 0)) return false;
  if (!std::isfinite(state.Derived.Pi / kz)) return false;
  // The pixel step is 1/Precision, so zero or a negative value would give no forward step.
  if (state.Display.Precision < 1) return false;
  if (!std::isfinite(view.Scale) || !(view.Scale > 0)) return false;
  return std::isfinite(view.HalfCell) && std::isfinite(state.Guide.c) && std::isfinite(zOffset);
}

// Leaves kz unchecked, so passing this test does not make NodePositions valid to call.
bool CanDrawStanding(const SimulationState& state, const ViewGeometry& view) {
  if (state.Display.Precision < 1) return false;
  if (!std::isfinite(view.Scale) || !(view.Scale > 0)) return false;
  return std::isfinite(view.HalfCell) && IsPositiveFinite(state.Guide.c);
}

void NodePositions(const SimulationState& state, double zOffset, std::vector<double>& nodes) {
  const double pi = state.Derived.Pi;
  const double kz = state.Guide.kz;
  const double spacing = pi / kz;
  // Nodes past c matter because lines mirrored back from them can still reach the view. With pi/kz
  // = 1, c = 3 and zOffset = 0 the nodes are 0 to 5.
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
  // Index 2 at 0.75 of the extent gives floor(1.5) = 1, odd, matching sin(1.5·pi) < 0.
  const int32_t cell = TruncToInt32(Floor(view.CutIndex * view.CutPosition / view.CutExtent));
  return cell % 2 == 0;
}

bool CosineCutNonNegative(const ViewGeometry& view) {
  const double twice = static_cast<double>(2 * static_cast<int64_t>(view.CutIndex));
  // Numbers the quadrants from 1, so the first and fourth leave 1 and 0. Index 2 at 0.875 of the
  // extent gives floor(3.5) + 1 = 4, remainder 0: non-negative, as is cos(1.75·pi).
  const int64_t quarter = static_cast<int64_t>(TruncToInt32(Floor(twice * view.CutPosition / view.CutExtent))) + 1;
  return quarter % 4 <= 1;
}

CellStack::CellStack(double top, double h, size_t count) : Top(count), Span(count) {
  for (size_t c = 0; c < count; ++c) {
    const int64_t j = static_cast<int64_t>(c) + 1;
    // With top = 100 and h = 10 the second cell gets Top 120 and Span 40; Rows at offset 3 then
    // yields 123 and 137, mirrored about 130.
    Top[c] = top + static_cast<double>(2 * (j - 1)) * h;
    Span[c] = static_cast<double>(2 * j) * h;
  }
}

Frame MakeFrame(const RenderContext& context, const ViewGeometry& view, bool te, bool sineCut) {
  const SimulationState& state = context.state;
  const DisplaySettings& display = state.Display;
  const double cutPhase = CutPhase(state, view);
  // Initialised by position, so the order must follow Frame's fields. Canvas, state and display
  // are held by reference and must outlive the frame. With Dependency 0 the factor is 1, yet the
  // sign still follows the cut.
  return Frame{context.canvas,
               state,
               display,
               state.Derived.Pi,
               state.Guide.kz,
               view.Scale,
               view.HalfCell,
               static_cast<double>(view.Rect.Top),
               static_cast<double>(view.Rect.Left),
               1.0 / display.Precision,
               te,
               te && context.pause.Pauses(),
               context.canvas.WantsEmptyLines(),
               display.Dependency != 0 ? (sineCut ? std::sin(cutPhase) : std::cos(cutPhase)) : 1.0,
               sineCut ? SineCutNonNegative(view) : CosineCutNonNegative(view)};
}

// Nodes outside the view are kept, so callers must test each copy's column. Index k means the same
// node in both vectors.
Nodes NodesInView(const SimulationState& state, double zOffset, double scale) {
  Nodes nodes;
  NodePositions(state, zOffset, nodes.Metres);
  nodes.Pixels.resize(nodes.Metres.size());
  for (size_t k = 0; k < nodes.Metres.size(); ++k) nodes.Pixels[k] = nodes.Metres[k] * scale;
  return nodes;
}

}  // namespace kalvor::longitudinal
