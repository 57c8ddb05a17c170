// E lines of TE modes in the cross-section, read from the display list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

TEST(RenderTeE_XY, DefaultsDrawFiveLinesAsTwentyCurvesFromWallToWall) {
  const SimulationState state = Prepared(ModeState(0, 1, 1));
  const PixelRect v = state.Layout.ViewXY;
  const std::vector<Curve> curves = Curves(Segments(RenderTeE_XY, state), 4);
  ASSERT_EQ(curves.size(), 20u);
  for (const Curve& c : curves) {
    const Point start = c.Points.front();
    const Point end = c.Points.back();
    EXPECT_TRUE(start.Y == v.Top || start.Y == v.Bottom) << start.X << "," << start.Y;
    EXPECT_TRUE(end.X == v.Left - 1 || end.X == v.Right) << end.X << "," << end.Y;
    for (uint32_t colour : c.Colors) EXPECT_EQ(colour, state.Display.ColorE);
  }
}

TEST(RenderTeE_XY, ArrowHeadsPointOutOfTheGuideAtTheEndChosenByTheCut) {
  const SimulationState base = Prepared(ModeState(0, 1, 1));
  const PixelRect v = base.Layout.ViewXY;

  // Default cut: S > 0 and cell (1, 1) even, so the heads sit on the top and bottom walls.
  const std::vector<ArrowHead> heads = ArrowHeads(RenderTeE_XY, base);
  ASSERT_EQ(heads.size(), 20u);
  int32_t up = 0, down = 0;
  for (const ArrowHead& h : heads) {
    if (h.Y == v.Top && Classify(h) == Pointing::Up) ++up;
    if (h.Y == v.Bottom && Classify(h) == Pointing::Down) ++down;
  }
  EXPECT_EQ(up, 10);
  EXPECT_EQ(down, 10);

  // Half a guide wavelength further S < 0: the heads move to the side walls.
  const std::vector<ArrowHead> moved = ArrowHeads(RenderTeE_XY, WithZCutMovedBy(base, HalfGuideWavelength(base)));
  ASSERT_EQ(moved.size(), 20u);
  int32_t left = 0, right = 0;
  for (const ArrowHead& h : moved) {
    if (h.X == v.Left - 1 && Classify(h) == Pointing::Left) ++left;
    if (h.X == v.Right && Classify(h) == Pointing::Right) ++right;
  }
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 10);
}

TEST(RenderTeE_XY, ArrowModeOneMarksOnlyLineNOverTwo) {
  SimulationState state = Prepared(ModeState(0, 1, 1));
  state.Display.ArrowExy = 1;
  const PixelRect v = state.Layout.ViewXY;
  const std::vector<ArrowHead> heads = ArrowHeads(RenderTeE_XY, state);
  ASSERT_EQ(heads.size(), 4u);
  // Line 2 of five starts where cos(kx·x) = 1 − 3/10.
  const double start = std::acos(0.7) * (state.Guide.a / state.Derived.Pi) * state.Layout.Scale;
  for (const ArrowHead& h : heads) {
    const double fromLeft = h.X - v.Left;
    const double fromRight = v.Right - h.X;
    EXPECT_TRUE(std::abs(fromLeft - start) <= 1 || std::abs(fromRight - start) <= 1) << h.X;
  }
}

TEST(RenderTeE_XY, TE20DrawsFullHeightVerticalLinesWithHeadsAlternatingByColumn) {
  SimulationState state = Prepared(ModeState(0, 2, 0));
  state.Display.WaitingPeriod = 0.001;
  const PixelRect v = state.Layout.ViewXY;
  const Rendered plain = RenderAlone(RenderTeE_XY, [&] {
    SimulationState s = state;
    s.Display.ArrowExy = 2;
    return s;
  }());
  std::set<int32_t> columns;
  for (const ListLine& l : plain.List.Lines) {
    EXPECT_EQ(l.X1, l.X2);
    EXPECT_EQ(l.Y1, v.Bottom);
    EXPECT_EQ(l.Y2, v.Top);
    columns.insert(l.X1);
  }
  EXPECT_EQ(columns.size(), 20u);  // 2N per cell column
  // Every step draws the lines of both columns once and pauses once.
  EXPECT_GT(plain.Pauses, 0);
  EXPECT_EQ(plain.List.Lines.size(), static_cast<size_t>(plain.Pauses) * 4);

  // Ey changes sign from column to column: with S ≥ 0 column 1 points up from the top wall,
  // column 2 down from the bottom wall; half a guide wavelength on, the other way round.
  const int32_t middle = ToPixel(v.Left + 2 * HalfCellWidth(state));
  for (const double dz : {0.0, HalfGuideWavelength(state)}) {
    const std::vector<ArrowHead> heads = ArrowHeads(RenderTeE_XY, WithZCutMovedBy(state, dz));
    ASSERT_EQ(heads.size(), 20u);
    int32_t inFirstColumn = 0;
    for (const ArrowHead& h : heads) {
      const bool firstColumn = h.X < middle;
      const bool up = firstColumn == (dz == 0.0);
      EXPECT_EQ(h.Y, up ? v.Top : v.Bottom) << h.X;
      EXPECT_EQ(Classify(h), up ? Pointing::Up : Pointing::Down) << h.X;
      if (firstColumn) ++inFirstColumn;
    }
    EXPECT_EQ(inFirstColumn, 10);
  }
}

TEST(RenderTeE_XY, DependencyColoursTheWholePictureByTheAbsolutePhaseOfTheCut) {
  // The shown length starts a quarter guide wavelength in; the cut a quarter wavelength
  // further lies at a node of the transverse field (absolute phase Pi), while S, taken from
  // the cut alone, is 1.
  SimulationState state = ModeState(0, 1, 1);
  const double quarter = HalfGuideWavelength(state) / 2;
  state.Guide.z0 = quarter;
  state.Display.Dependency = 1;
  state.Display.DisplayType = 1;
  state = Prepared(state);
  state.Cuts.IntersectionZ = quarter;
  const PixelRect v = state.Layout.ViewXY;
  for (const ListLine& l : Segments(RenderTeE_XY, state)) EXPECT_EQ(l.Color, state.Display.ColorBackground);
  const std::vector<ArrowHead> heads = ArrowHeads(RenderTeE_XY, state);
  ASSERT_EQ(heads.size(), 20u);
  for (const ArrowHead& h : heads) EXPECT_TRUE(h.Y == v.Top || h.Y == v.Bottom);

  // Without the offset start the same cut is an antinode: full colour.
  state.Guide.z0 = 0;
  for (const ListLine& l : Segments(RenderTeE_XY, state)) EXPECT_EQ(l.Color, state.Display.ColorE);

  // Graded: one blended colour for every segment, |sin(kz·z)| = 0.5 here.
  state.Display.DisplayType = 0;
  state.Cuts.IntersectionZ = state.Derived.Pi / 6 / state.Guide.kz;
  for (const ListLine& l : Segments(RenderTeE_XY, state)) EXPECT_EQ(l.Color, 0x007F7FFEu);
}

}  // namespace
}  // namespace kalvor::test
