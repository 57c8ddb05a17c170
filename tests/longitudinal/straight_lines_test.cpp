// Straight lines across the guide in the side and top views (TE electric, TM magnetic field),
// checked by what the display list shows.
#include <gtest/gtest.h>

#include <map>

#include "longitudinal/longitudinal_support.h"
#include "model/truncate.h"

namespace kalvor::test {
namespace {

struct StraightRenderer {
  const char* Name;
  Renderer Draw;
  bool Te;
  bool Side;
  int32_t DisplaySettings::*LineCount;
  int32_t DisplaySettings::*ArrowMode;
};

const StraightRenderer StraightRenderers[] = {
    {"TeE_YZ", RenderTeE_YZ, true, true, &DisplaySettings::LineNumberEyz, &DisplaySettings::ArrowEyz},
    {"TmH_YZ", RenderTmH_YZ, false, true, &DisplaySettings::LineNumberHyz, &DisplaySettings::ArrowHyz},
    {"TeE_XZ", RenderTeE_XZ, true, false, &DisplaySettings::LineNumberExz, &DisplaySettings::ArrowExz},
    {"TmH_XZ", RenderTmH_XZ, false, false, &DisplaySettings::LineNumberHxz, &DisplaySettings::ArrowHxz},
};

std::set<int32_t> Columns(const std::vector<ListLine>& segments) {
  std::set<int32_t> columns;
  for (const ListLine& l : segments) columns.insert(l.X1);
  return columns;
}

// The columns of line i of N at the nodes zk, as placed around each node at ±acos((2i−1)/(2N))/kz.
std::set<int32_t> LineColumns(const SimulationState& s, int32_t i, int32_t count, const std::vector<double>& nodes) {
  const PixelRect& yz = s.Layout.ViewYZ;
  const double e = std::acos((2.0 * i - 1) / (2.0 * count)) / s.Guide.kz * s.Layout.Scale;
  std::set<int32_t> columns;
  for (double node : nodes) {
    for (double side : {-1.0, 1.0}) {
      const double x0 = side * e + node * s.Layout.Scale;
      if (x0 >= 0 && x0 <= yz.Right - yz.Left) columns.insert(ToPixel(yz.Left + side * e + node * s.Layout.Scale));
    }
  }
  return columns;
}

TEST(StraightLines, DefaultStatePlacesLinesAroundTheNodesAndSkipsCopiesOutsideTheView) {
  SimulationState s = Prepared(MakeDefaultState());
  const Drawn drawn = Draw(RenderTeE_YZ, s);
  const std::vector<ListLine> segments = Segments(drawn.List);
  for (const ListLine& l : segments) ASSERT_EQ(l.X1, l.X2) << "segments run straight across the guide";

  const double pi = s.Derived.Pi;
  const std::vector<double> nodes = {0, pi / 500, 2 * pi / 500, 3 * pi / 500, 4 * pi / 500};
  std::set<int32_t> expected;
  for (int32_t i = 1; i <= 5; ++i) expected.merge(LineColumns(s, i, 5, nodes));
  EXPECT_EQ(Columns(segments), expected);
  // Node 0 shows its right side only (5), node Pi/500 both (10), node 2·Pi/500 its left side
  // and the three innermost lines of its right side (8), the last two nodes nothing.
  EXPECT_EQ(expected.size(), 23u);
  const PixelRect& yz = s.Layout.ViewYZ;
  EXPECT_GE(*expected.begin(), yz.Left);
  EXPECT_LE(*expected.rbegin(), yz.Right);
}

TEST(StraightLines, ColumnsGrowFromBothCellEdgesAndCoverEveryCell) {
  for (const StraightRenderer& r : StraightRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 2, 3));
    const Drawn drawn = Draw(r.Draw, s);
    const std::vector<ListLine> segments = Segments(drawn.List);
    ASSERT_FALSE(segments.empty());
    const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const double h = r.Side ? HalfCellHeight(s) : HalfCellWidth(s);
    const int32_t cells = r.Side ? 3 : 2;
    // Every pixel row of every cell is reached in every column, and nothing leaves the cells.
    std::map<int32_t, std::set<int32_t>> rows;
    for (const ListLine& l : segments) {
      for (int32_t y = std::min(l.Y1, l.Y2); y <= std::max(l.Y1, l.Y2); ++y) rows[l.X1].insert(y);
    }
    for (const auto& [x, covered] : rows) {
      EXPECT_EQ(*covered.begin(), view.Top) << x;
      EXPECT_EQ(*covered.rbegin(), ToPixel(view.Top + 2 * cells * h)) << x;
      EXPECT_EQ(covered.size(), static_cast<size_t>(*covered.rbegin() - *covered.begin() + 1)) << x;
    }
    // The upper pieces grow in steps of half a pixel up to h (TE) or h + 1 (TM), where the
    // mirror pieces from below meet them. Each copy draws cell by cell, upper piece first.
    int32_t deepest = 0;
    for (size_t i = 0; i < segments.size(); i += 2 * cells) deepest = std::max(deepest, segments[i].Y2);
    const double reach = std::floor(2 * (r.Te ? h : h + 1)) / 2;
    EXPECT_EQ(deepest, ToPixel(view.Top + reach));
  }
}

// The colour of a segment grades with the field across the guide: |cos(k·u)| for the TE
// electric field, |sin(k·u)| for the TM magnetic field, k = π over the guide's extent, times the
// cut factor under the overall reference.
TEST(StraightLines, SegmentColourFollowsTheFieldAcrossTheGuide) {
  for (const StraightRenderer& r : StraightRenderers) {
    for (int32_t dependency : {0, 1}) {
      SCOPED_TRACE(std::string(r.Name) + " dependency " + std::to_string(dependency));
      SimulationState start = Mode(r.Te, 1, 1);
      start.Display.*r.LineCount = 1;
      start.Display.Dependency = dependency;
      SimulationState s = Prepared(start);
      const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
      const double k = s.Derived.Pi / (r.Side ? s.Guide.b : s.Guide.a);
      // A third of the way across: the sine cut factor (TE) is sin(π/3), the cosine one cos(π/3).
      if (r.Side) {
        s.Cuts.IntersectionX = s.Guide.a / 3;
      } else {
        s.Cuts.IntersectionY = s.Guide.b / 3;
      }
      const double cut = dependency != 0 ? (r.Te ? std::sqrt(0.75) : 0.5) : 1.0;
      const std::vector<ListLine> segments = Segments(Draw(r.Draw, s).List);
      ASSERT_GT(segments.size(), 100u);
      double worst = 0;
      // Each step draws the upper piece, then its mirror image: take the upper ones.
      for (size_t i = 0; i < segments.size(); i += 2) {
        const ListLine& l = segments[i];
        const double u = (l.Y2 + 0.5 - view.Top) / s.Layout.Scale;
        const double field = cut * std::abs(r.Te ? std::cos(k * u) : std::sin(k * u));
        const double shown = 1.0 - ((l.Color >> 8) & 0xFF) / 255.0;  // green falls as t rises
        worst = std::max(worst, std::abs(shown - field));
      }
      EXPECT_LT(worst, 0.02);
    }
  }
}

TEST(StraightLines, ArrowsSitOnTheArrowRowOfEveryCellAndCopy) {
  for (const StraightRenderer& r : StraightRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 2, 2));
    const Drawn drawn = Draw(r.Draw, s);
    const std::set<int32_t> columns = Columns(Segments(drawn.List));
    const std::vector<Arrow> arrows = Arrows(drawn.List);
    const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const double h = r.Side ? HalfCellHeight(s) : HalfCellWidth(s);
    // TE: a pair at a quarter of the cell from each edge, pointing opposite ways; TM: one in
    // the middle of each cell, where the two pieces meet.
    std::map<std::pair<int32_t, int32_t>, Direction> at;
    for (const Arrow& a : arrows) {
      EXPECT_TRUE(columns.count(a.X)) << a.X;
      EXPECT_EQ(a.Colour, r.Te ? s.Display.ColorE : s.Display.ColorH);
      EXPECT_TRUE(a.Points == Direction::Up || a.Points == Direction::Down);
      at[{a.X, a.Y}] = a.Points;
    }
    EXPECT_EQ(arrows.size(), columns.size() * 2 * (r.Te ? 2 : 1));
    for (int32_t x : columns) {
      for (int32_t j = 1; j <= 2; ++j) {
        const double cellTop = view.Top + 2 * (j - 1) * h;
        if (r.Te) {
          const int32_t row = ToPixel(h / 2);
          const auto upper = at.find({x, ToPixel(cellTop + row)});
          const auto lower = at.find({x, ToPixel(view.Top - row + 2 * j * h)});
          ASSERT_TRUE(upper != at.end() && lower != at.end());
          EXPECT_TRUE(Opposite(upper->second, lower->second));
        } else {
          EXPECT_TRUE(at.count({x, ToPixel(cellTop + ToPixel(h))}));
        }
      }
    }
  }
}

// The field changes sign from node to node and from cell to cell: the arrows of the innermost
// lines either side of a node, and of neighbouring cells, point opposite ways.
TEST(StraightLines, ArrowsAlternateAcrossNodesAndCells) {
  for (const StraightRenderer& r : StraightRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 2, 2));
    s.Display.*r.LineCount = 1;
    const std::vector<Arrow> arrows = Arrows(Draw(r.Draw, s).List);
    std::map<int32_t, std::vector<Arrow>> byColumn;
    for (const Arrow& a : arrows) byColumn[a.X].push_back(a);
    ASSERT_GE(byColumn.size(), 3u);
    std::vector<Direction> firstOfColumn;
    for (const auto& [x, list] : byColumn) {
      firstOfColumn.push_back(list.front().Points);
      // Cells 1 and 2: the first arrow of each cell points opposite ways.
      const size_t perCell = r.Te ? 2 : 1;
      ASSERT_EQ(list.size(), 2 * perCell);
      EXPECT_TRUE(Opposite(list[0].Points, list[perCell].Points)) << x;
    }
    // Columns from the left: node 0 right side, node 1 left side, node 1 right side, … The two
    // copies of a node lie on opposite sides of a zero of the field, neighbouring copies of two
    // nodes within one half wave.
    for (size_t k = 0; k + 1 < firstOfColumn.size(); ++k) {
      if (k % 2 == 0) {
        EXPECT_EQ(firstOfColumn[k], firstOfColumn[k + 1]) << k;
      } else {
        EXPECT_TRUE(Opposite(firstOfColumn[k], firstOfColumn[k + 1])) << k;
      }
    }
  }
}

TEST(StraightLines, ArrowModesChooseTheLines) {
  struct Case {
    int32_t Mode, Count, LineWithArrows;  // 0: all lines, −1: none
  };
  const Case cases[] = {{0, 4, 0}, {1, 1, -1}, {1, 4, 2}, {1, 5, 2}, {2, 4, -1}, {7, 4, -1}};
  for (const StraightRenderer& r : StraightRenderers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.Name) + " mode " + std::to_string(c.Mode) + " N " + std::to_string(c.Count));
      SimulationState s = Prepared(Mode(r.Te, 1, 1));
      s.Display.*r.LineCount = c.Count;
      s.Display.*r.ArrowMode = c.Mode;
      const Drawn drawn = Draw(r.Draw, s);
      const std::vector<Arrow> arrows = Arrows(drawn.List);
      std::set<int32_t> arrowColumns;
      for (const Arrow& a : arrows) arrowColumns.insert(a.X);
      const std::vector<double> nodes = {ZOffset(s), ZOffset(s) + s.Derived.Pi / s.Guide.kz,
                                         ZOffset(s) + 2 * s.Derived.Pi / s.Guide.kz};
      if (c.LineWithArrows < 0) {
        EXPECT_TRUE(arrows.empty());
      } else if (c.LineWithArrows == 0) {
        EXPECT_EQ(arrowColumns, Columns(Segments(drawn.List)));
      } else {
        EXPECT_EQ(arrowColumns, LineColumns(s, c.LineWithArrows, c.Count, nodes));
      }
    }
  }
}

TEST(StraightLines, CutOnAZeroOfTheCutFactorGivesBackgroundSegmentsButFieldColouredArrows) {
  struct Case {
    const char* Name;
    Renderer Draw;
    int32_t n;
    double CutX, CutY;
  };
  // sin(m·Pi·0/a) in the side view; sin(n·Pi·0/b) in the top view.
  const Case cases[] = {{"side, x = 0", RenderTeE_YZ, 1, 0.0, 0.0025}, {"top, y = 0", RenderTeE_XZ, 1, 0.00375, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SimulationState start = Mode(true, 1, c.n);
    start.Cuts = {c.CutX, c.CutY, 0.00375};
    start.Display.Dependency = 1;
    SimulationState s = Prepared(start);
    const Drawn drawn = Draw(c.Draw, s);
    const std::vector<ListLine> segments = Segments(drawn.List);
    ASSERT_FALSE(segments.empty());
    for (const ListLine& l : segments) ASSERT_EQ(l.Color, s.Display.ColorBackground);
    const std::vector<Arrow> arrows = Arrows(drawn.List);
    ASSERT_FALSE(arrows.empty());
    for (const Arrow& a : arrows) EXPECT_EQ(a.Colour, s.Display.ColorE);
  }
}

TEST(StraightLines, TeM0TopViewHasNoElectricFieldToDraw) {
  // Ex = n·Pi/b·… vanishes for n = 0: no lines, no arrowheads and no pause, while the H lines
  // of the top view are still drawn.
  SimulationState s = Mode(true, 2, 0);
  s.Display.WaitingPeriod = 0.001;
  s = Prepared(s);
  const Drawn e = Draw(RenderTeE_XZ, s);
  EXPECT_TRUE(e.List.Raw.empty());
  EXPECT_EQ(e.Pauses, 0);
  s.Display.WaitingPeriod = 0;
  EXPECT_FALSE(Segments(Draw(RenderTeH_XZ, s).List).empty());

  // In the whole picture nothing in the E colour lies in the top view.
  s = Prepared(Mode(true, 2, 0));
  RecordingCanvas canvas(1000, 700);
  PaintPicture(canvas, s, PixelRect{0, 0, 1000, 700});
  const PixelRect& xz = s.Layout.ViewXZ;
  int32_t inTopView = 0;
  for (const ListLine& l : ParseDisplayList(canvas.Text()).Lines) {
    if (l.Y1 <= xz.Top || l.Y1 >= xz.Bottom || l.X1 <= xz.Left || l.X1 >= xz.Right) continue;
    ++inTopView;
    EXPECT_NE(l.Color, s.Display.ColorE) << l.X1 << "," << l.Y1;
  }
  EXPECT_GT(inTopView, 0);
}

TEST(StraightLines, TeM0SideViewDrawsFullHeightLinesWithOneArrowAtHalfHeight) {
  SimulationState s = Prepared(Mode(true, 1, 0));
  const PixelRect& yz = s.Layout.ViewYZ;
  const Drawn drawn = Draw(RenderTeE_YZ, s);
  const std::vector<ListLine> segments = Segments(drawn.List);
  ASSERT_FALSE(segments.empty());
  for (const ListLine& l : segments) {
    ASSERT_EQ(l.X1, l.X2);
    ASSERT_EQ(l.Y1, yz.Bottom - 1);
    ASSERT_EQ(l.Y2, yz.Top + 1);
    ASSERT_EQ(l.Color, s.Display.ColorE);  // no variation across the height
  }
  const std::set<int32_t> columns = Columns(segments);
  const std::vector<Arrow> arrows = Arrows(drawn.List);
  ASSERT_EQ(arrows.size(), columns.size());
  std::set<int32_t> arrowColumns;
  for (const Arrow& a : arrows) {
    EXPECT_EQ(a.Y, yz.Top + ToPixel(HalfCellHeight(s)));
    arrowColumns.insert(a.X);
  }
  EXPECT_EQ(arrowColumns, columns);
}

// With an even view height h is whole, and the summed steps of 1/Precision may pass it just
// before the arrow step; the arrows must still come, for every Precision.
TEST(StraightLines, ArrowsAppearForEveryPrecision) {
  const int32_t mended[] = {5, 6, 9, 11, 13};
  const int32_t others[] = {1, 2, 3, 7, 10, 100, 1000, 9999, 10000};
  SimulationState te10 = Prepared(Mode(true, 1, 0));
  ASSERT_EQ((te10.Layout.ViewYZ.Bottom - te10.Layout.ViewYZ.Top) % 2, 0);
  const size_t columns = Columns(Segments(Draw(RenderTeE_YZ, te10).List)).size();
  for (int32_t precision : mended) {
    SCOPED_TRACE(precision);
    SimulationState s = te10;
    s.Display.Precision = precision;
    EXPECT_EQ(Arrows(Draw(RenderTeE_YZ, s).List).size(), columns);
  }
  for (int32_t precision : others) {
    SCOPED_TRACE(precision);
    SimulationState s = te10;
    s.Display.Precision = precision;
    StrokeCanvas canvas;
    RunRenderer(RenderTeE_YZ, canvas, s, HalfCellWidth(s), HalfCellHeight(s), ZOffset(s));
    EXPECT_EQ(Arrows(canvas.Strokes).size(), columns);
  }
  // The cells of the other renderers, on a smaller picture.
  for (const StraightRenderer& r : StraightRenderers) {
    SimulationState base = Prepared(Mode(r.Te, 2, 2), 400, 280);
    const size_t copies = Columns(Segments(Draw(r.Draw, base).List)).size();
    for (int32_t precision : {1, 3, 7, 9999}) {
      SCOPED_TRACE(std::string(r.Name) + " " + std::to_string(precision));
      SimulationState s = base;
      s.Display.Precision = precision;
      StrokeCanvas canvas;
      RunRenderer(r.Draw, canvas, s, HalfCellWidth(s), HalfCellHeight(s), ZOffset(s));
      EXPECT_EQ(Arrows(canvas.Strokes).size(), copies * 2 * (r.Te ? 2 : 1));
    }
  }
}

TEST(StraightLines, CopiesExactlyOnTheViewEdgesAreDrawn) {
  // kz = acos(1/2) puts the single line 1 m from its node, 16 pixels at this scale, so that the
  // positions below are exact.
  SimulationState s = Prepared(MakeDefaultState());
  s.Display.LineNumberEyz = 1;
  s.Guide.kz = std::acos(0.5);
  s.Layout.Scale = 16;
  const PixelRect& yz = s.Layout.ViewYZ;
  const int32_t width = yz.Right - yz.Left;
  s.Guide.c = width / 16.0;
  struct Case {
    double ZOffset;
    int32_t Column;
    bool Drawn;
  };
  const Case cases[] = {{-1.0, yz.Left, true},                          // X0 = 0
                        {(width - 16) / 16.0, yz.Right, true},          // X0 = W
                        {(-16 - 0.5) / 16.0, yz.Left - 1, false},       // X0 = −0.5
                        {(width - 16 + 0.5) / 16.0, yz.Right, false}};  // X0 = W + 0.5
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ZOffset);
    const std::set<int32_t> columns = Columns(Segments(Draw(RenderTeE_YZ, s, c.ZOffset).List));
    EXPECT_EQ(columns.count(c.Column) == 1, c.Drawn);
    EXPECT_GE(*columns.begin(), yz.Left);
    EXPECT_LE(*columns.rbegin(), yz.Right);
  }
}

TEST(StraightLines, TmStateWithNZeroDrawsNothingInTheSideView) {
  SimulationState s = Prepared(Mode(false, 1, 0));
  s.Display.WaitingPeriod = 1e-9;
  const Drawn drawn = Draw(RenderTmH_YZ, s);
  EXPECT_TRUE(drawn.List.Lines.empty());
  EXPECT_EQ(drawn.Pauses, 0);
  // The top view of the same state is drawn as usual.
  EXPECT_FALSE(Draw(RenderTmH_XZ, s).List.Lines.empty());
}

TEST(StraightLines, TeRenderersPauseOnceAfterEveryStep) {
  for (const StraightRenderer& r : StraightRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 1, 1));
    s.Display.WaitingPeriod = 1e-9;  // waits nothing, but every pause still counts
    s.Display.*r.LineCount = 1;
    const Drawn drawn = Draw(r.Draw, s);
    const std::vector<ListLine> segments = Segments(drawn.List);
    const size_t copies = Columns(segments).size();
    ASSERT_GT(copies, 0u);
    // Each step draws the two pieces of the one cell in every copy.
    const int64_t steps = static_cast<int64_t>(segments.size() / (2 * copies));
    EXPECT_EQ(drawn.Pauses, r.Te ? steps : 0);

    s.Display.*r.LineCount = 0;
    const Drawn none = Draw(r.Draw, s);
    EXPECT_TRUE(none.List.Lines.empty());
    EXPECT_EQ(none.Pauses, 0);
  }
}

}  // namespace
}  // namespace kalvor::test
