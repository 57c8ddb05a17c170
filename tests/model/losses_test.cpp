// Losses, power handling and group delay of filled guides: the worked values of WR-90, and
// every closed form against the integrals of the mode's own fields (wall currents, Poynting
// vector, the strongest field at any instant).
#include "model/losses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/readouts.h"

namespace kalvor {
namespace {

constexpr double Wr90A = 0.02286;
constexpr double Wr90B = 0.01016;
constexpr double Ptfe = 2.08;

LossyMode Wr90(int32_t waveType, int32_t m, int32_t n, double gigahertz, double epsilonR = 1.0) {
  LossyMode mode;
  mode.a = Wr90A;
  mode.b = Wr90B;
  mode.WaveType = waveType;
  mode.m = m;
  mode.n = n;
  mode.Frequency = gigahertz * 1e9;
  mode.EpsilonR = epsilonR;
  return mode;
}

std::string Name(const LossyMode& mode) {
  return (mode.WaveType == 0 ? "TE" : "TM") + std::to_string(mode.m) + std::to_string(mode.n) + " at " +
         std::to_string(mode.Frequency / 1e9) + " GHz, er " + std::to_string(mode.EpsilonR);
}

TEST(Losses, Wr90CopperAttenuationWorkedValues) {
  struct Case {
    LossyMode Mode;
    double DecibelsPerMetre;
  };
  const Case cases[] = {
      {Wr90(0, 1, 0, 8.2), 0.14003},  {Wr90(0, 1, 0, 10), 0.10839},       {Wr90(0, 1, 0, 12.4), 0.09698},
      {Wr90(0, 1, 0, 15.39), 0.0943}, {Wr90(0, 2, 0, 15), 0.25087},       {Wr90(0, 0, 1, 16), 0.41512},
      {Wr90(0, 1, 1, 20), 0.32005},   {Wr90(1, 1, 1, 20), 0.25773},       {Wr90(0, 2, 1, 25), 0.35398},
      {Wr90(1, 2, 1, 25), 0.23029},   {Wr90(0, 1, 0, 10, Ptfe), 0.11348},
  };
  for (const Case& c : cases) {
    const double tolerance = c.DecibelsPerMetre == 0.0943 ? 5e-5 : 5e-6;
    EXPECT_NEAR(ConductorAttenuation(c.Mode) * DecibelsPerNeper, c.DecibelsPerMetre, tolerance) << Name(c.Mode);
  }
  // The minimum of TE10 lies near 15.39 GHz.
  const double at = ConductorAttenuation(Wr90(0, 1, 0, 15.39));
  EXPECT_LT(at, ConductorAttenuation(Wr90(0, 1, 0, 15.0)));
  EXPECT_LT(at, ConductorAttenuation(Wr90(0, 1, 0, 15.8)));
  EXPECT_NEAR(SurfaceResistance(10e9, CopperConductivity), 26.0895e-3, 1e-7);
}

TEST(Losses, PtfeFilledWr90At10GHz) {
  LossyMode mode = Wr90(0, 1, 0, 10, Ptfe);
  mode.LossTangent = 4e-4;
  EXPECT_NEAR(DielectricAttenuation(mode), 0.06787, 5e-6);
  EXPECT_NEAR(DielectricAttenuation(mode) * DecibelsPerNeper, 0.5895, 5e-5);
  // Air has no dielectric loss whatever the tangent field would say.
  EXPECT_EQ(DielectricAttenuation(Wr90(0, 1, 0, 10)), 0.0);
}

TEST(Losses, Wr90Te10BreakdownPowerAndGroupDelay) {
  EXPECT_NEAR(PowerAtPeakField(Wr90(0, 1, 0, 10)) / 1e6, 1.047, 5e-4);
  EXPECT_NEAR(GroupDelay(Wr90(0, 1, 0, 10)) * 1e9, 4.4180, 5e-5);
  // Twice the field, four times the power.
  EXPECT_NEAR(PowerAtPeakField(Wr90(0, 1, 0, 10), 2 * AirBreakdownField) / PowerAtPeakField(Wr90(0, 1, 0, 10)), 4.0,
              1e-12);
}

// α_c ∝ 1/sqrt(σ) and α_d ∝ tan δ, for every kind of mode.
TEST(Losses, ScaleWithConductivityAndLossTangent) {
  for (LossyMode mode : {Wr90(0, 1, 0, 10), Wr90(0, 0, 1, 16, Ptfe), Wr90(0, 2, 1, 25), Wr90(1, 1, 1, 30, Ptfe)}) {
    const double copper = ConductorAttenuation(mode);
    mode.Conductivity = CopperConductivity / 4;
    EXPECT_NEAR(ConductorAttenuation(mode) / copper, 2.0, 1e-12) << Name(mode);
    mode.LossTangent = 1e-4;
    const double low = DielectricAttenuation(mode);
    EXPECT_GT(low, 0) << Name(mode);
    mode.LossTangent = 3e-4;
    EXPECT_NEAR(DielectricAttenuation(mode) / low, 3.0, 1e-12) << Name(mode);
  }
}

// The perturbation forms diverge at the cut-off: within 1 % of it they give no number.
TEST(Losses, NoAttenuationCloseToOrBelowCutoff) {
  const double fc = 6.557140;  // WR-90 TE10, GHz
  for (double factor : {0.5, 1.0, 1.005}) {
    LossyMode mode = Wr90(0, 1, 0, fc * factor);
    mode.LossTangent = 1e-3;
    EXPECT_TRUE(std::isnan(ConductorAttenuation(mode))) << factor;
    EXPECT_TRUE(std::isnan(DielectricAttenuation(mode))) << factor;
  }
  EXPECT_TRUE(std::isfinite(ConductorAttenuation(Wr90(0, 1, 0, fc * 1.011))));
  EXPECT_EQ(PowerAtPeakField(Wr90(0, 1, 0, fc * 0.9)), 0.0);
  EXPECT_TRUE(std::isnan(GroupDelay(Wr90(0, 1, 0, fc * 0.9))));
  // A TM mode needs both indices, a TE mode one of them; a guide needs a size.
  for (LossyMode mode : {Wr90(1, 1, 0, 30), Wr90(0, 0, 0, 30), Wr90(0, -1, 1, 30)}) {
    EXPECT_TRUE(std::isnan(ConductorAttenuation(mode))) << Name(mode);
    EXPECT_TRUE(std::isnan(PowerAtPeakField(mode))) << Name(mode);
  }
  LossyMode flat = Wr90(0, 1, 0, 10);
  flat.b = 0;
  EXPECT_TRUE(std::isnan(ConductorAttenuation(flat)));
}

// The mode's fields after the usual phasor table (A = 1), integrated numerically: the wall loss
// (Rs/2)∮|H_tan|² over twice the carried power, the power ∫½Re(E×H*)·z, and the strongest
// field over the cross-section and one period.
struct FieldIntegrals {
  double ConductorAttenuation;  // Np/m
  double PowerAtBreakdown;      // W
};

FieldIntegrals IntegrateFields(const LossyMode& mode) {
  const double pi = 3.14159265358979;
  const double c0 = SpeedOfLight;
  const double mu = FreeSpaceImpedance / c0;
  const double eps = mode.EpsilonR / (FreeSpaceImpedance * c0);
  const double omega = 2 * pi * mode.Frequency;
  const double k = omega * std::sqrt(mu * eps);
  const double kx = mode.m * pi / mode.a;
  const double ky = mode.n * pi / mode.b;
  const double kc2 = kx * kx + ky * ky;
  const double beta = std::sqrt(k * k - kc2);
  const bool te = mode.WaveType == 0;

  struct Fields {
    double Ex, Ey, Ez, Hx, Hy, Hz;  // magnitudes; transverse ones share the phase j
  };
  auto at = [&](double x, double y) {
    const double cx = std::cos(kx * x), sx = std::sin(kx * x), cy = std::cos(ky * y), sy = std::sin(ky * y);
    if (te) {
      return Fields{omega * mu * ky / kc2 * cx * sy, -omega * mu * kx / kc2 * sx * cy, 0.0,
                    beta * kx / kc2 * sx * cy,       beta * ky / kc2 * cx * sy,        cx * cy};
    }
    return Fields{-beta * kx / kc2 * cx * sy,       -beta * ky / kc2 * sx * cy,        sx * sy,
                  omega * eps * ky / kc2 * sx * cy, -omega * eps * kx / kc2 * cx * sy, 0.0};
  };

  // Midpoint sums: exact for these squared sines and cosines over whole half-periods.
  const int steps = 400;
  const double dx = mode.a / steps, dy = mode.b / steps;
  double power = 0;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      const Fields f = at((i + 0.5) * dx, (j + 0.5) * dy);
      power += 0.5 * (f.Ex * f.Hy - f.Ey * f.Hx) * dx * dy;
    }
  }
  // Top and bottom walls carry Hx and Hz, the side walls Hy and Hz; opposite walls alike.
  double wallSum = 0;
  for (int i = 0; i < steps; ++i) {
    for (const double y : {0.0, mode.b}) {
      const Fields f = at((i + 0.5) * dx, y);
      wallSum += (f.Hx * f.Hx + f.Hz * f.Hz) * dx;
    }
    for (const double x : {0.0, mode.a}) {
      const Fields f = at(x, (i + 0.5) * dy);
      wallSum += (f.Hy * f.Hy + f.Hz * f.Hz) * dy;
    }
  }
  const double rs = std::sqrt(omega * mu / (2 * mode.Conductivity));
  // E(t) = (−Et sin φ, Ez cos φ) for the phasor (j·Et, Ez); the grid holds the crests.
  const int grid = 120;
  double peak2 = 0;
  for (int i = 0; i <= grid; ++i) {
    for (int j = 0; j <= grid; ++j) {
      const Fields f = at(i * mode.a / grid, j * mode.b / grid);
      for (int p = 0; p < 64; ++p) {
        const double s = std::sin(2 * pi * p / 64), c = std::cos(2 * pi * p / 64);
        peak2 = std::max(peak2, (f.Ex * f.Ex + f.Ey * f.Ey) * s * s + f.Ez * f.Ez * c * c);
      }
    }
  }
  return {rs / 2 * wallSum / (2 * power), AirBreakdownField * AirBreakdownField / peak2 * power};
}

TEST(Losses, ClosedFormsAgreeWithTheFieldIntegrals) {
  LossyMode defaultGuide = Wr90(0, 1, 2, 40);
  defaultGuide.a = 0.015, defaultGuide.b = 0.01;
  LossyMode silverTm = Wr90(1, 3, 1, 45, 1.5);
  silverTm.Conductivity = 6.17e7;
  const LossyMode modes[] = {
      Wr90(0, 1, 0, 10),      Wr90(0, 1, 0, 10, Ptfe), Wr90(0, 2, 0, 15), Wr90(0, 0, 1, 16),
      Wr90(0, 0, 2, 35, 3.0), Wr90(0, 1, 1, 20),       Wr90(1, 1, 1, 20), Wr90(1, 1, 1, 60),
      Wr90(0, 2, 1, 25),      Wr90(1, 2, 1, 25),       defaultGuide,      silverTm,
  };
  for (const LossyMode& mode : modes) {
    const FieldIntegrals expected = IntegrateFields(mode);
    EXPECT_NEAR(ConductorAttenuation(mode) / expected.ConductorAttenuation, 1.0, 1e-9) << Name(mode);
    EXPECT_NEAR(PowerAtPeakField(mode) / expected.PowerAtBreakdown, 1.0, 1e-9) << Name(mode);
  }
}

// The group delay is dβ/dω of β = sqrt(εr·ω²/c0² − kc²).
TEST(Losses, GroupDelayIsTheSlopeOfBeta) {
  for (const LossyMode& mode : {Wr90(0, 1, 0, 10), Wr90(0, 1, 0, 10, Ptfe), Wr90(1, 2, 1, 30, 4.0)}) {
    auto beta = [&](double f) {
      const double k = 2 * 3.14159265358979 * f * std::sqrt(mode.EpsilonR) / SpeedOfLight;
      const double kx = mode.m * 3.14159265358979 / mode.a, ky = mode.n * 3.14159265358979 / mode.b;
      return std::sqrt(k * k - kx * kx - ky * ky);
    };
    const double df = mode.Frequency * 1e-6;
    const double slope = (beta(mode.Frequency + df) - beta(mode.Frequency - df)) / (2 * 3.14159265358979 * 2 * df);
    EXPECT_NEAR(GroupDelay(mode) / slope, 1.0, 1e-8) << Name(mode);
  }
}

TEST(Losses, WallMetalsFromTheBestConductorDown) {
  const auto metals = WallMetals();
  ASSERT_GE(metals.size(), 5u);
  for (size_t i = 1; i < metals.size(); ++i) EXPECT_GT(metals[i - 1].Conductivity, metals[i].Conductivity);
  const int copper = FindWallMetal(5.8e7);
  ASSERT_GE(copper, 0);
  EXPECT_STREQ(metals[static_cast<size_t>(copper)].Name, "Kupfer");
  EXPECT_EQ(FindWallMetal(5.8e7 * (1 + 1e-12)), copper);
  EXPECT_EQ(FindWallMetal(5.9e7), -1);
}

}  // namespace
}  // namespace kalvor
