#include "model/cut_rules.h"

namespace kalvor {

namespace {

bool Between(int32_t v, int32_t low, int32_t high) {
  return low <= v && v <= high;
}

// Pixel distance from a view's origin edge in metres; the difference is taken in 64 bits.
double Distance(int32_t v, int32_t origin, double scale) {
  return static_cast<double>(static_cast<int64_t>(v) - origin) / scale;
}

}  // namespace

int32_t MoveCutsByLeftButton(SimulationState& state, int32_t x, int32_t y) {
  const ViewLayout& l = state.Layout;
  if (!l.Computed) return 0;
  int32_t changes = 0;
  if (Between(x, l.ViewYZ.Left, l.ViewYZ.Right)) {
    if (Between(y, l.ViewYZ.Top, l.ViewYZ.Bottom)) {
      state.Cuts.IntersectionZ = Distance(x, l.ViewYZ.Left, l.Scale);
      ++changes;
    }
    // The top view lies below the side view with the same horizontal extent.
    if (Between(y, l.ViewXZ.Top, l.ViewXZ.Bottom)) {
      state.Cuts.IntersectionZ = Distance(x, l.ViewYZ.Left, l.Scale);
      ++changes;
    }
  }
  if (Between(x, l.ViewXY.Left, l.ViewXY.Right) && Between(y, l.ViewXY.Top, l.ViewXY.Bottom)) {
    state.Cuts.IntersectionX = Distance(x, l.ViewXY.Left, l.Scale);
    ++changes;
  }
  return changes;
}

int32_t MoveCutsByRightButton(SimulationState& state, int32_t x, int32_t y) {
  const ViewLayout& l = state.Layout;
  if (!l.Computed) return 0;
  int32_t changes = 0;
  if (Between(y, l.ViewYZ.Top, l.ViewYZ.Bottom)) {
    if (Between(x, l.ViewYZ.Left, l.ViewYZ.Right)) {
      state.Cuts.IntersectionY = Distance(y, l.ViewYZ.Top, l.Scale);
      ++changes;
    }
    // The cross-section lies right of the side view with the same vertical extent.
    if (Between(x, l.ViewXY.Left, l.ViewXY.Right)) {
      state.Cuts.IntersectionY = Distance(y, l.ViewXY.Top, l.Scale);
      ++changes;
    }
  }
  if (Between(y, l.ViewXZ.Top, l.ViewXZ.Bottom) && Between(x, l.ViewXZ.Left, l.ViewXZ.Right)) {
    state.Cuts.IntersectionX = Distance(y, l.ViewXZ.Top, l.Scale);
    ++changes;
  }
  return changes;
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
