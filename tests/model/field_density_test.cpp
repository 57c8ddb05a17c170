// The densities the underlays map, against the notes' check values and against the picture's
// own field functions scaled by the physical factors of E and H.
#include "model/field_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/derivation.h"
#include "model/field_functions.h"

namespace kalvor {
namespace {

SimulationState Mode(int32_t waveType, int32_t m, int32_t n, double a, double b, double kz) {
  SimulationState s = MakeDefaultState();
  s.Guide.WaveType = waveType;
  s.Guide.m = m;
  s.Guide.n = n;
  s.Guide.a = a;
  s.Guide.b = b;
  s.Guide.kz = kz;
  EXPECT_TRUE(DeriveFromKz(s).Ok);
  ComputeNormalisation(s);
  return s;
}

// WR-90 TE10 at 10 GHz (β = 158.2383 rad/m) carrying 1 W: ⟨Sz⟩ = 8611.1 W/m²·sin²(πx/a).
TEST(FieldDensity, PowerFlowOfWr90Te10) {
  const SimulationState s = Mode(0, 1, 0, 0.02286, 0.01016, 158.2383);
  const DensityTerms t = MakeDensityTerms(s, DensityQuantity::PowerFlow);
  for (const double share : {0.5, 0.25, 0.1}) {
    const double x = share * s.Guide.a;
    const double expected = 8611.1 * std::pow(std::sin(s.Derived.Pi * share), 2);
    EXPECT_NEAR(DensityAt(t, x, 0.003, 0.0), expected, 1e-4 * 8611.1) << share;
    EXPECT_EQ(DensityAt(t, x, 0.003, 0.0), DensityAt(t, x, 0.009, 0.0123));  // no y, no z dependence
  }
  EXPECT_NEAR(t.GuideMaximum, 8611.1, 0.1);
}

// |E|² and |H|² are the squares of the picture's field functions times the physical factors
// of the notes: TE E = (ωμA/kc²)·(TeEx, TeEy, 0), H = (βA/kc²)·(TeHx, TeEx, TeHz); TM
// E = (βA/kc²)·(TmEx, TmEy, TmEz), H = (ωεA/kc²)·(TmHx, TmEx, 0). This also holds the phase
// of the longitudinal component against the transverse ones.
TEST(FieldDensity, SquaresMatchThePicturesFieldFunctions) {
  const struct {
    int32_t wave, m, n;
  } modes[] = {{0, 1, 0}, {0, 1, 1}, {0, 2, 1}, {1, 1, 1}, {1, 2, 3}};
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const auto& md : modes) {
    const SimulationState s = Mode(md.wave, md.m, md.n, 0.015, 0.01, 500.0 + 300.0 * md.m * md.n);
    const ModeAmplitude amp = AmplitudeForOneWatt(s);
    ASSERT_TRUE(amp.Valid);
    const double a = std::sqrt(amp.ASquared);
    const double mu = VacuumPermeability(s), eps = VacuumPermittivity(s);
    const bool te = md.wave == 0;
    const double eScale = (te ? amp.Omega * mu : amp.Beta) * a / amp.KcSquared;
    const double hScale = (te ? amp.Beta : amp.Omega * eps) * a / amp.KcSquared;
    const DensityTerms e2 = MakeDensityTerms(s, DensityQuantity::ElectricSquared);
    const DensityTerms h2 = MakeDensityTerms(s, DensityQuantity::MagneticSquared);
    const DensityTerms w = MakeDensityTerms(s, DensityQuantity::EnergyDensity);
    for (int i = 0; i < 50; ++i) {
      const double x = unit(random) * s.Guide.a, y = unit(random) * s.Guide.b, z = unit(random) * 0.03;
      double eSum, hSum;
      if (te) {
        const double ex = TeEx(s, x, y, z), ey = TeEy(s, x, y, z);
        eSum = eScale * eScale * (ex * ex + ey * ey);
        const double hx = TeHx(s, x, y, z), hz = TeHz(s, x, y, z);
        hSum = hScale * hScale * (hx * hx + ex * ex + hz * hz);
      } else {
        const double ex = TmEx(s, x, y, z), ey = TmEy(s, x, y, z), ez = TmEz(s, x, y, z);
        eSum = eScale * eScale * (ex * ex + ey * ey + ez * ez);
        const double hx = TmHx(s, x, y, z);
        hSum = hScale * hScale * (hx * hx + ex * ex);
      }
      const double scaleE = e2.GuideMaximum, scaleH = h2.GuideMaximum;
      ASSERT_NEAR(DensityAt(e2, x, y, z), eSum, 1e-9 * scaleE) << md.wave << md.m << md.n;
      ASSERT_NEAR(DensityAt(h2, x, y, z), hSum, 1e-9 * scaleH) << md.wave << md.m << md.n;
      ASSERT_NEAR(DensityAt(w, x, y, z), 0.5 * (eps * eSum + mu * hSum), 1e-9 * w.GuideMaximum);
    }
  }
}

// The guide maximum is the largest value over the cross-section and a period, found here by
// brute force on a grid that contains the corners of the mode cells.
TEST(FieldDensity, GuideMaximumIsTheLargestValueAnywhere) {
  const struct {
    int32_t wave, m, n;
  } modes[] = {{0, 1, 0}, {0, 1, 1}, {0, 3, 1}, {1, 1, 1}, {1, 2, 1}};
  for (const auto& md : modes) {
    const SimulationState s = Mode(md.wave, md.m, md.n, 0.015, 0.01, 700.0);
    for (int32_t q = 1; q < DensityQuantityCount; ++q) {
      const DensityTerms t = MakeDensityTerms(s, static_cast<DensityQuantity>(q));
      ASSERT_GT(t.Count, 0);
      double best = 0;
      const int grid = 24 * std::max(md.m, std::max(md.n, 1));
      for (int i = 0; i <= grid; ++i) {
        for (int j = 0; j <= grid; ++j) {
          for (int k = 0; k < 16; ++k) {
            const double z = k * (s.Derived.Pi / s.Guide.kz) / 16;
            const double v = DensityAt(t, i * s.Guide.a / grid, j * s.Guide.b / grid, z);
            EXPECT_GE(v, 0.0);
            best = std::max(best, v);
          }
        }
      }
      EXPECT_NEAR(t.GuideMaximum, best, 1e-9 * best) << md.wave << md.m << md.n << " quantity " << q;
    }
  }
}

TEST(FieldDensity, NoTermsWithoutAPropagatingDrawableMode) {
  SimulationState s = Mode(0, 1, 1, 0.015, 0.01, 500.0);
  EXPECT_EQ(MakeDensityTerms(s, DensityQuantity::Off).Count, 0);
  EXPECT_EQ(MakeDensityTerms(s, static_cast<DensityQuantity>(9)).Count, 0);
  s.Guide.kz = 0;
  EXPECT_EQ(MakeDensityTerms(s, DensityQuantity::PowerFlow).Count, 0);
  s.Guide.kz = 500;
  s.Guide.WaveType = 1;
  s.Guide.n = 0;
  EXPECT_EQ(MakeDensityTerms(s, DensityQuantity::PowerFlow).Count, 0);
}

}  // namespace
}  // namespace kalvor
