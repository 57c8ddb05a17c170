// The cross-section against the physics: TE electric lines are level curves of
// cos(kx·x)·cos(ky·y) (the shape of Hz), TM magnetic lines level curves of sin(kx·x)·sin(ky·y)
// (the shape of Ez). The magnetic TE and electric TM lines run along the gradients of those
// functions, so they are level curves of ky²·ln|sin(kx·x)| − kx²·ln|sin(ky·y)| (TE) and
// ky²·ln|cos(kx·x)| − kx²·ln|cos(ky·y)| (TM) away from the cell edges and centres where
// these are singular.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

// Truncation puts a drawn point up to a pixel from the traced one in each direction, and the
// mirror images inherit up to a pixel of the view's own truncation.
constexpr double PixelTolerance = 2.0;

struct Wavenumbers {
  double kx, ky;  // rad/m
};

Wavenumbers ModeWavenumbers(const SimulationState& s) {
  return {s.Guide.m * std::numbers::pi / s.Guide.a, s.Guide.n * std::numbers::pi / s.Guide.b};
}

using Field = std::function<double(double, double)>;  // of guide metres x, y

// The values f takes within PixelTolerance of a drawn point (pixel centre). None of the
// functions here has an extremum inside such a small circle, so its rim bounds the range.
std::pair<double, double> RangeNear(const SimulationState& s, Point p, const Field& f) {
  const PixelRect& v = s.Layout.ViewXY;
  const double x = p.X + 0.5 - v.Left, y = p.Y + 0.5 - v.Top;
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (int32_t i = 0; i < 64; ++i) {
    const double angle = i * std::numbers::pi / 32;
    const double value = f((x + PixelTolerance * std::cos(angle)) / s.Layout.Scale,
                           (y + PixelTolerance * std::sin(angle)) / s.Layout.Scale);
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  }
  return {lo, hi};
}

// The levels of f that pass within PixelTolerance of every point the filter accepts: empty
// (first > second) when no single level curve of f follows the drawn curve.
std::pair<double, double> CommonLevels(const SimulationState& s, const Curve& curve, const Field& f,
                                       const std::function<bool(double, double)>& accept, size_t& used) {
  const PixelRect& v = s.Layout.ViewXY;
  double lo = -std::numeric_limits<double>::infinity(), hi = -lo;
  used = 0;
  for (const Point& p : curve.Points) {
    if (!accept((p.X + 0.5 - v.Left) / s.Layout.Scale, (p.Y + 0.5 - v.Top) / s.Layout.Scale)) continue;
    const auto [plo, phi] = RangeNear(s, p, f);
    lo = std::max(lo, plo);
    hi = std::min(hi, phi);
    ++used;
  }
  return {lo, hi};
}

bool Everywhere(double, double) {
  return true;
}

// Each line keeps the value 1 − (2k − 1)/(2N) it starts with: some k must fit the curve.
void ExpectLevelCurves(const SimulationState& s, const std::vector<Curve>& curves, const Field& f, int32_t lineCount) {
  for (const Curve& c : curves) {
    size_t used = 0;
    const auto [lo, hi] = CommonLevels(s, c, f, Everywhere, used);
    bool fits = false;
    for (int32_t k = 1; k <= lineCount; ++k) {
      const double value = 1 - (2.0 * k - 1) / (2.0 * lineCount);
      fits = fits || (lo <= value && value <= hi);
    }
    EXPECT_TRUE(fits) << "curve from " << c.Points.front().X << "," << c.Points.front().Y << " spans levels " << lo
                      << " … " << hi;
  }
}

struct Mode {
  int32_t m, n;
  friend void PrintTo(const Mode& mode, std::ostream* os) { *os << "(" << mode.m << "," << mode.n << ")"; }
};

class TeElectricLines : public ::testing::TestWithParam<Mode> {};

TEST_P(TeElectricLines, FollowLevelCurvesOfHz) {
  const Mode mode = GetParam();
  const SimulationState s = Prepared(ModeState(0, mode.m, mode.n));
  const Wavenumbers g = ModeWavenumbers(s);
  const int32_t lineCount = s.Display.LineNumberExy;
  const std::vector<Curve> curves = Curves(Segments(RenderTeE_XY, s), 4 * mode.m * mode.n);
  ASSERT_EQ(curves.size(), static_cast<size_t>(4 * mode.m * mode.n * lineCount));
  ExpectLevelCurves(
      s, curves, [&](double x, double y) { return std::abs(std::cos(g.kx * x) * std::cos(g.ky * y)); }, lineCount);
}

INSTANTIATE_TEST_SUITE_P(Modes, TeElectricLines, ::testing::Values(Mode{1, 1}, Mode{2, 3}, Mode{3, 1}, Mode{2, 1}));

class TmMagneticLines : public ::testing::TestWithParam<Mode> {};

TEST_P(TmMagneticLines, FollowLevelCurvesOfEz) {
  const Mode mode = GetParam();
  const SimulationState s = Prepared(ModeState(1, mode.m, mode.n));
  const Wavenumbers g = ModeWavenumbers(s);
  const int32_t lineCount = s.Display.LineNumberHxy;
  const std::vector<Curve> curves = Curves(Segments(RenderTmH_XY, s), 4 * mode.m * mode.n);
  ASSERT_EQ(curves.size(), static_cast<size_t>(4 * mode.m * mode.n * lineCount));
  ExpectLevelCurves(
      s, curves, [&](double x, double y) { return std::abs(std::sin(g.kx * x) * std::sin(g.ky * y)); }, lineCount);
}

INSTANTIATE_TEST_SUITE_P(Modes, TmMagneticLines, ::testing::Values(Mode{1, 1}, Mode{3, 2}, Mode{2, 3}));

// Gradient lines, checked as level curves of their first integral where it is regular (away
// from the cell edges for TE, from the mid-lines for TM).
void ExpectGradientLines(const SimulationState& s, Renderer render, bool te) {
  const Wavenumbers g = ModeWavenumbers(s);
  const double kx2 = g.kx * g.kx, ky2 = g.ky * g.ky;
  auto ux = [&](double x) { return te ? std::sin(g.kx * x) : std::cos(g.kx * x); };
  auto uy = [&](double y) { return te ? std::sin(g.ky * y) : std::cos(g.ky * y); };
  const Field integral = [&](double x, double y) {
    return ky2 * std::log(std::abs(ux(x))) - kx2 * std::log(std::abs(uy(y)));
  };
  auto regular = [&](double x, double y) { return std::abs(ux(x)) >= 0.2 && std::abs(uy(y)) >= 0.2; };
  const std::vector<Curve> curves = Curves(Segments(render, s), 4 * s.Guide.m * std::max(s.Guide.n, 1));
  size_t checked = 0;
  for (const Curve& c : curves) {
    size_t used = 0;
    const auto [lo, hi] = CommonLevels(s, c, integral, regular, used);
    if (used < 10) continue;
    EXPECT_LE(lo, hi) << "curve from " << c.Points.front().X << "," << c.Points.front().Y;
    ++checked;
  }
  EXPECT_GT(checked, curves.size() / 2);
}

TEST(TeMagneticLines, RunAlongTheGradientOfHz) {
  for (const Mode mode : {Mode{1, 1}, Mode{2, 3}, Mode{3, 1}}) {
    SCOPED_TRACE(::testing::Message() << "TE(" << mode.m << "," << mode.n << ")");
    ExpectGradientLines(Prepared(ModeState(0, mode.m, mode.n)), RenderTeH_XY, true);
  }
}

TEST(TmElectricLines, RunAlongTheGradientOfEz) {
  for (const Mode mode : {Mode{1, 1}, Mode{3, 2}, Mode{2, 3}}) {
    SCOPED_TRACE(::testing::Message() << "TM(" << mode.m << "," << mode.n << ")");
    ExpectGradientLines(Prepared(ModeState(1, mode.m, mode.n)), RenderTmE_XY, false);
  }
}

}  // namespace
}  // namespace kalvor::test
