// The mouse rules that move the cuts, and the clamp after an accepted guide data dialog.
#include "model/cut_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/simulation_state.h"

namespace kalvor {
namespace {

// Side view 10…110 × 20…80, cross-section 130…190 × 20…80, top view 10…110 × 100…160; 1000
// pixels per metre, so a cut in metres reads as thousandths of the pixel distance.
SimulationState PlacedState() {
  SimulationState s = MakeDefaultState();
  s.Layout.Scale = 1000.0;
  s.Layout.ViewYZ = {10, 20, 110, 80};
  s.Layout.ViewXY = {130, 20, 190, 80};
  s.Layout.ViewXZ = {10, 100, 110, 160};
  s.Layout.Computed = true;
  s.Cuts = {0.5, 0.5, 0.5};
  return s;
}

enum class Button { Left, Right, Middle };

struct Click {
  const char* name;
  Button button;
  int32_t x, y;
  int32_t changes;
  double cutX, cutY, cutZ;
};

TEST(CutRules, ClicksMoveTheCutsOfTheViewHit) {
  const Click cases[] = {
      // Left: z in the side and top views, x in the cross-section; edges count as inside.
      {"left side view", Button::Left, 60, 50, 1, 0.5, 0.5, 0.05},
      {"left side view left edge", Button::Left, 10, 20, 1, 0.5, 0.5, 0.0},
      {"left side view right edge", Button::Left, 110, 80, 1, 0.5, 0.5, 0.1},
      {"left top view moves z too", Button::Left, 35, 160, 1, 0.5, 0.5, 0.025},
      {"left cross-section", Button::Left, 190, 20, 1, 0.06, 0.5, 0.5},
      {"left beside side view", Button::Left, 111, 50, 0, 0.5, 0.5, 0.5},
      {"left gap between views", Button::Left, 60, 90, 0, 0.5, 0.5, 0.5},
      {"left caption band", Button::Left, 60, 19, 0, 0.5, 0.5, 0.5},
      {"left below cross-section", Button::Left, 150, 81, 0, 0.5, 0.5, 0.5},
      // Right: y in the side view and cross-section, x in the top view from its top edge.
      {"right side view", Button::Right, 60, 50, 1, 0.5, 0.03, 0.5},
      {"right cross-section bottom edge", Button::Right, 130, 80, 1, 0.5, 0.06, 0.5},
      {"right top view", Button::Right, 110, 135, 1, 0.035, 0.5, 0.5},
      {"right top view top edge", Button::Right, 10, 100, 1, 0.0, 0.5, 0.5},
      {"right gap between side and cross", Button::Right, 120, 50, 0, 0.5, 0.5, 0.5},
      {"right right of top view", Button::Right, 150, 120, 0, 0.5, 0.5, 0.5},
      {"middle button", Button::Middle, 60, 50, 0, 0.5, 0.5, 0.5},
  };
  for (const Click& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = PlacedState();
    int32_t changed = 0;
    if (c.button == Button::Left) changed = MoveCutsByLeftButton(s, c.x, c.y);
    if (c.button == Button::Right) changed = MoveCutsByRightButton(s, c.x, c.y);
    EXPECT_EQ(changed, c.changes);
    EXPECT_EQ(s.Cuts.IntersectionX, c.cutX);
    EXPECT_EQ(s.Cuts.IntersectionY, c.cutY);
    EXPECT_EQ(s.Cuts.IntersectionZ, c.cutZ);
  }
}

// Where the side and top views touch, one click passes both tests of a rule.
TEST(CutRules, OneClickCanChangeACutTwice) {
  SimulationState s = PlacedState();
  s.Layout.ViewXZ = {10, 80, 110, 140};
  EXPECT_EQ(MoveCutsByLeftButton(s, 30, 80), 2);
  EXPECT_EQ(s.Cuts.IntersectionZ, 0.02);
  // Right click on the shared edge: y from the side view, then x from the top view.
  EXPECT_EQ(MoveCutsByRightButton(s, 30, 80), 2);
  EXPECT_EQ(s.Cuts.IntersectionY, 0.06);
  EXPECT_EQ(s.Cuts.IntersectionX, 0.0);
  // A layout of zeros, as before any pass, would be hit three times at the corner.
  s.Layout = ViewLayout{};
  s.Layout.Computed = true;
  s.Layout.Scale = 1.0;
  EXPECT_EQ(MoveCutsByLeftButton(s, 0, 0), 3);
}

TEST(CutRules, ClicksInTheUnrolledWallsMoveTheZCutOnlyWhileTheyAreShown) {
  SimulationState s = PlacedState();
  s.Layout.ViewWall = {10, 180, 110, 300};
  s.Display.WallView = 1;
  EXPECT_EQ(MoveCutsByLeftButton(s, 60, 250), 1);
  EXPECT_DOUBLE_EQ(s.Cuts.IntersectionZ, 0.05);
  EXPECT_EQ(MoveCutsByRightButton(s, 60, 250), 0);  // no cut across the walls
  // Off, its rectangle is empty (0, 0, 0, 0): a click in the top row of the window above the
  // side view moves nothing, as before.
  s.Display.WallView = 0;
  s.Layout.ViewWall = {};
  s.Cuts.IntersectionZ = 0.5;
  EXPECT_EQ(MoveCutsByLeftButton(s, 60, 0), 0);
  EXPECT_EQ(MoveCutsByLeftButton(s, 60, 250), 0);
  EXPECT_EQ(s.Cuts.IntersectionZ, 0.5);
}

TEST(CutRules, ClicksBeforeTheFirstPassChangeNothing) {
  SimulationState s = MakeDefaultState();
  ASSERT_FALSE(s.Layout.Computed);
  EXPECT_EQ(MoveCutsByLeftButton(s, 0, 0), 0);
  EXPECT_EQ(MoveCutsByRightButton(s, 0, 0), 0);
  EXPECT_EQ(s.Cuts.IntersectionX, -1.0);
  EXPECT_EQ(s.Cuts.IntersectionY, -1.0);
  EXPECT_EQ(s.Cuts.IntersectionZ, -1.0);
}

TEST(CutRules, ClampMovesCutsBeyondTheGuideOrNotANumber) {
  SimulationState s = MakeDefaultState();  // a 0.015, b 0.01, c 0.015
  s.Cuts = {0.02, 0.01, -1.0};             // beyond, equal, unplaced
  ClampCutsToGuide(s);
  EXPECT_EQ(s.Cuts.IntersectionX, 0.75 * 0.015);
  EXPECT_EQ(s.Cuts.IntersectionY, 0.01);
  EXPECT_EQ(s.Cuts.IntersectionZ, -1.0);
  s.Cuts = {0.0, std::numeric_limits<double>::quiet_NaN(), 0.0150001};
  ClampCutsToGuide(s);
  EXPECT_EQ(s.Cuts.IntersectionX, 0.0);
  EXPECT_EQ(s.Cuts.IntersectionY, 0.75 * 0.01);
  EXPECT_EQ(s.Cuts.IntersectionZ, 0.75 * 0.015);
}

}  // namespace
}  // namespace kalvor
