// Curved lines traced along z from the nodes (TE magnetic, TM electric field), checked by what
// the display list shows and by the field they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "longitudinal/longitudinal_support.h"
#include "model/truncate.h"

namespace kalvor::test {
namespace {

struct TracedRenderer {
  const char* Name;
  Renderer Draw;
  bool Te;
  bool Side;
  int32_t DisplaySettings::*LineCount;
  int32_t DisplaySettings::*ArrowMode;
};

const TracedRenderer TracedRenderers[] = {
    {"TeH_YZ", RenderTeH_YZ, true, true, &DisplaySettings::LineNumberHyz, &DisplaySettings::ArrowHyz},
    {"TmE_YZ", RenderTmE_YZ, false, true, &DisplaySettings::LineNumberEyz, &DisplaySettings::ArrowEyz},
    {"TeH_XZ", RenderTeH_XZ, true, false, &DisplaySettings::LineNumberHxz, &DisplaySettings::ArrowHxz},
    {"TmE_XZ", RenderTmE_XZ, false, false, &DisplaySettings::LineNumberExz, &DisplaySettings::ArrowExz},
};

// Node positions in pixels from the view's left edge.
std::vector<double> NodePixels(const SimulationState& s, double zOffset) {
  std::vector<double> nodes;
  const double spacing = s.Derived.Pi / s.Guide.kz;
  for (double z = zOffset; z <= s.Guide.c + 2 * spacing; z += spacing) nodes.push_back(z * s.Layout.Scale);
  return nodes;
}

TEST(TracedLines, DefaultStateStartsLinesAtTheNodesInTheView) {
  SimulationState s = Prepared(MakeDefaultState());
  const PixelRect& yz = s.Layout.ViewYZ;
  const std::vector<Arrow> arrows = Arrows(Draw(RenderTeH_YZ, s).List);
  // Nodes 0, Pi/500 and 2·Pi/500 lie in the view; 3·Pi/500 and 4·Pi/500 beyond it. Each node
  // gives 7 lines, each two arrows, drawn for both sides of the node at its first step.
  std::map<int32_t, int32_t> perColumn;
  for (const Arrow& a : arrows) ++perColumn[a.X];
  const double pi = s.Derived.Pi;
  const std::map<int32_t, int32_t> expected = {{yz.Left, 28},
                                               {ToPixel(yz.Left + pi / 500 * s.Layout.Scale), 28},
                                               {ToPixel(yz.Left + 2 * pi / 500 * s.Layout.Scale), 28}};
  EXPECT_EQ(perColumn, expected);
}

// TE magnetic lines close into loops around the middle of the cell at the node, each reaching
// acos(sin(ky·y0))/kz along z, less than a quarter guide wavelength.
TEST(TracedLines, DefaultTeLoopsCloseAroundTheMiddleWithinAQuarterWavelength) {
  SimulationState s = Prepared(MakeDefaultState());
  const PixelRect& yz = s.Layout.ViewYZ;
  const double S = s.Layout.Scale;
  const double pi = s.Derived.Pi;
  const std::vector<ListLine> segments = Segments(Draw(RenderTeH_YZ, s).List);
  const double node = yz.Left + pi / 500 * S;  // the node whose loops lie wholly in the view
  const double quarter = pi / 1000 * S;
  const double outermost = std::acos(1.0 / 14) / 500 * S;  // line 1 of 7
  double reachLeft = 0, reachRight = 0;
  std::set<int32_t> rows;
  for (const ListLine& l : segments) {
    for (const auto& [x, y] : {std::pair{l.X1, l.Y1}, std::pair{l.X2, l.Y2}}) {
      if (std::abs(x - node) > 0.5 * pi / 500 * S) continue;
      ASSERT_LT(std::abs(x - node), quarter);
      if (x < node) reachLeft = std::max(reachLeft, node - x);
      if (x > node) reachRight = std::max(reachRight, x - node);
      rows.insert(y);
    }
  }
  EXPECT_NEAR(reachLeft, outermost, 1.5);
  EXPECT_NEAR(reachRight, outermost, 1.5);
  // The loops run from the top edge region through the middle row to the bottom edge region.
  const double middle = yz.Top + HalfCellHeight(s);
  EXPECT_TRUE(rows.count(ToPixel(middle)) || rows.count(ToPixel(middle) + 1));
  EXPECT_LT(*rows.begin(), yz.Top + 0.1 * (yz.Bottom - yz.Top));
  EXPECT_GT(*rows.rbegin(), yz.Bottom - 0.1 * (yz.Bottom - yz.Top));
}

// The traced lines are level curves of the field: with z counted from the node and u across the
// guide folded into the upper half of its cell, TE lines keep sin(k·u)·cos(kz·z) and TM lines
// cos(k·u)·cos(kz·z) at the value (2i − 1)/(2N) they start from, k = p·π/A across the guide.
TEST(TracedLines, LinesAreLevelCurvesOfTheField) {
  struct Case {
    int32_t m, n;
  };
  const Case modes[] = {{1, 1}, {2, 1}, {3, 2}};
  for (const TracedRenderer& r : TracedRenderers) {
    for (const Case& mode : modes) {
      for (double z0 : {0.0, 0.004}) {
        SCOPED_TRACE(std::string(r.Name) + " (" + std::to_string(mode.m) + "," + std::to_string(mode.n) + ") z0 " +
                     std::to_string(z0));
        SimulationState start = Mode(r.Te, mode.m, mode.n);
        start.Guide.z0 = z0;
        start.Display.Precision = 20;
        start.Display.*r.LineCount = 3;
        SimulationState s = Prepared(start, 2000, 1400);
        const std::vector<ListLine> segments = Segments(Draw(r.Draw, s).List);
        ASSERT_GT(segments.size(), 300u);

        const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
        const double S = s.Layout.Scale;
        const double h = r.Side ? HalfCellHeight(s) : HalfCellWidth(s);
        const int32_t cells = r.Side ? mode.n : mode.m;
        const double across = (cells * s.Derived.Pi) / (r.Side ? s.Guide.b : s.Guide.a);
        const double kz = s.Guide.kz;
        const std::vector<double> nodes = NodePixels(s, ZOffset(s));
        double worst = 0;
        for (const ListLine& l : segments) {
          for (const auto& [x, y] : {std::pair{l.X1, l.Y1}, std::pair{l.X2, l.Y2}}) {
            // Pixel centre; fold into the upper half of the cell.
            double v = std::fmod(y + 0.5 - view.Top, 2 * h);
            if (v > h) v = 2 * h - v;
            const double u = v / S;
            double best = std::numeric_limits<double>::infinity();
            for (double node : nodes) {
              const double z = (x + 0.5 - view.Left - node) / S;
              if (std::abs(kz * z) > s.Derived.Pi / 2 + 0.05) continue;
              for (int32_t i = 1; i <= 3; ++i) {
                const double level = (2.0 * i - 1) / 6;
                const double f =
                    r.Te ? std::sin(across * u) * std::cos(kz * z) : std::cos(across * u) * std::cos(kz * z);
                const double du = r.Te ? across * std::cos(across * u) * std::cos(kz * z)
                                       : -across * std::sin(across * u) * std::cos(kz * z);
                const double dz = r.Te ? -kz * std::sin(across * u) * std::sin(kz * z)
                                       : -kz * std::cos(across * u) * std::sin(kz * z);
                // Distance to the level curve in pixels, to first order.
                best = std::min(best, std::abs(f - level) / std::hypot(du, dz) * S);
              }
            }
            worst = std::max(worst, best);
          }
        }
        EXPECT_LT(worst, 2.5);
      }
    }
  }
}

TEST(TracedLines, ArrowsOnlyAtTheStartPointsOfNodesInsideTheView) {
  for (const TracedRenderer& r : TracedRenderers) {
    SCOPED_TRACE(r.Name);
    // An eighth of a wavelength: the first node lies left of the view, its lines reach into it.
    SimulationState start = Mode(r.Te, 1, 1);
    start.Guide.z0 = 2 * StoredPi / 500 / 8;
    SimulationState s = Prepared(start);
    const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const Drawn drawn = Draw(r.Draw, s);
    const std::vector<double> nodes = NodePixels(s, ZOffset(s));
    ASSERT_LT(nodes[0], 0);
    std::set<int32_t> inView;
    for (double node : nodes) {
      if (node >= 0 && node <= s.Layout.ViewYZ.Right - s.Layout.ViewYZ.Left) inView.insert(ToPixel(view.Left + node));
    }
    std::map<int32_t, int32_t> perColumn;
    for (const Arrow& a : Arrows(drawn.List)) ++perColumn[a.X];
    ASSERT_EQ(perColumn.size(), inView.size());
    for (const auto& [x, count] : perColumn) {
      EXPECT_TRUE(inView.count(x)) << x;
      EXPECT_EQ(count, s.Display.*r.LineCount * 2 * 2);  // N lines × two sides × two halves
    }
    // The copies of the first node's lines do enter the view.
    bool entered = false;
    for (const ListLine& l : Segments(drawn.List)) entered = entered || l.X2 < *inView.begin() - 2;
    EXPECT_TRUE(entered);
  }
}

TEST(TracedLines, ArrowModesChooseTheLines) {
  struct Case {
    int32_t Mode, Count, LineWithArrows;  // 0: all lines, −1: none
  };
  const Case cases[] = {{1, 1, -1}, {1, 4, 2}, {2, 4, -1}};
  for (const TracedRenderer& r : TracedRenderers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.Name) + " mode " + std::to_string(c.Mode) + " N " + std::to_string(c.Count));
      SimulationState start = Mode(r.Te, 1, 1);
      start.Display.*r.LineCount = c.Count;
      start.Display.*r.ArrowMode = c.Mode;
      SimulationState s = Prepared(start);
      const std::vector<Arrow> arrows = Arrows(Draw(r.Draw, s).List);
      if (c.LineWithArrows < 0) {
        EXPECT_TRUE(arrows.empty());
        continue;
      }
      // Line 2 of 4 starts where sin (TE) or cos (TM) of k·u is 3/8, in the upper half of each cell,
      // and its mirror image in the lower half.
      const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
      const double h = r.Side ? HalfCellHeight(s) : HalfCellWidth(s);
      const double k = s.Derived.Pi / (r.Side ? s.Guide.b : s.Guide.a);
      const double start0 = (r.Te ? std::asin(3.0 / 8) : std::acos(3.0 / 8)) / k * s.Layout.Scale;
      ASSERT_EQ(arrows.size(), 3u * 2 * 2);  // three nodes in the view, two sides, two halves
      for (const Arrow& a : arrows) {
        const double v = a.Y - view.Top;
        EXPECT_LE(std::min(std::abs(v - start0), std::abs(2 * h - start0 - v)), 1.0) << a.Y;
      }
    }
  }
}

// At its start on the node a line points along z and its colour shows the cut factor alone:
// cos of the cut's phase for TE magnetic lines, sin for TM electric lines, under the overall
// reference; full colour otherwise.
TEST(TracedLines, StartSegmentsShowTheCutFactor) {
  for (const TracedRenderer& r : TracedRenderers) {
    for (int32_t dependency : {0, 1}) {
      SCOPED_TRACE(std::string(r.Name) + " dependency " + std::to_string(dependency));
      SimulationState start = Mode(r.Te, 1, 1);
      start.Display.*r.LineCount = 1;
      start.Display.Dependency = dependency;
      SimulationState s = Prepared(start);
      if (r.Side) {
        s.Cuts.IntersectionX = s.Guide.a / 3;
      } else {
        s.Cuts.IntersectionY = s.Guide.b / 3;
      }
      const double expected = dependency != 0 ? (r.Te ? 0.5 : std::sqrt(0.75)) : 1.0;
      const std::vector<ListLine> segments = Segments(Draw(r.Draw, s).List);
      ASSERT_FALSE(segments.empty());
      const double shown = 1.0 - ((segments.front().Color >> 8) & 0xFF) / 255.0;
      EXPECT_NEAR(shown, expected, 1.0 / 255);
    }
  }
}

// Where a line ends (the middle of the cell for TE, its edge for TM) the z component vanishes,
// and the colour shows the across component's share of the cutoff wave number, (k/kc)².
TEST(TracedLines, LineEndsShowTheShareOfTheAcrossWaveNumber) {
  for (const TracedRenderer& r : TracedRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState start = Mode(r.Te, 2, 1);
    start.Display.*r.LineCount = 1;
    SimulationState s = Prepared(start);
    const double kx = 2 * s.Derived.Pi / s.Guide.a;
    const double ky = s.Derived.Pi / s.Guide.b;
    const double across = r.Side ? ky : kx;
    const std::vector<ListLine> segments = Segments(Draw(r.Draw, s).List);
    ASSERT_FALSE(segments.empty());
    const double shown = 1.0 - ((segments.back().Color >> 8) & 0xFF) / 255.0;
    EXPECT_NEAR(shown, across * across / (kx * kx + ky * ky), 1.0 / 255);
  }
}

// The TE loops end on the middle of the cell, pulled to half a pixel below ymax·S, the TM arcs
// on its edge; within a step the upper piece comes first.
TEST(TracedLines, LinesEndOnTheMiddleOrTheEdgeOfTheCell) {
  for (const TracedRenderer& r : TracedRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 1, 1));
    const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const double h = r.Side ? HalfCellHeight(s) : HalfCellWidth(s);
    const double end = r.Te ? (r.Side ? s.Guide.b : s.Guide.a) / 2 * s.Layout.Scale + 0.5 : 0.0;
    const std::vector<ListLine> segments = Segments(Draw(r.Draw, s).List);
    std::set<int32_t> upperEnds, lowerEnds;
    for (size_t i = 0; i + 1 < segments.size(); i += 2) {
      upperEnds.insert(segments[i].Y2);
      lowerEnds.insert(segments[i + 1].Y2);
    }
    if (r.Te) {
      EXPECT_EQ(*upperEnds.rbegin(), ToPixel(view.Top + end));
      EXPECT_EQ(*lowerEnds.begin(), ToPixel(view.Top - end + 2 * h));
    } else {
      EXPECT_EQ(*upperEnds.begin(), view.Top);
      EXPECT_EQ(*lowerEnds.rbegin(), ToPixel(view.Top + 2 * h));
    }
  }
}

// The arrows of a cell come in the order the display list keeps: TE the lower one first
// (pointing the other way), TM the upper one first (pointing the same way).
TEST(TracedLines, ArrowPairsOfACell) {
  for (const TracedRenderer& r : TracedRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 1, 1));
    const std::vector<Arrow> arrows = Arrows(Draw(r.Draw, s).List);
    ASSERT_FALSE(arrows.empty());
    ASSERT_EQ(arrows.size() % 2, 0u);
    for (size_t i = 0; i < arrows.size(); i += 2) {
      EXPECT_EQ(arrows[i].X, arrows[i + 1].X);
      if (r.Te) {
        EXPECT_GT(arrows[i].Y, arrows[i + 1].Y);
        EXPECT_TRUE(Opposite(arrows[i].Points, arrows[i + 1].Points));
      } else {
        EXPECT_LT(arrows[i].Y, arrows[i + 1].Y);
        EXPECT_EQ(arrows[i].Points, arrows[i + 1].Points);
      }
    }
  }
}

TEST(TracedLines, TeM0SideViewDrawsStraightLinesAlongZHalfAWavelengthEachSideOfTheNodes) {
  SimulationState start = Mode(true, 1, 0);
  start.Display.LineNumberHyz = 3;
  SimulationState s = Prepared(start);
  const PixelRect& yz = s.Layout.ViewYZ;
  const double S = s.Layout.Scale;
  const std::vector<ListLine> segments = Segments(Draw(RenderTeH_YZ, s).List);
  ASSERT_FALSE(segments.empty());
  std::set<int32_t> rows;
  for (const ListLine& l : segments) {
    ASSERT_EQ(l.Y1, l.Y2);
    ASSERT_EQ(l.Color, s.Display.ColorH);  // NormTeY is 1: the intensity is the cut factor alone
    rows.insert(l.Y1);
  }
  // Heights b·(2i − 1)/(4N) and their mirror images about the middle of the view.
  std::set<int32_t> expected;
  const double h = HalfCellHeight(s);
  for (int32_t i = 1; i <= 3; ++i) {
    const double y = s.Guide.b * (2 * i - 1) / 12 * S;
    expected.insert(ToPixel(yz.Top + y));
    expected.insert(ToPixel(yz.Top - y + 2 * h));
  }
  EXPECT_EQ(rows, expected);
  // Every line runs over the whole view: from node 0 to half a wavelength past node Pi/kz.
  std::set<int32_t> columns;
  for (const ListLine& l : segments) {
    columns.insert(l.X1);
    columns.insert(l.X2);
  }
  EXPECT_EQ(*columns.begin(), yz.Left);
  EXPECT_EQ(*columns.rbegin(), yz.Right);
  EXPECT_EQ(columns.size(), static_cast<size_t>(yz.Right - yz.Left + 1));
}

TEST(TracedLines, TmCutOnTheWallGivesFullColourWhateverTheReference) {
  for (int32_t dependency : {0, 1}) {
    for (bool side : {true, false}) {
      SCOPED_TRACE(std::to_string(dependency) + (side ? " side" : " top"));
      SimulationState start = Mode(false, 1, 1);
      start.Cuts = {side ? 0.0 : 0.00375, side ? 0.0025 : 0.0, 0.00375};
      start.Display.Dependency = dependency;
      SimulationState s = Prepared(start);
      const std::vector<ListLine> segments = Segments(Draw(side ? RenderTmE_YZ : RenderTmE_XZ, s).List);
      ASSERT_FALSE(segments.empty());
      for (const ListLine& l : segments) ASSERT_EQ(l.Color, s.Display.ColorE);
    }
  }
}

TEST(TracedLines, LineCopiesExactlyOnTheViewEdgesStartWithArrows) {
  // A scale of 16 pixels a metre and kz = acos(1/2) keep the node positions exact.
  for (const TracedRenderer& r : TracedRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState s = Prepared(Mode(r.Te, 1, 1));
    s.Guide.kz = std::acos(0.5);
    s.Layout.Scale = 16;
    const PixelRect& yz = s.Layout.ViewYZ;
    const int32_t width = yz.Right - yz.Left;
    s.Guide.c = width / 16.0;
    const PixelRect view = r.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    struct Case {
      double ZOffset;
      int32_t Column;
      bool Drawn;
    };
    const Case cases[] = {{0.0, view.Left, true},
                          {width / 16.0, view.Left + width, true},
                          {(width + 0.5) / 16.0, view.Left + width, false}};
    for (const Case& c : cases) {
      bool found = false;
      for (const Arrow& a : Arrows(Draw(r.Draw, s, c.ZOffset).List)) found = found || a.X == c.Column;
      EXPECT_EQ(found, c.Drawn) << c.ZOffset;
    }
  }
}

TEST(TracedLines, TeRenderersPauseAfterEveryStepTmRenderersNever) {
  for (const TracedRenderer& r : TracedRenderers) {
    SCOPED_TRACE(r.Name);
    SimulationState start = Mode(r.Te, 1, 1);
    start.Display.WaitingPeriod = 1e-9;
    start.Display.*r.LineCount = 1;
    SimulationState s = Prepared(start);
    const Drawn drawn = Draw(r.Draw, s);
    ASSERT_FALSE(drawn.List.Lines.empty());
    if (r.Te) {
      // Line 1 of 1 starts at sin(k·u) = 1/2 and ends on the middle of the cell, a third of a
      // half wave from the node: one step per 1/Precision pixel up to there.
      const double reach = std::acos(0.5) / s.Guide.kz * s.Layout.Scale;
      EXPECT_NEAR(drawn.Pauses, reach * s.Display.Precision, 3);
    } else {
      EXPECT_EQ(drawn.Pauses, 0);
    }
    s.Display.*r.LineCount = 0;
    const Drawn none = Draw(r.Draw, s);
    EXPECT_TRUE(none.List.Lines.empty());
    EXPECT_EQ(none.Pauses, 0);
  }
}

}  // namespace
}  // namespace kalvor::test
