/*
 * Paints whole pictures into a recording canvas and checks the display list it writes, together
 * with the layout, cut positions and renderer order behind the picture. Tests set up a state,
 * change a few settings, then either call the layout and ordering functions directly or go through
 * Render, which runs PaintPicture and returns the text. Painting writes the layout and cut
 * positions back into the state, so s.Layout and s.Cuts are read after the call. Where exact text
 * would be too rigid, ParseDisplayList splits it into lines, texts and rectangles.
 */
#include "picture/picture_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "model/derivation.h"
#include "model/simulation_state.h"
#include "model/truncate.h"
#include "picture/layout.h"
#include "picture/recording_canvas.h"
#include "picture/renderers.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

// Type 1 is the value that gets the views drawn; with 0, 2 or -1 the pass stops after the
// background, so a test without this setting would look at an almost empty picture.
SimulationState Waveguide() {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  return s;
}

// The state is taken by reference because PaintPicture stores the layout and the first cut
// placement in it and callers read them afterwards. A second Render of the same state therefore
// starts with its cuts already placed.
std::string Render(SimulationState& s, int32_t w = 1000, int32_t h = 700) {
  RecordingCanvas canvas(w, h);
  PaintPicture(canvas, s, PixelRect{0, 0, w, h});
  return canvas.Text();
}

TEST(Layout, DefaultsAt1000x700) {
  SimulationState s = Waveguide();
  ComputeLayout(s, 1000, 700);
  // One scale serves all three views, so a shared guide length has the same pixel length in each:
  // a spans 351 pixels across the cross-section (830 − 479) and down the top view (675 − 324), and
  // b spans 234 in both upper views.
  EXPECT_EQ(s.Layout.ViewYZ, (PixelRect{64, 45, 415, 279}));
  EXPECT_EQ(s.Layout.ViewXY, (PixelRect{479, 45, 830, 279}));
  EXPECT_EQ(s.Layout.ViewXZ, (PixelRect{64, 324, 415, 675}));
}

TEST(Layout, SinglePrecisionMarginAndLegendToggle) {
  SimulationState s = Waveguide();
  ComputeLayout(s, 200, 700);
  EXPECT_EQ(s.Layout.ViewYZ.Left, 12);
  ComputeLayout(s, 1000, 700);
  // A copy, since the next ComputeLayout overwrites s.Layout and the comparison needs both
  // results.
  const ViewLayout withLegend = s.Layout;
  s.Display.Legend = 0;
  ComputeLayout(s, 1000, 700);
  EXPECT_GT(s.Layout.Scale, withLegend.Scale);
  EXPECT_NE(s.Layout.ViewXY, withLegend.ViewXY);
  EXPECT_NE(s.Layout.ViewYZ, withLegend.ViewYZ);
  EXPECT_NE(s.Layout.ViewXZ, withLegend.ViewXZ);
}

TEST(Layout, ScaleComesFromTheLimitingDirection) {
  SimulationState s = Waveguide();
  ComputeLayout(s, 4000, 500);  // very wide: the height limits
  // The side view (b high) stands above the top view (a high), and the side view (c wide) stands
  // left of the cross-section (a wide). The height is therefore divided by b + a and the width by
  // c + a, each enlarged by k, and the smaller quotient becomes the scale.
  const double k = 3 * static_cast<double>(MarginFactorWithLegend) + 1;
  EXPECT_EQ(s.Layout.Scale, 500 / ((s.Guide.b + s.Guide.a) * k));
  ComputeLayout(s, 500, 4000);  // very tall: the width limits
  EXPECT_EQ(s.Layout.Scale, 500 / ((s.Guide.c + s.Guide.a) * k));
}

TEST(DisplayList, DefaultPictureStartsWithTheDocumentedLines) {
  SimulationState s = Waveguide();
  const std::string text = Render(s);
  // Frame lines lie one pixel outside their view: the cross-section covers 479 to 830 by 45 to
  // 279, its box runs from 478 to 831 by 44 to 280. The side view gets only a top and a bottom
  // line, its ends staying open.
  const std::string head =
      "size 1000 700\n"
      "rect 0 0 1000 700 solid 1 00ffffff 00ffffff\n"
      "line 478 44 831 44 solid 3 00000000\n"
      "line 831 44 831 280 solid 3 00000000\n"
      "line 831 280 478 280 solid 3 00000000\n"
      "line 478 280 478 44 solid 3 00000000\n"
      "line 64 44 415 44 solid 3 00000000\n"
      "line 64 280 415 280 solid 3 00000000\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
}

// Streamed, the list arrives in bounded blocks that join to exactly the list kept in memory.
TEST(DisplayList, StreamedInBoundedBlocksAsTheWholeList) {
  SimulationState state = Waveguide();
  state.Guide.m = 5;
  state.Display.LineNumberHxy = 60;
  // Copied before the first painting, which places the cuts in the state; both paintings must
  // start from the same input for the texts to be comparable.
  SimulationState copy = state;
  const std::string whole = Render(state);
  // The list must exceed 262144 bytes. With each block below 131072 it then cannot arrive in one
  // or two pieces, so the bounds further down really test the splitting.
  ASSERT_GT(whole.size(), 4u << 16);  // several blocks

  RecordingCanvas canvas(1000, 700);
  std::string joined;
  size_t blocks = 0;
  size_t largest = 0;
  canvas.StreamTo([&](std::string_view block) {
    joined += block;
    ++blocks;
    largest = std::max(largest, block.size());
  });
  PaintPicture(canvas, copy, PixelRect{0, 0, 1000, 700});
  // Read before Finish, while the canvas may still hold an unsent tail; Finish hands that over and
  // leaves the text empty.
  EXPECT_LT(canvas.Text().size(), 1u << 17);  // what waits to be handed on stays small
  canvas.Finish();
  EXPECT_TRUE(canvas.Text().empty());
  EXPECT_EQ(joined, whole);
  EXPECT_GT(blocks, 3u);
  EXPECT_LT(largest, 1u << 17);
}

TEST(DisplayList, LegendAxesLettersAndCaptions) {
  SimulationState s = Waveguide();
  const test::DisplayList list = test::ParseDisplayList(Render(s));
  // Axis of x above the cross-section: from its left edge, two thirds down the top margin.
  const std::string x_axis = "line 479 30 507 30 solid 1 00000000";
  EXPECT_NE(std::find(list.Raw.begin(), list.Raw.end(), x_axis), list.Raw.end());
  ASSERT_EQ(list.Texts.size(), 8u);
  // Letters come in pairs, one pair per view: x and y for the cross-section, z and y for the side
  // view, z and x for the top view. The two captions follow as texts 6 and 7.
  const char* letters[] = {"x", "y", "z", "y", "z", "x"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Texts[i].Text, letters[i]);
  // x of the cross-section: centred above the axis; y: right-aligned left of it.
  EXPECT_EQ(list.Texts[0].Flags, "center|bottom|singleline");
  EXPECT_EQ((std::array{list.Texts[0].L, list.Texts[0].T, list.Texts[0].R, list.Texts[0].B}),
            (std::array{479, 1, 507, 30}));
  EXPECT_EQ(list.Texts[1].Flags, "right|vcenter|singleline");
  // The box starts at the side view's right edge, 415, and ends two thirds into the 64 pixel gap:
  // 415 + 42 = 457.
  EXPECT_EQ((std::array{list.Texts[1].L, list.Texts[1].T, list.Texts[1].R, list.Texts[1].B}),
            (std::array{415, 45, 457, 73}));
  // z of the top view sits in the gap above it: yC = 324 − (324 − 279) div 3 = 309.
  EXPECT_EQ((std::array{list.Texts[4].L, list.Texts[4].T, list.Texts[4].R, list.Texts[4].B}),
            (std::array{64, 282, 92, 309}));
  // Captions right-aligned under the cross-section, level with the top view, 16 px lines.
  EXPECT_EQ(list.Texts[6].Text, "H-Feldlinien");
  // Colours hold red in the lowest byte, so 0x00FF0000 is blue for H and 0x000000FF is red for E.
  EXPECT_EQ(list.Texts[6].TextColor, 0x00FF0000u);
  EXPECT_EQ((std::array{list.Texts[6].L, list.Texts[6].T, list.Texts[6].R, list.Texts[6].B}),
            (std::array{479, 324, 830, 340}));
  EXPECT_EQ(list.Texts[7].Text, "E-Feldlinien");
  EXPECT_EQ(list.Texts[7].TextColor, 0x000000FFu);
  EXPECT_EQ((std::array{list.Texts[7].T, list.Texts[7].B}), (std::array{340, 356}));
}

TEST(DisplayList, CaptionLineHeightFallsBackToHalfTheTopView) {
  SimulationState s = Waveguide();
  // This measure reports every text as 400 pixels high, more than the whole top view, which forces
  // the fallback.
  RecordingCanvas canvas(1000, 700, [](std::string_view) { return TextExtent{50, 400}; });
  PaintPicture(canvas, s, PixelRect{0, 0, 1000, 700});
  const test::DisplayList list = test::ParseDisplayList(canvas.Text());
  ASSERT_EQ(list.Texts.size(), 8u);
  // hXZ = 675 − 324 = 351, so each caption line is 175 pixels high.
  EXPECT_EQ(list.Texts[6].B - list.Texts[6].T, 175);
  EXPECT_EQ(list.Texts[7].B - list.Texts[7].T, 175);
}

TEST(DisplayList, CutLinesAtTheFirstPlacement) {
  SimulationState s = Waveguide();
  const test::DisplayList list = test::ParseDisplayList(Render(s));
  EXPECT_EQ(s.Cuts.IntersectionX, 0.00375);
  EXPECT_EQ(s.Cuts.IntersectionY, 0.0025);
  EXPECT_EQ(s.Cuts.IntersectionZ, 0.00375);
  std::vector<test::ListLine> cuts;
  for (const auto& l : list.Lines)
    if (l.Style == "dashdotdot") cuts.push_back(l);
  ASSERT_EQ(cuts.size(), 4u);
  const double scale = s.Layout.Scale;
  // 64, 45, 324 and 479 are view edges from the default layout. The x cut appears twice because x
  // runs downwards in the top view but across in the cross-section.
  const int32_t z = static_cast<int32_t>(0.00375 * scale + 64);
  const int32_t y = static_cast<int32_t>(0.0025 * scale + 45);
  const int32_t xTop = static_cast<int32_t>(0.00375 * scale + 324);
  const int32_t xCross = static_cast<int32_t>(0.00375 * scale + 479);
  auto expect = [](const test::ListLine& l, std::array<int32_t, 4> ends) {
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), ends);
    EXPECT_EQ(l.Color, 0x0000FF00u);
    EXPECT_EQ(l.Width, 1);
  };
  // Outer ends overshoot the views by 5 pixels: 45 − 5 = 40, 675 + 5 = 680, 64 − 5 = 59, 830 + 5 =
  // 835. The two x cuts instead stop at the cross-section's left edge, 479, and the top view's
  // upper edge, 324.
  expect(cuts[0], {z, 40, z, 680});
  expect(cuts[1], {59, y, 835, y});
  expect(cuts[2], {59, xTop, 479, xTop});
  expect(cuts[3], {xCross, 40, xCross, 324});
}

TEST(PicturePass, FirstPlacementForNZeroAndOnlyWhenXIsUnplaced) {
  SimulationState s = Waveguide();
  s.Guide.n = 0;
  Render(s);
  EXPECT_EQ(s.Cuts.IntersectionY, s.Guide.b * 0.5);

  SimulationState withoutX = Waveguide();
  withoutX.Guide.m = 0;
  withoutX.Guide.n = 2;
  DeriveFromKz(withoutX);
  Render(withoutX);
  EXPECT_EQ(withoutX.Cuts.IntersectionX, withoutX.Guide.a * 0.5);
  // With n = 2 the cut lands at b / (4n) = b / 8, while an index of zero, like m here, puts it in
  // the middle.
  EXPECT_EQ(withoutX.Cuts.IntersectionY, withoutX.Guide.b / 8);
  EXPECT_EQ(withoutX.Derived.NormTeX, 1.0);

  SimulationState placed = Waveguide();
  placed.Cuts.IntersectionX = 0.001;
  placed.Cuts.IntersectionY = -1.0;
  Render(placed);
  EXPECT_EQ(placed.Cuts.IntersectionX, 0.001);
  EXPECT_EQ(placed.Cuts.IntersectionY, -1.0);  // an ordinary position once x is placed
}

TEST(PicturePass, HalfCellsFollowTheCrossSection) {
  SimulationState s = Waveguide();
  s.Guide.m = 2;
  s.Guide.n = 3;
  ComputeLayout(s, 1000, 700);
  // A half cell is the view's extent divided by twice the mode index: 351 / (2·2) across and 234 /
  // (2·3) down. An index of zero counts as one, giving 234 / 2 = 117 and 351 / 2 = 175.5 instead
  // of a division by zero.
  EXPECT_EQ(HalfCellWidth(s), 351.0 / 4);
  EXPECT_EQ(HalfCellHeight(s), 234.0 / 6);
  s.Guide.n = 0;
  EXPECT_EQ(HalfCellHeight(s), 117.0);
  s.Guide.m = 0;
  s.Guide.n = 1;
  EXPECT_EQ(HalfCellWidth(s), 175.5);
}

// TE(0,n) in the whole picture: no E in the side view (Ey ≡ 0), E lines straight across the
// top view and H lines along z in it at x = (2i − 1)·a/(4N) and a − x; every point in the client.
TEST(PicturePass, Te0nViews) {
  for (const int32_t n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    SimulationState s = Waveguide();
    s.Guide.m = 0;
    s.Guide.n = n;
    s.Guide.kz = 300.0 * n;
    DeriveFromKz(s);
    const test::DisplayList list = test::ParseDisplayList(Render(s));
    const PixelRect yz = s.Layout.ViewYZ;
    const PixelRect xz = s.Layout.ViewXZ;
    const auto inside = [](const PixelRect& r, int32_t x, int32_t y) {
      return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
    };
    size_t sideH = 0, topE = 0, topH = 0;
    std::set<int32_t> topRows;
    const double scale = s.Layout.Scale;
    const int32_t lines = s.Display.LineNumberHxz;
    for (const test::ListLine& l : list.Lines) {
      ASSERT_TRUE(l.X1 >= 0 && l.X1 <= 1000 && l.Y1 >= -1 && l.Y1 <= 700) << l.X1 << "," << l.Y1;
      // Both ends must lie in the view. That drops the cut lines, which overshoot it, and so keeps
      // their row out of topRows, where it would break the exact comparison at the end.
      const bool side = inside(yz, l.X1, l.Y1) && inside(yz, l.X2, l.Y2);
      const bool top = inside(xz, l.X1, l.Y1) && inside(xz, l.X2, l.Y2);
      if (side && l.Color == s.Display.ColorE) ADD_FAILURE() << "E in the side view at " << l.X1 << "," << l.Y1;
      if (side && l.Color != s.Display.ColorE) ++sideH;
      // Arrowhead strokes are the only slanted lines.
      if (!top || (l.X1 != l.X2 && l.Y1 != l.Y2)) continue;
      if (l.Color == s.Display.ColorE) {
        ++topE;
        EXPECT_EQ(l.X1, l.X2);
        // The two pixels of slack allow for rounding at both walls.
        EXPECT_GE(std::abs(l.Y2 - l.Y1), xz.Bottom - xz.Top - 2);
      } else if (l.X1 != l.X2) {
        ++topH;
        topRows.insert(l.Y1);
      }
    }
    EXPECT_GT(sideH, 1000u);
    EXPECT_GT(topE, 0u);
    EXPECT_GT(topH, 100u);
    std::set<int32_t> expected;
    for (int32_t i = 1; i <= lines; ++i) {
      // For two lines, x is a/8 and 3a/8, and the mirrored rows stand at 7a/8 and 5a/8. With m = 0
      // a half cell is half the view, so twice its width is the full pixel extent of a. Comparing
      // sets catches missing rows as well as extra ones.
      const double x = (2.0 * i - 1) * s.Guide.a / (4.0 * lines) * scale;
      expected.insert(ToPixel(xz.Top + x));
      expected.insert(ToPixel(xz.Top - x + 2 * HalfCellWidth(s)));
    }
    EXPECT_EQ(topRows, expected);
  }
}

TEST(PicturePass, ZOffsetReducesTheStartModuloTheGuideWavelength) {
  SimulationState s = Waveguide();
  EXPECT_EQ(ZOffset(s), 0.0);
  const double lambda = 2 * s.Derived.Pi / s.Guide.kz;
  s.Guide.z0 = 1.5 * lambda;
  // One whole wavelength drops out of 1.5 and the remaining half is negated, so drawing starts at
  // or before the view's edge.
  EXPECT_NEAR(ZOffset(s), -lambda / 2, 1e-15);
  // Negative starts must land in the same half-open range, above −lambda and at most 0; −1e-9
  // probes the end where a plain remainder could turn positive.
  for (double z0 : {-0.001, -0.5 * lambda, -3.25 * lambda, -1e-9}) {
    s.Guide.z0 = z0;
    const double offset = ZOffset(s);
    EXPECT_LE(offset, 0.0) << z0;
    EXPECT_GT(offset, -lambda) << z0;
  }
}

TEST(PicturePass, ForegroundChoosesWhichRendererRunsLast) {
  SimulationState s = Waveguide();
  using Order = std::array<Renderer, 6>;
  EXPECT_EQ(FieldRenderOrder(s),
            (Order{RenderTeH_XY, RenderTeE_XY, RenderTeH_YZ, RenderTeE_YZ, RenderTeH_XZ, RenderTeE_XZ}));
  s.Display.ForegroundXY = 1;
  s.Display.ForegroundXZ = 5;  // any value but 1 keeps E in front
  s.Display.ForegroundYZ = 1;
  // The last renderer of a pair paints over the other, so the value 1 moves H to the end. The
  // choice is made per view, and the settings stay in force for the TM check below.
  EXPECT_EQ(FieldRenderOrder(s),
            (Order{RenderTeE_XY, RenderTeH_XY, RenderTeE_YZ, RenderTeH_YZ, RenderTeH_XZ, RenderTeE_XZ}));
  s.Guide.WaveType = 7;  // anything but 0 is TM
  EXPECT_EQ(FieldRenderOrder(s),
            (Order{RenderTmE_XY, RenderTmH_XY, RenderTmE_YZ, RenderTmH_YZ, RenderTmH_XZ, RenderTmE_XZ}));
}

TEST(PicturePass, TypeZeroDrawsOnlyTheBackground) {
  for (int32_t type : {0, 2, -1}) {
    SimulationState s = MakeDefaultState();
    s.Guide.Type = type;
    s.Display.ColorBackground = 0x00123456;
    // Comparing the complete text proves that nothing follows the background rectangle. The cut
    // still at −1, its unplaced value, shows that the pass ended before placing cuts.
    EXPECT_EQ(Render(s, 300, 200), "size 300 200\nrect 0 0 300 200 solid 1 00123456 00123456\n");
    EXPECT_EQ(s.Cuts.IntersectionX, -1.0);
  }
}

TEST(PicturePass, UnusableStatesEndWithDecorationsOnly) {
  struct Case {
    const char* name;
    void (*edit)(SimulationState&);
    int32_t w, h;
  };
  const Case cases[] = {
      {"kz zero", [](SimulationState& s) { s.Guide.kz = 0; }, 1000, 700},
      {"kz infinite", [](SimulationState& s) { s.Guide.kz = std::numeric_limits<double>::infinity(); }, 1000, 700},
      {"a zero", [](SimulationState& s) { s.Guide.a = 0; }, 1000, 700},
      {"b negative", [](SimulationState& s) { s.Guide.b = -0.01; }, 1000, 700},
      {"c NaN", [](SimulationState& s) { s.Guide.c = std::numeric_limits<double>::quiet_NaN(); }, 1000, 700},
      {"everything zero", [](SimulationState& s) { s.Guide.a = s.Guide.b = s.Guide.c = 0; }, 1000, 700},
      {"TE(0,0)", [](SimulationState& s) { s.Guide.m = s.Guide.n = 0; }, 1000, 700},
      {"TM m zero", [](SimulationState& s) { s.Guide.WaveType = 1, s.Guide.m = 0; }, 1000, 700},
      {"precision zero", [](SimulationState& s) { s.Display.Precision = 0; }, 1000, 700},
      {"empty client", [](SimulationState&) {}, 0, 0},
      {"one pixel", [](SimulationState&) {}, 1, 1},
      {"huge arrows", [](SimulationState& s) { s.Display.ArrowSize = 2147483647; }, 1000, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = Waveguide();
    // Derived values are not recomputed after the edit, so painting meets them as they were for
    // the default guide. The test asks that painting returns and that the background comes first,
    // in white.
    c.edit(s);
    const test::DisplayList list = test::ParseDisplayList(Render(s, c.w, c.h));
    ASSERT_FALSE(list.Rects.empty());
    EXPECT_EQ(list.Rects[0].BrushColor, 0x00FFFFFFu);
  }
}

TEST(PicturePass, ViewsAreSpacedByTheMargins) {
  // A taller guide: the gaps equal the margins in both directions.
  SimulationState s = Waveguide();
  s.Guide.b = 0.02;
  ComputeLayout(s, 1200, 900);
  const ViewLayout& v = s.Layout;
  EXPECT_EQ(v.ViewXY.Top, v.ViewYZ.Top);
  EXPECT_EQ(v.ViewXY.Bottom, v.ViewYZ.Bottom);
  EXPECT_EQ(v.ViewXZ.Left, v.ViewYZ.Left);
  EXPECT_EQ(v.ViewXZ.Right, v.ViewYZ.Right);
  // The gap is the client width times the single-precision factor, widened to double before
  // multiplying and then truncated; computing it in another precision could shift it by a pixel.
  EXPECT_EQ(v.ViewXY.Left - v.ViewYZ.Right, static_cast<int32_t>(1200 * static_cast<double>(MarginFactorWithLegend)));
}

}  // namespace
}  // namespace kalvor
