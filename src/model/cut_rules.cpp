#include "model/cut_rules.h"

#include <cstddef>

namespace kalvor {

namespace {

bool Between(int32_t v, int32_t low, int32_t high) {
  return low <= v && v <= high;
}

// Whether (x, y) lies in the columns of one view and the rows of another (or the same).
bool Inside(int32_t x, int32_t y, const PixelRect& columns, const PixelRect& rows) {
  return Between(x, columns.Left, columns.Right) && Between(y, rows.Top, rows.Bottom);
}

// A click at (x, y) within Columns × Rows sets Cut to its distance from the Origin view's
// left edge (AlongX) or top edge, in metres.
struct CutRule {
  double CutPositions::*Cut;
  PixelRect ViewLayout::*Columns;
  PixelRect ViewLayout::*Rows;
  bool AlongX;
  PixelRect ViewLayout::*Origin;
};

constexpr CutRule LeftButtonRules[] = {
    {&CutPositions::IntersectionZ, &ViewLayout::ViewYZ, &ViewLayout::ViewYZ, true, &ViewLayout::ViewYZ},
    // The top view lies below the side view with the same horizontal extent.
    {&CutPositions::IntersectionZ, &ViewLayout::ViewYZ, &ViewLayout::ViewXZ, true, &ViewLayout::ViewYZ},
    // So do the unrolled walls under it, while they are shown.
    {&CutPositions::IntersectionZ, &ViewLayout::ViewYZ, &ViewLayout::ViewWall, true, &ViewLayout::ViewYZ},
    {&CutPositions::IntersectionX, &ViewLayout::ViewXY, &ViewLayout::ViewXY, true, &ViewLayout::ViewXY},
};

constexpr CutRule RightButtonRules[] = {
    {&CutPositions::IntersectionY, &ViewLayout::ViewYZ, &ViewLayout::ViewYZ, false, &ViewLayout::ViewYZ},
    // The cross-section lies right of the side view with the same vertical extent.
    {&CutPositions::IntersectionY, &ViewLayout::ViewXY, &ViewLayout::ViewYZ, false, &ViewLayout::ViewXY},
    {&CutPositions::IntersectionX, &ViewLayout::ViewXZ, &ViewLayout::ViewXZ, false, &ViewLayout::ViewXZ},
};

// Applies every rule the click meets, in order; gives back how many it applied.
template <size_t N>
int32_t ApplyCutRules(SimulationState& state, int32_t x, int32_t y, const CutRule (&rules)[N]) {
  const ViewLayout& l = state.Layout;
  if (!l.Computed) return 0;
  int32_t changes = 0;
  for (const CutRule& rule : rules) {
    if (rule.Rows == &ViewLayout::ViewWall && state.Display.WallView == 0) continue;
    if (!Inside(x, y, l.*rule.Columns, l.*rule.Rows)) continue;
    const PixelRect& origin = l.*rule.Origin;
    const int64_t distance = rule.AlongX ? static_cast<int64_t>(x) - origin.Left : static_cast<int64_t>(y) - origin.Top;
    state.Cuts.*rule.Cut = static_cast<double>(distance) / l.Scale;
    ++changes;
  }
  return changes;
}

}  // namespace

int32_t MoveCutsByLeftButton(SimulationState& state, int32_t x, int32_t y) {
  return ApplyCutRules(state, x, y, LeftButtonRules);
}

int32_t MoveCutsByRightButton(SimulationState& state, int32_t x, int32_t y) {
  return ApplyCutRules(state, x, y, RightButtonRules);
}

void ClampCutsToGuide(SimulationState& state) {
  const GuideParams& g = state.Guide;
  CutPositions& cuts = state.Cuts;
  // Written as "not within" so that a cut that is not a number is replaced too.
  if (!(cuts.IntersectionX <= g.a)) cuts.IntersectionX = 0.75 * g.a;
  if (!(cuts.IntersectionY <= g.b)) cuts.IntersectionY = 0.75 * g.b;
  if (!(cuts.IntersectionZ <= g.c)) cuts.IntersectionZ = 0.75 * g.c;
}

}  // namespace kalvor
