// H and E lines of TM modes in the cross-section, read from the display list.
#include <gtest/gtest.h>

#include <cmath>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

// One pixel of slack on each axis, so a diagonal neighbour still counts as the same point;
// separately drawn quarters may round a shared end to adjacent pixels.
bool Near(Point a, Point b) {
  return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1;
}

TEST(RenderTmH_XY, TM11DrawsSevenNestedClosedCurvesAroundTheCentre) {
  const SimulationState state = Prepared(ModeState(1, 1, 1));
  const PixelRect v = state.Layout.ViewXY;
  const double centreX = v.Left + HalfCellWidth(state);
  const std::vector<ListLine> segments = Segments(RenderTmH_XY, state);
  // Slots 0 … 3: top-left, top-right, bottom-left, bottom-right quarter of each line.
  std::vector<std::vector<Curve>> quarters;
  for (size_t slot = 0; slot < 4; ++slot) quarters.push_back(SlotCurves(segments, 4, slot));
  for (const auto& q : quarters) ASSERT_EQ(q.size(), 7u);
  // Starting from zero makes the innermost line prove a positive radius too, so it cannot collapse
  // onto the centre.
  double previousRadius = 0;
  for (size_t k = 0; k < 7; ++k) {
    const Curve& topLeft = quarters[0][k];
    const Curve& topRight = quarters[1][k];
    const Curve& bottomLeft = quarters[2][k];
    const Curve& bottomRight = quarters[3][k];
    // The four quarters join: on the horizontal mid-line left and right, on the vertical
    // mid-line above and below.
    EXPECT_TRUE(Near(topLeft.Points.front(), bottomLeft.Points.front())) << k;
    EXPECT_TRUE(Near(topRight.Points.front(), bottomRight.Points.front())) << k;
    EXPECT_TRUE(Near(topLeft.Points.back(), topRight.Points.back())) << k;
    EXPECT_TRUE(Near(bottomLeft.Points.back(), bottomRight.Points.back())) << k;
    // Line k crosses the horizontal mid-line where sin(Pi·x/a) = 1 − (2k − 1)/14; the
    // innermost is line 1.
    const double x = std::asin(1 - (2.0 * k + 1) / 14) * state.Guide.a / state.Derived.Pi * state.Layout.Scale;
    EXPECT_NEAR(topLeft.Points.front().X, v.Left + x, 1.0) << k;
    const double radius = centreX - topLeft.Points.front().X;
    EXPECT_GT(radius, previousRadius) << k;
    previousRadius = radius;
  }
}

TEST(RenderTmH_XY, ArrowHeadsOnTheHorizontalMidLineShowTheSenseOfCirculation) {
  const SimulationState base = Prepared(ModeState(1, 1, 1));
  const int32_t midY = ToPixel(base.Layout.ViewXY.Top + HalfCellHeight(base));
  const double centreX = base.Layout.ViewXY.Left + HalfCellWidth(base);
  for (const bool moved : {false, true}) {
    const std::vector<ArrowHead> heads =
        ArrowHeads(RenderTmH_XY, WithZCutMovedBy(base, moved ? HalfGuideWavelength(base) : 0.0));
    // Seven closed lines, each marked at both of its crossings of the mid-line.
    ASSERT_EQ(heads.size(), 14u);
    for (const ArrowHead& h : heads) {
      EXPECT_EQ(h.Y, midY);
      // Up on the left and down on the right is clockwise on the screen; != acts as an exclusive
      // or, swapping both sides for the moved cut.
      const bool up = (h.X < centreX) != moved;
      EXPECT_EQ(Classify(h), up ? Pointing::Up : Pointing::Down) << h.X;
    }
  }
}

TEST(RenderTmE_XY, TM11LinesOneToThreeStartOnTheTopEdgeAndFourAndFiveOnTheLeftEdge) {
  const SimulationState state = Prepared(ModeState(1, 1, 1));
  const PixelRect v = state.Layout.ViewXY;
  const double scale = state.Layout.Scale;
  const double pi = state.Derived.Pi;
  const std::vector<Curve> lines = SlotCurves(Segments(RenderTmE_XY, state), 4, 0);
  ASSERT_EQ(lines.size(), 5u);
  const double first = 1 + (0.01 / 0.015) * (0.01 / 0.015);
  for (int32_t k = 1; k <= 3; ++k) {
    const Point start = lines[k - 1].Points.front();
    EXPECT_EQ(start.Y, v.Top) << k;
    EXPECT_NEAR(start.X, v.Left + std::acos((2 * k - 1) / 10.0 * first) * state.Guide.a / pi * scale, 1.0) << k;
    // Traced to the centre's vertical mid-line.
    EXPECT_EQ(lines[k - 1].Points.back().X, ToPixel(v.Left + HalfCellWidth(state))) << k;
  }
  for (int32_t k = 4; k <= 5; ++k) {
    const Point start = lines[k - 1].Points.front();
    EXPECT_EQ(start.X, v.Left) << k;
    EXPECT_NEAR(start.Y, v.Top + std::acos((2 * (k - 4) + 1) / 10.0 * 3.25) * state.Guide.b / pi * scale, 1.0) << k;
  }
}

TEST(RenderTmE_XY, ArrowHeadsPointOutAtTheWallsOrInwardAtAThirdOfTheWay) {
  const SimulationState base = Prepared(ModeState(1, 1, 1));
  const PixelRect v = base.Layout.ViewXY;
  const double hx = HalfCellWidth(base);
  const double hy = HalfCellHeight(base);

  const std::vector<ArrowHead> out = ArrowHeads(RenderTmE_XY, base);
  ASSERT_EQ(out.size(), 20u);
  int32_t up = 0, down = 0, left = 0, right = 0;
  for (const ArrowHead& h : out) {
    const Pointing p = Classify(h);
    up += h.Y == v.Top && p == Pointing::Up;
    down += h.Y == v.Bottom && p == Pointing::Down;
    left += h.X == v.Left && p == Pointing::Left;
    right += h.X == v.Right && p == Pointing::Right;
  }
  EXPECT_EQ(up, 6);
  EXPECT_EQ(down, 6);
  EXPECT_EQ(left, 4);
  EXPECT_EQ(right, 4);

  const std::vector<ArrowHead> in = ArrowHeads(RenderTmE_XY, WithZCutMovedBy(base, HalfGuideWavelength(base)));
  ASSERT_FALSE(in.empty());
  const double cx = v.Left + hx;
  const double cy = v.Top + hy;
  for (const ArrowHead& h : in) {
    // Distance to the nearer of the two edges, so one check serves the mirrored quarters. A head
    // passes if it lies a third of the half cell in from either pair of edges.
    const double fromHorizontalEdge = std::min<double>(h.Y - v.Top, v.Top + 2 * hy - h.Y);
    const double fromVerticalEdge = std::min<double>(h.X - v.Left, v.Left + 2 * hx - h.X);
    EXPECT_TRUE(std::abs(fromHorizontalEdge - hy / 3) <= 1.5 || std::abs(fromVerticalEdge - hx / 3) <= 1.5)
        << h.X << "," << h.Y;
    // A positive dot product with the vector to the centre means the head points inward, within
    // 90° of it; the exact angle is left free.
    EXPECT_GT(h.Dx * (cx - h.X) + h.Dy * (cy - h.Y), 0) << h.X << "," << h.Y;
  }
}

TEST(RenderTmE_XY, CornerStartInASquareGuideLeavesAlongTheDiagonal) {
  // a = b and five lines: line 3's start argument is exactly 1, i.e. the cell's corner.
  SimulationState state = ModeState(1, 1, 1);
  state.Guide.a = 0.01;
  DeriveFromKz(state);
  state = Prepared(state);
  const PixelRect v = state.Layout.ViewXY;
  const double hx = HalfCellWidth(state);
  const std::vector<ListLine> segments = Segments(RenderTmE_XY, state);
  for (const ListLine& l : segments) {
    // A segment with both ends on the top wall would mean the line slid along it instead of
    // entering the cell; one pixel is allowed for rounding.
    if (l.Y1 == v.Top && l.Y2 == v.Top) {
      EXPECT_LE(std::abs(l.X2 - l.X1), 1) << "along the top wall";
    }
  }
  const std::vector<Curve> lines = SlotCurves(segments, 4, 0);
  ASSERT_EQ(lines.size(), 5u);
  const Curve& corner = lines[2];
  EXPECT_TRUE(Near(corner.Points.front(), Point{v.Left, v.Top}));
  for (const Point& p : corner.Points) EXPECT_LE(std::abs((p.X - v.Left) - (p.Y - v.Top)), 2) << p.X << "," << p.Y;
  // Without this, a line stuck at the corner would pass the diagonal check above.
  EXPECT_GE(corner.Points.back().X, v.Left + hx - 1);
}

// Cells under six pixels: a step at a third of the way can have no length (0/0 direction).
class TmETinyCells : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// A six-pixel cell has a half cell of three, and a third of that is one pixel; in anything smaller
// both ends of the step can round to the same pixel. The emptiness check keeps the loop from
// passing with nothing to examine.
TEST_P(TmETinyCells, EveryInwardArrowHeadHasADirection) {
  const auto [m, n] = GetParam();
  const SimulationState base = Prepared(ModeState(1, m, n));
  const std::vector<ArrowHead> heads = ArrowHeads(RenderTmE_XY, WithZCutMovedBy(base, HalfGuideWavelength(base)));
  ASSERT_FALSE(heads.empty());
  for (const ArrowHead& h : heads) EXPECT_FALSE(h.Dx == 0 && h.Dy == 0) << h.X << "," << h.Y;
}

// Each mode makes the cells tiny along one axis only: 50 rows in the first, 60 columns in the
// second.
INSTANTIATE_TEST_SUITE_P(Modes, TmETinyCells, ::testing::Values(std::pair{1, 50}, std::pair{60, 1}));

TEST(RenderTmE_XY, BothFamiliesTakeTheirIntensityFromTheAbsolutePhase) {
  // As for the TE H lines: at z0 = λg/8 and a cut at λg/8 the absolute phase is Pi/2, Ez
  // vanishes and both families are at full strength, above an 80 % threshold.
  SimulationState state = ModeState(1, 1, 1);
  const double eighth = HalfGuideWavelength(state) / 4;
  state.Guide.z0 = eighth;
  state.Display.Dependency = 1;
  state.Display.DisplayType = 1;
  // Either offset alone gives sin(Pi/4), about 0.71 and below the threshold, so full colour shows
  // that z0 and the cut are added.
  state.Display.Threshold = 80;
  state = Prepared(state);
  state.Cuts.IntersectionZ = eighth;
  const std::vector<Curve> lines = SlotCurves(Segments(RenderTmE_XY, state), 4, 0);
  ASSERT_EQ(lines.size(), 5u);
  for (size_t k = 0; k < lines.size(); ++k) {
    // The last segment is left out because a line may end at the cell's centre, where the
    // transverse field of TM(1,1) vanishes. Writing t + 1 < size avoids unsigned wrap-around for
    // an empty curve.
    for (size_t t = 0; t + 1 < lines[k].Colors.size(); ++t) {
      EXPECT_EQ(lines[k].Colors[t], state.Display.ColorE) << k << " " << t;
    }
  }
}

}  // namespace
}  // namespace kalvor::test
