// H lines of TE modes in the cross-section, read from the display list.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

// Pixel offset from the cell's edge of a start where sin(k·u) = argument (u in metres).
double StartOffset(const SimulationState& state, double argument, double length, int32_t index) {
  return std::asin(argument) * (length / (index * state.Derived.Pi)) * state.Layout.Scale;
}

struct FamilyCase {
  int32_t m;
  int32_t firstFamilyLines;  // lines 1 … this start on the horizontal mid-line
  double firstFactor;        // 1 + (m·b/(n·a))²
  double secondFactor;       // 1 + (n·a/(m·b))²
  friend void PrintTo(const FamilyCase& c, std::ostream* os) { *os << "TE(" << c.m << ",1)"; }
};

class TeHFamilies : public ::testing::TestWithParam<FamilyCase> {};

// Lines of the first family start on the horizontal mid-line, the rest on the vertical one,
// the odd factor of the second family restarting at 1.
TEST_P(TeHFamilies, LinesStartOnTheMidLinesOfTheirFamily) {
  const FamilyCase fc = GetParam();
  const SimulationState state = Prepared(ModeState(0, fc.m, 1));
  const PixelRect v = state.Layout.ViewXY;
  const double hx = HalfCellWidth(state);
  const double hy = HalfCellHeight(state);
  const std::vector<Curve> lines = SlotCurves(Segments(RenderTeH_XY, state), 4 * fc.m, 0);
  ASSERT_EQ(lines.size(), 7u);
  for (int32_t k = 1; k <= 7; ++k) {
    const Point start = lines[k - 1].Points.front();
    if (k <= fc.firstFamilyLines) {
      EXPECT_EQ(start.Y, ToPixel(v.Top + hy)) << "line " << k;
      const double x0 = StartOffset(state, (2 * k - 1) / 14.0 * fc.firstFactor, state.Guide.a, fc.m);
      EXPECT_NEAR(start.X, v.Left + x0, 1.0) << "line " << k;
    } else {
      EXPECT_EQ(start.X, ToPixel(v.Left + hx)) << "line " << k;
      const int32_t odd = 2 * (k - fc.firstFamilyLines - 1) + 1;
      const double y0 = StartOffset(state, odd / 14.0 * fc.secondFactor, state.Guide.b, 1);
      EXPECT_NEAR(start.Y, v.Top + y0, 1.0) << "line " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TeHFamilies,
                         ::testing::Values(FamilyCase{1, 5, 1 + (0.01 / 0.015) * (0.01 / 0.015), 3.25},
                                           FamilyCase{3, 1, 5.0, 1.25}));

TEST(RenderTeH_XY, ArrowHeadsOnTheMidLinesReverseWithHalfAGuideWavelength) {
  const SimulationState base = Prepared(ModeState(0, 1, 1));
  const int32_t midX = ToPixel(base.Layout.ViewXY.Left + HalfCellWidth(base));
  const int32_t midY = ToPixel(base.Layout.ViewXY.Top + HalfCellHeight(base));
  for (const bool moved : {false, true}) {
    const std::vector<ArrowHead> heads =
        ArrowHeads(RenderTeH_XY, WithZCutMovedBy(base, moved ? HalfGuideWavelength(base) : 0.0));
    ASSERT_EQ(heads.size(), 14u);
    int32_t onHorizontal = 0, onVertical = 0;
    for (const ArrowHead& h : heads) {
      const Pointing p = Classify(h);
      if (h.Y == midY) {
        // First family: down left of the centre, up right of it (S > 0, even cell).
        ++onHorizontal;
        const bool down = (h.X < midX) != moved;
        EXPECT_EQ(p, down ? Pointing::Down : Pointing::Up) << h.X;
      } else if (h.X == midX) {
        // Second family: left on the lower images, right on the upper ones.
        ++onVertical;
        const bool left = (h.Y > midY) != moved;
        EXPECT_EQ(p, left ? Pointing::Left : Pointing::Right) << h.Y;
      }
    }
    EXPECT_EQ(onHorizontal, 10);
    EXPECT_EQ(onVertical, 4);
  }
}

TEST(RenderTeH_XY, TE10DrawsFourteenHorizontalLinesAcrossTheGuide) {
  const SimulationState state = Prepared(ModeState(0, 1, 0));
  const PixelRect v = state.Layout.ViewXY;
  const double scale = state.Layout.Scale;
  const double b = state.Guide.b;
  std::set<int32_t> rows;
  int32_t minX = v.Right, maxX = v.Left;
  for (const ListLine& l : Segments(RenderTeH_XY, state)) {
    EXPECT_EQ(l.Y1, l.Y2);
    rows.insert(l.Y1);
    minX = std::min({minX, l.X1, l.X2});
    maxX = std::max({maxX, l.X1, l.X2});
  }
  ASSERT_EQ(rows.size(), 14u);
  for (int32_t row : rows) {
    bool found = false;
    for (int32_t k = 1; k <= 7; ++k) {
      const double y = (2 * k - 1) * b / 28 * scale;
      found = found || std::abs(row - (v.Top + y)) <= 1 || std::abs(row - (v.Bottom - y)) <= 1;
    }
    EXPECT_TRUE(found) << row;
  }
  EXPECT_LE(minX, v.Left);
  EXPECT_GE(maxX, v.Right - 1);

  // Heads on the vertical mid-line, all pointing along Hx: right with the default cut.
  const std::vector<ArrowHead> heads = ArrowHeads(RenderTeH_XY, state);
  ASSERT_EQ(heads.size(), 14u);
  for (const ArrowHead& h : heads) {
    EXPECT_EQ(h.X, ToPixel(v.Left + HalfCellWidth(state)));
    EXPECT_EQ(Classify(h), Pointing::Right);
  }
}

TEST(RenderTeH_XY, BothFamiliesTakeTheirIntensityFromTheAbsolutePhase) {
  // z0 = λg/8 and the cut at λg/8: the absolute phase is Pi/2, where Hz vanishes and every
  // line is at full strength, above an 80 % threshold (the cut alone would give sin(Pi/4)).
  SimulationState state = ModeState(0, 1, 1);
  const double eighth = HalfGuideWavelength(state) / 4;
  state.Guide.z0 = eighth;
  state.Display.Dependency = 1;
  state.Display.DisplayType = 1;
  state.Display.Threshold = 80;
  state = Prepared(state);
  state.Cuts.IntersectionZ = eighth;
  const std::vector<Curve> lines = SlotCurves(Segments(RenderTeH_XY, state), 4, 0);
  ASSERT_EQ(lines.size(), 7u);
  for (size_t k = 0; k < lines.size(); ++k) {
    // The last segment may end in the corner, where the transverse field vanishes.
    for (size_t t = 0; t + 1 < lines[k].Colors.size(); ++t) {
      EXPECT_EQ(lines[k].Colors[t], state.Display.ColorH) << k << " " << t;
    }
  }
}

}  // namespace
}  // namespace kalvor::test
