// TE(0,n) cross-sections against the field: Ex ∝ sin(ky·y) and Hy ∝ sin(ky·y) do not depend
// on x, change sign from row to row, and E × H points along +z. The lines are the TE(n,0)
// lines of the guide turned on its side: straight across the whole width (E) or height (H).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

struct Guide {
  const char* name;
  double a, b, kz;
};
// The start-up guide, and WR-90 at 16 GHz (TE01 there: β = 129.7602 rad/m).
const Guide Guides[] = {{"start-up", 0.015, 0.01, 500.0}, {"WR-90", 0.02286, 0.01016, 129.7602}};

SimulationState Te0n(const Guide& g, int32_t n) {
  SimulationState s = ModeState(0, 0, n);
  s.Guide.a = g.a;
  s.Guide.b = g.b;
  s.Guide.kz = g.kz;
  DeriveFromKz(s);
  return s;
}

TEST(Te0nCrossSection, ArrowsPointAlongTheFieldAndEcrossHAlongPlusZ) {
  for (const Guide& g : Guides) {
    for (const int32_t n : {1, 2, 3}) {
      for (const double cutShare : {0.0, 0.5}) {
        SCOPED_TRACE(::testing::Message() << g.name << " TE(0," << n << "), cut moved " << cutShare << " λg");
        const SimulationState start = Te0n(g, n);
        const double wavelength = 2 * HalfGuideWavelength(start);
        const SimulationState s = Prepared(WithZCutMovedBy(start, cutShare * wavelength));
        const double z = s.Cuts.IntersectionZ - ZOffset(s);

        const std::vector<ArrowHead> e = ArrowHeads(RenderTeE_XY, s);
        const std::vector<ArrowHead> h = ArrowHeads(RenderTeH_XY, s);
        ASSERT_EQ(e.size(), static_cast<size_t>(2 * s.Display.LineNumberExy * n));
        ASSERT_EQ(h.size(), static_cast<size_t>(2 * s.Display.LineNumberHxy * n));

        for (const ArrowHead& a : e) {
          const Tip t = GuidePoint(s, a);
          const double ex = TeEx(s, t.x, t.y, z);
          ASSERT_GT(std::abs(ex), 1.0) << a.X << "," << a.Y;
          EXPECT_EQ(Classify(a), ex > 0 ? Pointing::Right : Pointing::Left) << a.X << "," << a.Y;
        }
        // Hy has the shape of TeEx; screen y grows down like the guide's y.
        for (const ArrowHead& a : h) {
          const Tip t = GuidePoint(s, a);
          const double hy = TeEx(s, t.x, t.y, z);
          ASSERT_GT(std::abs(hy), 1.0) << a.X << "," << a.Y;
          EXPECT_EQ(Classify(a), hy > 0 ? Pointing::Down : Pointing::Up) << a.X << "," << a.Y;
        }
        ExpectPowerAlongPlusZ(e, h);
      }
    }
  }
}

// E lines run across the whole width and H lines over the whole height, at the heights where
// cos(ky·y) takes N equally spaced values and at x = (2k − 1)·a/(4N) and a − x.
TEST(Te0nCrossSection, StraightLinesAtTheirLevels) {
  for (const Guide& g : Guides) {
    for (const int32_t n : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << g.name << " TE(0," << n << ")");
      const SimulationState s = Prepared(Te0n(g, n));
      const PixelRect& v = s.Layout.ViewXY;
      const double scale = s.Layout.Scale;

      std::set<int32_t> rows;
      for (const ListLine& l : Segments(RenderTeE_XY, s)) {
        ASSERT_EQ(l.Y1, l.Y2);
        ASSERT_EQ(l.X1, v.Left);
        ASSERT_EQ(l.X2, v.Right);
        rows.insert(l.Y1);
      }
      const int32_t lines = s.Display.LineNumberExy;
      ASSERT_EQ(rows.size(), static_cast<size_t>(2 * lines * n));
      for (const int32_t row : rows) {
        const double y = (row + 0.5 - v.Top) / scale;
        const double level = std::cos(n * StoredPi * y / g.b);
        // Nearest of the levels ±(1 − (2k − 1)/(2N)) within a pixel's change of cos.
        double best = std::numeric_limits<double>::infinity();
        for (int32_t k = 1; k <= lines; ++k) {
          const double target = 1 - (2.0 * k - 1) / (2.0 * lines);
          best = std::min({best, std::abs(level - target), std::abs(level + target)});
        }
        EXPECT_LT(best, n * StoredPi / g.b / scale) << row;
      }

      std::set<int32_t> columns;
      int32_t top = v.Bottom, bottom = v.Top;
      for (const ListLine& l : Segments(RenderTeH_XY, s)) {
        ASSERT_EQ(l.X1, l.X2);
        columns.insert(l.X1);
        top = std::min({top, l.Y1, l.Y2});
        bottom = std::max({bottom, l.Y1, l.Y2});
      }
      EXPECT_LE(top, v.Top + 1);
      EXPECT_GE(bottom, v.Bottom - 1);
      const int32_t hLines = s.Display.LineNumberHxy;
      std::set<int32_t> expected;
      for (int32_t k = 1; k <= hLines; ++k) {
        const double x = (2.0 * k - 1) * g.a / (4.0 * hLines) * scale;
        expected.insert(ToPixel(v.Left + x));
        expected.insert(ToPixel(v.Left - x + 2 * HalfCellWidth(s)));
      }
      EXPECT_EQ(columns, expected);
    }
  }
}

// TE(0,n) in a × b is TE(n,0) in b × a turned by +90°, (x, y) → (y, a − x): at the same
// scale its E rows stand where the turned guide's E columns stand, and its H columns where the
// turned guide's H rows stand, within a pixel. The two are drawn by different code.
TEST(Te0nCrossSection, TurnedGuideDrawsTheSameLines) {
  constexpr double Scale = 20000;  // a and b whole pixels. Units: pixels per metre
  const auto laidOut = [](SimulationState s) {
    s = Prepared(s);
    s.Layout.Scale = Scale;
    s.Layout.ViewXY = {100, 50, 100 + ToPixel(s.Guide.a * Scale), 50 + ToPixel(s.Guide.b * Scale)};
    return s;
  };
  // Offsets of the lines' rows (horizontal lines) or columns (vertical ones) from the view's
  // top or left edge.
  const auto offsets = [](Renderer draw, const SimulationState& s, bool rows) {
    std::vector<double> found;
    // Drawn on the layout given, which the usual helpers would lay out anew.
    SimulationState plain = s;
    plain.Display.ArrowExy = plain.Display.ArrowHxy = 2;
    RecordingCanvas canvas(ClientWidth, ClientHeight);
    RunRenderer(draw, canvas, plain, HalfCellWidth(plain), HalfCellHeight(plain), ZOffset(plain));
    for (const ListLine& l : ParseDisplayList(canvas.Text()).Lines) {
      if (rows && l.Y1 == l.Y2) found.push_back(l.Y1 - s.Layout.ViewXY.Top);
      if (!rows && l.X1 == l.X2) found.push_back(l.X1 - s.Layout.ViewXY.Left);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  };
  const auto within = [](const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_GE(got.size(), 4u);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_LE(std::abs(got[i] - want[i]), 1.0) << i;
  };
  for (const int32_t n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    SimulationState upright = ModeState(0, 0, n);
    SimulationState turned = ModeState(0, n, 0);
    turned.Guide.a = upright.Guide.b;
    turned.Guide.b = upright.Guide.a;
    DeriveFromKz(turned);
    const SimulationState s = laidOut(upright);
    const SimulationState t = laidOut(turned);
    within(offsets(RenderTeE_XY, s, true), offsets(RenderTeE_XY, t, false));
    // x → y′ = a − x: the H columns mirrored are the turned guide's H rows; the set is symmetric.
    std::vector<double> columns = offsets(RenderTeH_XY, s, false);
    for (double& c : columns) c = (s.Layout.ViewXY.Right - s.Layout.ViewXY.Left) - c;
    std::sort(columns.begin(), columns.end());
    within(columns, offsets(RenderTeH_XY, t, true));
  }
}

}  // namespace
}  // namespace kalvor::test
