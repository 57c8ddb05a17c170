#include "model/field_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "model/derivation.h"
#include "model/simulation_state.h"

namespace kalvor {
namespace {

TEST(FieldFunctions, AmplitudesOfTheWorkedExample) {
  const SimulationState s = MakeDefaultState();
  // All three axes are left out, so the bare amplitude n·π/b remains.
  EXPECT_EQ(TeEx(s, -1.0, -1.0, -1.0), s.Derived.Pi / 0.01);
  EXPECT_NEAR(TeEx(s, -1.0, -1.0, -1.0), 314.159, 1e-3);
  // At x = a/2 the sine in x is 1 for m = 1, which leaves the amplitude -m·π/a ≈ -209.440.
  EXPECT_NEAR(TeEy(s, s.Guide.a / 2, -1.0, -1.0), -209.440, 1e-3);
  EXPECT_EQ(TeHz(s, 0, 0, 0), s.Derived.KcSquared / s.Guide.kz);
}

TEST(FieldFunctions, MinusOneLeavesTheFactorOutButACloseValueDoesNot) {
  const SimulationState s = MakeDefaultState();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double x = 0.004, y = 0.003;
  const double full = TeEx(s, x, y, -1.0);
  EXPECT_EQ(TeEx(s, x, y, nan), full);  // NaN is treated like −1.0
  // The marker is compared exactly: a value this close to -1.0 is a real z coordinate and brings
  // in its own factor.
  EXPECT_NE(TeEx(s, x, y, -1.0000000001), full);
  const double kx = (1 * s.Derived.Pi) / s.Guide.a;
  const double ky = (1 * s.Derived.Pi) / s.Guide.b;
  // Exact equality needs the same order here as in TeEx: the amplitude first, then the x factor,
  // then the y factor.
  EXPECT_EQ(full, s.Derived.Pi / 0.01 * std::cos(kx * x) * std::sin(ky * y));
  // Each component carries its own trigonometric factors in x, y and z.
  const double z = 0.001, kz = s.Guide.kz;
  const double amp = s.Derived.KcSquared / kz;
  EXPECT_DOUBLE_EQ(TmEz(s, x, y, z), amp * std::sin(kx * x) * std::sin(ky * y) * std::cos(kz * z));
  EXPECT_DOUBLE_EQ(TmEx(s, x, y, z), -s.Derived.Pi / 0.015 * std::cos(kx * x) * std::sin(ky * y) * std::sin(kz * z));
  EXPECT_DOUBLE_EQ(TmEy(s, x, y, z), -s.Derived.Pi / 0.01 * std::sin(kx * x) * std::cos(ky * y) * std::sin(kz * z));
  EXPECT_DOUBLE_EQ(TmHx(s, x, y, z), s.Derived.Pi / 0.01 * std::sin(kx * x) * std::cos(ky * y) * std::sin(kz * z));
  EXPECT_DOUBLE_EQ(TeHx(s, x, y, z), s.Derived.Pi / 0.015 * std::sin(kx * x) * std::cos(ky * y) * std::sin(kz * z));
}

TEST(FieldFunctions, TmEzVanishesOnEveryWall) {
  SimulationState s = MakeDefaultState();
  s.Guide.m = 2;
  s.Guide.n = 3;
  // Dividing by the amplitude makes the tolerances relative. kc² still belongs to the default
  // mode, which does no harm because it cancels.
  const double scale = s.Derived.KcSquared / s.Guide.kz;
  for (double t : {0.1, 0.37, 0.8}) {
    EXPECT_NEAR(TmEz(s, 0, t * s.Guide.b, -1.0) / scale, 0, 1e-14);
    // The far walls need a looser bound than x = 0 and y = 0, where the sine argument is zero. The
    // stored π is about 3.2e-15 too small, and n = 3 triples that to nearly 1e-14.
    EXPECT_NEAR(TmEz(s, s.Guide.a, t * s.Guide.b, -1.0) / scale, 0, 1e-13);
    EXPECT_NEAR(TmEz(s, t * s.Guide.a, 0, -1.0) / scale, 0, 1e-14);
    EXPECT_NEAR(TmEz(s, t * s.Guide.a, s.Guide.b, -1.0) / scale, 0, 1e-13);
  }
}

TEST(FieldFunctions, NormalisationOfTheDefaults) {
  SimulationState s = MakeDefaultState();
  ComputeNormalisation(s);
  // 3.25 is 1 + (a/b)² = 1 + 1.5², and 1.444 is 1 + (b/a)².
  EXPECT_NEAR(s.Derived.NormTeX, 3.25, 1e-12);
  EXPECT_NEAR(s.Derived.NormTeY, 1.4444444444444444, 1e-12);
  EXPECT_EQ(s.Derived.NormTmX, s.Derived.NormTeX);
  EXPECT_EQ(s.Derived.NormTmY, s.Derived.NormTeY);

  // Ex of a TE wave has n as a factor, so it vanishes everywhere. The norms are stored values and
  // need a new ComputeNormalisation call; at n = 0 the TE and TM results for y part, 1.0 against
  // infinity.
  s.Guide.n = 0;
  EXPECT_EQ(TeEx(s, 0.003, 0.002, 0.001), 0.0);
  ComputeNormalisation(s);
  EXPECT_EQ(s.Derived.NormTeY, 1.0);
  EXPECT_TRUE(std::isinf(s.Derived.NormTmY));
}

TEST(NumericHelpers, FloorCeilAbs) {
  struct {
    double in, floor, ceil, abs;
  } cases[] = {
      {-2.5, -3, -2, 2.5}, {2.5, 2, 3, 2.5},    {-3.0, -3, -3, 3.0}, {2.0, 2, 2, 2.0},
      {2.1, 2, 3, 2.1},    {-2.1, -3, -2, 2.1}, {-0.5, -1, 0, 0.5},  {0.0, 0, 0, 0.0},
  };
  // The whole numbers matter as much as the fractions: Floor(-3.0) must stay -3 and Ceil(2.0) must
  // stay 2, which a blind step of one after truncation would break.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Floor(c.in), c.floor);
    EXPECT_EQ(Ceil(c.in), c.ceil);
    EXPECT_EQ(Abs(c.in), c.abs);
  }
  // −0.0 counts as not negative; out-of-range values saturate instead of being undefined.
  EXPECT_EQ(Floor(-0.0), 0.0);
  // Converting a double outside the integer range is undefined in C++, so the limit must be
  // applied before any such conversion.
  EXPECT_EQ(Floor(1e300), 2147483647.0);
  EXPECT_EQ(Floor(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

// The one-point evaluation (one sincos per axis) must give every component bit for bit as the
// single-component functions do, left-out axes and signed zeros included: the pictures are
// drawn from it and their display lists may not change.
TEST(FieldFunctions, OnePointEvaluationMatchesEachComponentBitForBit) {
  using Function = double (*)(const SimulationState&, double, double, double);
  const std::pair<Component, Function> components[] = {
      {Component::TeEx, &TeEx}, {Component::TeEy, &TeEy}, {Component::TeHx, &TeHx}, {Component::TeHz, &TeHz},
      {Component::TmEx, &TmEx}, {Component::TmEy, &TmEy}, {Component::TmEz, &TmEz}, {Component::TmHx, &TmHx}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double coordinates[] = {-1.0, nan, 0.0, -0.0, 0.004, 0.0075, -0.0123, 0.015, 3.7e-7, 123.456, 1e22};
  // Comparing bit patterns tells -0.0 from 0.0, which == does not. NaNs are mapped to one value
  // because their payload bits may differ.
  const auto bits = [](double v) { return std::isnan(v) ? uint64_t{1} : std::bit_cast<uint64_t>(v); };
  for (const auto& [m, n] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{2, 3}, std::pair{5, 5}}) {
    SimulationState s = MakeDefaultState();
    s.Guide.m = m;
    s.Guide.n = n;
    // Set without a new derivation; both sides read the same state, so it need not describe a wave
    // that fits the mode.
    s.Guide.kz = 1234.5;
    for (const double x : coordinates) {
      for (const double y : coordinates) {
        for (const double z : coordinates) {
          const FieldPoint point(s, x, y, z);
          for (const auto& [component, function] : components) {
            ASSERT_EQ(bits(point(component)), bits(function(s, x, y, z)))
                << "component " << static_cast<int>(component) << " mode (" << m << "," << n << ") at " << x << ", "
                << y << ", " << z;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

// TE(0,n) in a × b is TE(n,0) in b × a turned by +90°: (x, y) → (y, a − x), vectors
// (Vx, Vy, Vz) → (Vy, −Vx, Vz). E = (TeEx, TeEy), H = (TeHx, TeEx-shape, TeHz) up to one factor
// per field, so the identity holds component by component on the picture's functions.
TEST(FieldFunctions, Te0nIsTeN0TurnedOnItsSide) {
  struct Guide {
    double a, b, kz;
  };
  for (const Guide& g : {Guide{0.015, 0.01, 500.0}, Guide{0.02286, 0.01016, 129.7602}}) {
    for (const int32_t n : {1, 2, 3}) {
      SCOPED_TRACE(::testing::Message() << g.a << " x " << g.b << " TE(0," << n << ")");
      SimulationState s = MakeDefaultState();
      s.Guide.a = g.a, s.Guide.b = g.b, s.Guide.kz = g.kz, s.Guide.m = 0, s.Guide.n = n;
      ASSERT_TRUE(DeriveFromKz(s).Ok);
      SimulationState r = s;
      r.Guide.a = g.b, r.Guide.b = g.a, r.Guide.m = n, r.Guide.n = 0;
      ASSERT_TRUE(DeriveFromKz(r).Ok);
      EXPECT_EQ(s.Derived.KcSquared, r.Derived.KcSquared);
      for (int i = 0; i < 50; ++i) {
        const double x = g.a * ((i * 37) % 101) / 100.0;
        const double y = g.b * ((i * 61) % 103) / 102.0;
        const double z = 0.0007 * i;
        const double xr = y, yr = g.a - x;
        const double tol = 1e-12 * (n * StoredPi / g.b + s.Derived.KcSquared / g.kz);
        // E: Ex′ = Ey, Ey′ = −Ex.
        EXPECT_NEAR(TeEx(r, xr, yr, z), TeEy(s, x, y, z), tol);
        EXPECT_NEAR(TeEy(r, xr, yr, z), -TeEx(s, x, y, z), tol);
        // H: Hx′ = Hy (the shape of TeEx), Hy′ = −Hx, Hz′ = Hz.
        EXPECT_NEAR(TeHx(r, xr, yr, z), TeEx(s, x, y, z), tol);
        EXPECT_NEAR(TeEx(r, xr, yr, z), -TeHx(s, x, y, z), tol);
        EXPECT_NEAR(TeHz(r, xr, yr, z), TeHz(s, x, y, z), tol);
      }
    }
  }
}

}  // namespace
}  // namespace kalvor
