// The exact option's side and top lines against the true field lines of the cut, which are
// the level curves |A(u)|^p·|cos(kz·z)| = s^p of the line started at A(u0) = s on a node
// (A = sin for TE magnetic, cos for TM electric lines, u across the guide, p = kc²/k²across).
// Every drawn point lies as close to its level curve as the specified lines lie to theirs, the
// level curves of A(u)·cos(kz·z); each misses the other's curves by more than twice that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "longitudinal/longitudinal_support.h"

namespace kalvor {
namespace {

using test::Draw;
using test::Mode;
using test::Prepared;

struct Geometry {
  double scale, h, top, left, kz, k, p, pi;
  bool te;
  std::vector<double> nodes;  // pixels from the view's left edge
};

// Points of the curve |A(u)|^p·cos(kz·z) = level in the quarter of a cell the lines are traced
// in (z from the node, u from the cell's edge), in pixels; sampled along u and along z so that
// both the steep and the flat parts are dense.
std::vector<std::pair<double, double>> Curve(const Geometry& g, double level, double p) {
  std::vector<std::pair<double, double>> points;
  const double quarter = g.pi / (2 * g.k);  // u of the cell's middle, metres
  auto across = [&](double u) { return g.te ? std::sin(g.k * u) : std::cos(g.k * u); };
  constexpr int Samples = 1200;
  for (int i = 0; i <= Samples; ++i) {
    const double u = quarter * i / Samples;
    const double a = std::pow(std::fabs(across(u)), p);
    if (a < level) continue;
    const double z = std::acos(level / a) / g.kz;
    points.emplace_back(z * g.scale, u * g.scale);
  }
  const double zEnd = std::acos(level) / g.kz;
  for (int i = 0; i <= Samples; ++i) {
    const double z = zEnd * i / Samples;
    const double c = level / std::cos(g.kz * z);
    if (c > 1) continue;
    const double r = std::pow(c, 1.0 / p);
    const double u = g.te ? std::asin(r) / g.k : std::acos(r) / g.k;
    points.emplace_back(z * g.scale, u * g.scale);
  }
  return points;
}

// The largest distance, in pixels, from any drawn point (folded into the quarter cell at its
// pixel's centre) to the nearest of the level curves of the lines' start points.
double WorstDistance(const test::DisplayList& list, const Geometry& g, int32_t count, double p) {
  std::vector<std::vector<std::pair<double, double>>> curves;
  for (int32_t i = 1; i <= count; ++i) {
    const double s = static_cast<double>(2 * i - 1) / (2 * count);
    curves.push_back(Curve(g, std::pow(s, p), p));
  }
  std::set<std::pair<int64_t, int64_t>> folded;  // in 1/16 pixel
  for (const test::ListLine& l : list.Lines) {
    for (const auto& [x, y] : {std::pair{l.X1, l.Y1}, std::pair{l.X2, l.Y2}}) {
      const double cx = x + 0.5 - g.left;
      double z = INFINITY;
      for (const double node : g.nodes) z = std::min(z, std::fabs(cx - node));
      double v = y + 0.5 - g.top;
      v -= std::floor(v / (2 * g.h)) * 2 * g.h;
      if (v > g.h) v = 2 * g.h - v;
      folded.insert({std::llround(z * 16), std::llround(v * 16)});
    }
  }
  double worst = 0;
  for (const auto& [zq, vq] : folded) {
    const double z = zq / 16.0, v = vq / 16.0;
    double best = INFINITY;
    for (const auto& curve : curves) {
      for (const auto& [cz, cv] : curve) best = std::min(best, std::hypot(cz - z, cv - v));
    }
    worst = std::max(worst, best);
  }
  return worst;
}

struct Case {
  const char* name;
  bool te;
  int32_t m, n;
  bool side;
  Renderer specified, exact;
};

TEST(ExactLines, LieOnTheTrueFieldLinesOfTheCut) {
  const Case cases[] = {
      {"TE11 side", true, 1, 1, true, RenderTeH_YZ, RenderTeH_YZ_Exact},
      {"TE11 top", true, 1, 1, false, RenderTeH_XZ, RenderTeH_XZ_Exact},
      {"TM11 side", false, 1, 1, true, RenderTmE_YZ, RenderTmE_YZ_Exact},
      {"TM11 top", false, 1, 1, false, RenderTmE_XZ, RenderTmE_XZ_Exact},
      {"TE31 side", true, 3, 1, true, RenderTeH_YZ, RenderTeH_YZ_Exact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = Prepared(Mode(c.te, c.m, c.n));
    const int32_t count = 7;
    s.Display.ArrowHyz = s.Display.ArrowHxz = s.Display.ArrowEyz = s.Display.ArrowExz = 2;  // lines only
    s.Display.LineNumberHyz = s.Display.LineNumberHxz = s.Display.LineNumberEyz = s.Display.LineNumberExz = count;
    const PixelRect& rect = c.side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const double k = c.side ? c.n * s.Derived.Pi / s.Guide.b : c.m * s.Derived.Pi / s.Guide.a;
    Geometry g{s.Layout.Scale, c.side ? HalfCellHeight(s) : HalfCellWidth(s), static_cast<double>(rect.Top),
               static_cast<double>(rect.Left), s.Guide.kz, k, s.Derived.KcSquared / (k * k), s.Derived.Pi, c.te, {}};
    const double spacing = s.Derived.Pi / s.Guide.kz * g.scale;
    for (int i = 0; i < 8; ++i) g.nodes.push_back(ZOffset(s) * g.scale + i * spacing);

    const test::DisplayList exact = Draw(c.exact, s).List;
    const test::DisplayList specified = Draw(c.specified, s).List;
    ASSERT_GT(exact.Lines.size(), 100u);
    const double exactOnExact = WorstDistance(exact, g, count, g.p);
    const double specifiedOnExact = WorstDistance(specified, g, count, g.p);
    const double exactOnSpecified = WorstDistance(exact, g, count, 1.0);
    const double specifiedOnSpecified = WorstDistance(specified, g, count, 1.0);
    // Pixel centres against the curve: within a pixel, apart from the tips of the loops, where
    // the step that jumps to the middle ends up to 1.43 px from the curve for the specified
    // lines too.
    EXPECT_LE(exactOnExact, 1.5);
    EXPECT_LE(exactOnExact, specifiedOnSpecified + 0.05);
    EXPECT_GT(specifiedOnExact, 2 * exactOnExact);
    EXPECT_GT(exactOnSpecified, 2 * specifiedOnSpecified);
    std::printf("%s: p %.3f, exact lines %.2f px from the true curves, specified %.2f px; against the "
                "specified curves %.2f and %.2f px\n",
                c.name, g.p, exactOnExact, specifiedOnExact, exactOnSpecified, specifiedOnSpecified);
  }
}

// Where the exponent is 1 the two are the same lines: the top view of TE(m,0) and the side
// view of TE(0,n).
TEST(ExactLines, SameAsTheSpecifiedWhereTheExponentIsOne) {
  const struct {
    int32_t m, n;
    Renderer specified, exact;
  } cases[] = {{1, 0, RenderTeH_XZ, RenderTeH_XZ_Exact},
               {2, 0, RenderTeH_XZ, RenderTeH_XZ_Exact},
               {0, 1, RenderTeH_YZ, RenderTeH_YZ_Exact},
               {0, 2, RenderTeH_YZ, RenderTeH_YZ_Exact}};
  for (const auto& c : cases) {
    SimulationState s = Prepared(Mode(true, c.m, c.n));
    const test::DisplayList specified = Draw(c.specified, s).List;
    ASSERT_GT(specified.Lines.size(), 100u) << c.m << c.n;
    EXPECT_EQ(Draw(c.exact, s).List.Raw, specified.Raw) << c.m << c.n;
  }
}

// With the option on the pass draws the exact rows in place of the traced ones and leaves the
// cross-section and the straight lines alone.
TEST(ExactLines, ThePassSwapsOnlyTheTracedRows) {
  for (const bool te : {true, false}) {
    SimulationState s = Prepared(Mode(te, 1, 1));
    const std::array<const RendererRow*, 6> specified = FieldRenderRows(s);
    s.Display.ExactLines = 1;
    const std::array<const RendererRow*, 6> exact = FieldRenderRows(s);
    for (size_t i = 0; i < 6; ++i) {
      const bool traced = specified[i]->View != ViewPlane::CrossSection &&
                          (specified[i]->Wave == WaveKind::TE) == (specified[i]->Field == FieldKind::Magnetic);
      EXPECT_EQ(exact[i]->Layer, traced ? RowLayer::ExactLines : RowLayer::FieldLines) << i;
      EXPECT_EQ(exact[i]->View, specified[i]->View);
      EXPECT_EQ(exact[i]->Field, specified[i]->Field);
      if (!traced) {
        EXPECT_EQ(exact[i], specified[i]);
      }
    }
  }
}

}  // namespace
}  // namespace kalvor
