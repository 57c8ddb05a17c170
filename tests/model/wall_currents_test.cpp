// Wall currents and charges against the physics they must obey: charge conservation on every
// wall, the TM identity J = vp·ρ·z, the current passing the guide's edges unbroken, the
// conductor loss of the closed forms, and the WR-90 check values.
#include "model/wall_currents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/derivation.h"
#include "model/readouts.h"

namespace kalvor {
namespace {

constexpr double Wr90A = 0.02286, Wr90B = 0.01016;

struct ModeCase {
  const char* Name;
  int32_t WaveType;
  int32_t m, n;
  double FrequencyGHz;     // in WR-90; the default guide uses the same ratio to the cut-off
  double AlphaDbPerMetre;  // conductor loss in WR-90 with copper
};

// The loss values are the closed forms' check values for copper.
const ModeCase Modes[] = {
    {"TE10", 0, 1, 0, 10, 0.10839}, {"TE20", 0, 2, 0, 15, 0.25087}, {"TE01", 0, 0, 1, 16, 0.41512},
    {"TE11", 0, 1, 1, 20, 0.32005}, {"TE21", 0, 2, 1, 25, 0.35398}, {"TM11", 1, 1, 1, 20, 0.25773},
    {"TM21", 1, 2, 1, 25, 0.23029},
};

struct Guide {
  const char* Name;
  double a, b;
};
const Guide Guides[] = {{"WR-90", Wr90A, Wr90B}, {"15x10 mm", 0.015, 0.01}};

double CutoffFrequency(double a, double b, int32_t m, int32_t n) {
  return SpeedOfLight / 2 * std::sqrt((m / a) * (m / a) + (n / b) * (n / b));
}

SimulationState StateFor(const ModeCase& mode, const Guide& guide) {
  SimulationState s = MakeDefaultState();
  s.Guide.a = guide.a;
  s.Guide.b = guide.b;
  s.Guide.m = mode.m;
  s.Guide.n = mode.n;
  s.Guide.WaveType = mode.WaveType;
  const double ratio = mode.FrequencyGHz * 1e9 / CutoffFrequency(Wr90A, Wr90B, mode.m, mode.n);
  const double f = ratio * CutoffFrequency(guide.a, guide.b, mode.m, mode.n);
  const double k = 2 * std::numbers::pi * f / SpeedOfLight;
  const double kx = mode.m * std::numbers::pi / guide.a, ky = mode.n * std::numbers::pi / guide.b;
  s.Guide.kz = std::sqrt(k * k - kx * kx - ky * ky);
  EXPECT_TRUE(DeriveFromKz(s).Ok);
  return s;
}

template <class Body>
void ForEveryModeAndGuide(Body&& body) {
  for (const Guide& guide : Guides) {
    for (const ModeCase& mode : Modes) {
      SCOPED_TRACE(std::string(mode.Name) + " in " + guide.Name);
      body(mode, guide, MakeWallWave(StateFor(mode, guide)));
    }
  }
}

// Points spread over a wall and a period, away from nothing in particular.
std::vector<std::pair<double, double>> SamplePoints(double length) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 7; ++i) {
    for (int j = 0; j < 5; ++j) points.push_back({length * (0.05 + 0.13 * i), 0.3 + 1.17 * j});
  }
  return points;
}

TEST(WallCurrents, ChargeIsConservedOnEveryWall) {
  // ∂Js/∂s + ∂Jz/∂z + ∂ρ/∂t = 0, with ∂/∂z = β·∂/∂theta and ∂/∂t = −ω·∂/∂theta.
  ForEveryModeAndGuide([](const ModeCase&, const Guide&, const WallWave& w) {
    const WallPeaks peaks = PeaksOf(w);
    const double scale = peaks.Current * std::sqrt(w.Kc2 + w.Beta * w.Beta);
    double largestTerm = 0;
    for (Wall wall : AllWalls) {
      for (const auto& [s, theta] : SamplePoints(WallLength(w, wall))) {
        const double ds = 1e-7, dt = 1e-5;
        const double dJs = (WallAt(w, wall, s + ds, theta).Js - WallAt(w, wall, s - ds, theta).Js) / (2 * ds);
        const WallSample after = WallAt(w, wall, s, theta + dt), before = WallAt(w, wall, s, theta - dt);
        const double dJz = w.Beta * (after.Jz - before.Jz) / (2 * dt);
        const double dRho = -w.Omega * (after.Rho - before.Rho) / (2 * dt);
        EXPECT_NEAR((dJs + dJz + dRho) / scale, 0.0, 1e-6) << "wall " << static_cast<int>(wall) << " s " << s;
        largestTerm = std::max({largestTerm, std::abs(dJs), std::abs(dJz), std::abs(dRho)});
      }
    }
    // The terms are not all zero, or the check would prove nothing.
    EXPECT_GT(largestTerm, 0.1 * scale);
  });
}

TEST(WallCurrents, TmCurrentIsTheChargeMovingAtThePhaseVelocity) {
  ForEveryModeAndGuide([](const ModeCase& mode, const Guide&, const WallWave& w) {
    if (mode.WaveType == 0) return;
    const double vp = w.Omega / w.Beta;
    for (Wall wall : AllWalls) {
      for (const auto& [s, theta] : SamplePoints(WallLength(w, wall))) {
        const WallSample q = WallAt(w, wall, s, theta);
        EXPECT_EQ(q.Js, 0.0);
        EXPECT_NEAR(q.Jz, vp * q.Rho, 1e-12 * PeaksOf(w).Current);
      }
    }
  });
}

TEST(WallCurrents, CurrentPassesEveryEdgeUnbroken) {
  ForEveryModeAndGuide([](const ModeCase&, const Guide&, const WallWave& w) {
    const double peak = PeaksOf(w).Current;
    for (size_t i = 0; i < AllWalls.size(); ++i) {
      const Wall from = AllWalls[i], to = AllWalls[(i + 1) % AllWalls.size()];
      for (double theta : {0.0, 0.7, 2.1}) {
        const WallSample end = WallAt(w, from, WallLength(w, from), theta);
        const WallSample start = WallAt(w, to, 0.0, theta);
        EXPECT_NEAR(end.Js, start.Js, 1e-12 * peak);
        EXPECT_NEAR(end.Jz, start.Jz, 1e-12 * peak);
      }
    }
  });
}

// Composite Simpson over [0, length] with an even count of intervals.
template <class F>
double Integrate(F&& f, double length, int intervals = 2000) {
  const double h = length / intervals;
  double sum = f(0.0) + f(length);
  for (int i = 1; i < intervals; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(i * h);
  return sum * h / 3;
}

// The closed forms of the conductor loss of an air-filled guide. Units: Np/m
double ClosedFormAlpha(const ModeCase& mode, double a, double b, double f, double rs) {
  const double eta = FreeSpaceImpedance;
  const double r = CutoffFrequency(a, b, mode.m, mode.n) / f, q = std::sqrt(1 - r * r);
  const double m = mode.m, n = mode.n;
  if (mode.WaveType == 0 && mode.n == 0) return rs / (b * eta * q) * (1 + 2 * b / a * r * r);
  if (mode.WaveType == 0 && mode.m == 0) return rs / (a * eta * q) * (1 + 2 * a / b * r * r);
  if (mode.WaveType == 0) {
    return 2 * rs / (b * eta * q) *
           ((1 + b / a) * r * r +
            (1 - r * r) * (b / a * (b / a * m * m + n * n)) / ((b * m / a) * (b * m / a) + n * n));
  }
  return 2 * rs / (b * eta * q) * (m * m * (b / a) * (b / a) * (b / a) + n * n) / ((b * m / a) * (b * m / a) + n * n);
}

TEST(WallCurrents, LossOfTheWallCurrentsIsTheClosedForm) {
  constexpr double Copper = 5.8e7;  // S/m
  const double dbPerNeper = 20 / std::log(10.0);
  ForEveryModeAndGuide([&](const ModeCase& mode, const Guide& guide, const WallWave& w) {
    const double f = w.Omega / (2 * std::numbers::pi);
    const double rs = std::sqrt(w.Omega * VacuumPermeability / (2 * Copper));
    // |J|² of the phasor: the squares of the instants a quarter period apart.
    double ring = 0;
    for (Wall wall : AllWalls) {
      ring += Integrate(
          [&](double s) {
            const WallSample p = WallAt(w, wall, s, 0.0), q = WallAt(w, wall, s, std::numbers::pi / 2);
            return p.Js * p.Js + p.Jz * p.Jz + q.Js * q.Js + q.Jz * q.Jz;
          },
          WallLength(w, wall));
    }
    const double alpha = rs / 2 * ring / (2 * ModePower(w));
    EXPECT_NEAR(alpha / ClosedFormAlpha(mode, guide.a, guide.b, f, rs), 1.0, 1e-9);
    if (guide.a == Wr90A) {
      EXPECT_NEAR(alpha * dbPerNeper, mode.AlphaDbPerMetre, 0.6e-5);
    }
  });
}

TEST(WallCurrents, Te10AtOneWattInWr90) {
  const SimulationState s = StateFor(Modes[0], Guides[0]);
  const WallWave unit = MakeWallWave(s);
  const WallWave w = MakeWallWave(s, std::sqrt(1.0 / ModePower(unit)));
  const double quarter = std::numbers::pi / 2;
  // The broad wall's centre line carries only axial current, the narrow walls only transverse
  // current and no charge.
  EXPECT_NEAR(std::abs(WallAt(w, Wall::Top, Wr90A / 2, quarter).Jz), 5.8750, 5e-5);
  EXPECT_NEAR(WallAt(w, Wall::Top, Wr90A / 2, 0.0).Js, 0.0, 1e-12);
  EXPECT_NEAR(std::abs(WallAt(w, Wall::Top, 0.0, 0.0).Js), 5.1023, 5e-5);
  EXPECT_NEAR(std::abs(WallAt(w, Wall::Bottom, Wr90A / 2, quarter).Rho), 2.5956e-8, 5e-12);
  EXPECT_NEAR(PeaksOf(w).Charge, 2.5956e-8, 5e-12);
  EXPECT_NEAR(PeaksOf(w).Current, 5.8750, 5e-5);
  for (Wall wall : {Wall::Left, Wall::Right}) {
    for (double y : {0.0, 0.003, Wr90B}) {
      for (double theta : {0.0, 0.4, quarter}) {
        const WallSample q = WallAt(w, wall, y, theta);
        EXPECT_EQ(q.Jz, 0.0);
        EXPECT_EQ(q.Rho, 0.0);
        if (theta == 0.0) {
          EXPECT_NEAR(std::abs(q.Js), 5.1023, 5e-5);
        }
      }
    }
  }
}

TEST(WallCurrents, SignsFollowThePicturesFieldFunctions) {
  // The default TE11 guide at t = 0: the top wall's charge is ε0·Ey, the shape TeEy with the E
  // factor; its axial current is −Hx, the shape −TeHx with the H factor.
  SimulationState s = MakeDefaultState();
  const WallWave w = MakeWallWave(s);
  const double x = 0.004, z = 0.0021;
  const double theta = s.Guide.kz * z;
  const WallSample q = WallAt(w, Wall::Top, x, theta);
  const double kx = w.Kx;
  const double ey = -w.Omega * VacuumPermeability / w.Kc2 * kx * std::sin(kx * x) * std::sin(theta);
  EXPECT_NEAR(q.Rho / (VacuumPermittivity * ey), 1.0, 1e-12);
  EXPECT_LT(q.Rho, 0.0);  // Ey < 0 here: E points up into the top wall, which holds negative charge
  EXPECT_NEAR(q.Jz, -w.Beta / w.Kc2 * kx * std::sin(kx * x) * std::sin(theta), 1e-12);
  EXPECT_NEAR(q.Js, std::cos(kx * x) * std::cos(theta), 1e-12);
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

// WR-90 TE10 at 10 GHz filled with PTFE (εr 2.08): the loss of the wall currents is the closed
// form's 0.11348 dB/m, and a TM mode's current is still its charge moving at the phase velocity.
TEST(WallCurrents, FilledGuide) {
  constexpr double EpsilonR = 2.08, Copper = 5.8e7;
  SimulationState s = MakeDefaultState();
  s.Guide.a = Wr90A, s.Guide.b = Wr90B, s.Guide.m = 1, s.Guide.n = 0, s.Guide.EpsilonR = EpsilonR;
  const double k = 2 * std::numbers::pi * 10e9 * std::sqrt(EpsilonR) / SpeedOfLight;
  const double kx = std::numbers::pi / Wr90A;
  s.Guide.kz = std::sqrt(k * k - kx * kx);
  ASSERT_TRUE(DeriveFromKz(s).Ok);
  const WallWave w = MakeWallWave(s);
  EXPECT_NEAR(w.Omega / (2 * std::numbers::pi), 10e9, 1e-3);
  const double rs = std::sqrt(w.Omega * VacuumPermeability / (2 * Copper));
  double ring = 0;
  for (Wall wall : AllWalls) {
    ring += Integrate(
        [&](double along) {
          const WallSample p = WallAt(w, wall, along, 0.0), q = WallAt(w, wall, along, std::numbers::pi / 2);
          return p.Js * p.Js + p.Jz * p.Jz + q.Js * q.Js + q.Jz * q.Jz;
        },
        WallLength(w, wall));
  }
  EXPECT_NEAR(rs / 2 * ring / (2 * ModePower(w)) * 20 / std::log(10.0), 0.11348, 0.6e-5);

  s.Guide.WaveType = 1, s.Guide.n = 1, s.Guide.kz = 400;
  ASSERT_TRUE(DeriveFromKz(s).Ok);
  const WallWave tm = MakeWallWave(s);
  const WallSample q = WallAt(tm, Wall::Top, 0.007, 0.4);
  EXPECT_NEAR(q.Jz, tm.Omega / tm.Beta * q.Rho, 1e-12 * PeaksOf(tm).Current);
  EXPECT_NE(q.Rho, 0.0);
}

}  // namespace
}  // namespace kalvor
