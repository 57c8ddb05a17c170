// A dielectric filling in the derivation, the readouts and the mode list: the wave inside the
// guide is the air-filled one at sqrt(εr) times the frequency, and the cut-off test is
// λ0 < λc·sqrt(εr) everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/derivation.h"
#include "model/losses.h"
#include "model/readouts.h"

namespace kalvor {
namespace {

constexpr double Ptfe = 2.08;

SimulationState AtFrequency(int32_t waveType, int32_t m, int32_t n, double a, double b, double hertz, double epsilonR) {
  SimulationState s = MakeDefaultState();
  s.Guide.WaveType = waveType;
  s.Guide.m = m;
  s.Guide.n = n;
  s.Guide.a = a;
  s.Guide.b = b;
  s.Guide.EpsilonR = epsilonR;
  s.Guide.LossTangent = 4e-4;
  s.Guide.WaveParamSelect = 1;
  s.Guide.FreeWavelength = SpeedOfLight / hertz;
  return s;
}

TEST(Filling, ReadoutsAreTheAirFilledOnesAtSqrtEpsilonTimesTheFrequency) {
  struct Case {
    int32_t WaveType, m, n;
    double a, b, Hertz, EpsilonR;
  };
  for (const Case& c : {Case{0, 1, 0, 0.02286, 0.01016, 10e9, Ptfe}, Case{0, 1, 1, 0.015, 0.01, 20e9, 2.25},
                        Case{1, 2, 1, 0.02286, 0.01016, 22e9, 4.0}, Case{0, 1, 1, 0.015, 0.01, 30e9, 1.0}}) {
    const std::string name = std::to_string(c.m) + std::to_string(c.n) + " er " + std::to_string(c.EpsilonR);
    SimulationState filled = AtFrequency(c.WaveType, c.m, c.n, c.a, c.b, c.Hertz, c.EpsilonR);
    const double root = std::sqrt(c.EpsilonR);
    SimulationState air = AtFrequency(c.WaveType, c.m, c.n, c.a, c.b, c.Hertz * root, 1.0);
    ASSERT_TRUE(AcceptGuideData(filled).Ok) << name;
    ASSERT_TRUE(AcceptGuideData(air).Ok) << name;
    // The picture draws the same wave: kz and kc² agree.
    EXPECT_NEAR(filled.Guide.kz / air.Guide.kz, 1.0, 1e-13) << name;
    EXPECT_EQ(filled.Derived.KcSquared, air.Derived.KcSquared) << name;

    const Readouts f = ComputeReadouts(filled);
    const Readouts r = ComputeReadouts(air);
    ASSERT_TRUE(f.Valid && r.Valid) << name;
    auto same = [&](double filledValue, double airValue, const char* what) {
      EXPECT_NEAR(filledValue / airValue, 1.0, 1e-12) << name << ": " << what;
    };
    same(f.Frequency, c.Hertz, "f is the entered frequency");
    same(f.GuideWavelength, r.GuideWavelength, "λg");
    same(f.FrequencyRatio, r.FrequencyRatio, "f/fc");
    same(f.DielectricLoss, r.DielectricLoss, "α_d");
    // Quantities of the filling's own medium: light sqrt(εr) times slower, η sqrt(εr) lower.
    same(f.Frequency * root, r.Frequency, "f");
    same(f.CutoffFrequency * root, r.CutoffFrequency, "fc");
    same(f.PhaseVelocityRatio * root, r.PhaseVelocityRatio, "vp");
    same(f.GroupVelocityRatio * root, r.GroupVelocityRatio, "vg");
    same(f.WaveImpedance * root, r.WaveImpedance, "Z");
    same(f.GroupDelay, r.GroupDelay * root, "group delay");
    same(f.BreakdownPower, r.BreakdownPower * root, "power at the breakdown field");
    EXPECT_NEAR(f.GroupDelay * f.GroupVelocityRatio * SpeedOfLight, 1.0, 1e-12) << name;
  }
}

TEST(Filling, PtfeWr90Te10Readouts) {
  SimulationState s = AtFrequency(0, 1, 0, 0.02286, 0.01016, 10e9, Ptfe);
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  const Readouts r = ComputeReadouts(s);
  EXPECT_NEAR(r.CutoffFrequency / 1e9, 4.54656, 5e-6);
  EXPECT_NEAR(r.ConductorLoss, 0.11348, 5e-6);
  EXPECT_NEAR(r.DielectricLoss, 0.5895, 5e-5);
  EXPECT_NEAR(r.Frequency / 1e9, 10.0, 1e-12);
  // The single-mode band moves down with every cut-off.
  EXPECT_NEAR(r.SingleModeLow, r.CutoffFrequency, 1e-3);
  EXPECT_NEAR(r.SingleModeHigh / 1e9, 13.114281 / std::sqrt(Ptfe), 1e-6);
}

TEST(Filling, AttenuationShowsNoNumberCloseToTheCutoff) {
  // TE10 of WR-90 filled with PTFE: fc = 4.54656 GHz.
  for (const auto& [gigahertz, shown] : {std::pair{4.57, false}, std::pair{4.60, true}}) {
    SimulationState s = AtFrequency(0, 1, 0, 0.02286, 0.01016, gigahertz * 1e9, Ptfe);
    ASSERT_TRUE(AcceptGuideData(s).Ok);
    const Readouts r = ComputeReadouts(s);
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(std::isfinite(r.ConductorLoss), shown) << gigahertz;
    EXPECT_EQ(std::isfinite(r.DielectricLoss), shown) << gigahertz;
    EXPECT_EQ(FormatSignificant(r.ConductorLoss) == "\u2013", !shown) << gigahertz;
    EXPECT_TRUE(std::isfinite(r.GroupDelay) && r.BreakdownPower > 0) << gigahertz;
  }
}

// Below air's cut-off but above the filled one: λ0 = 0.02 m in the default guide (λc ≈ 0.01664 m).
TEST(Filling, PropagationTestIsFreeWavelengthBelowSqrtEpsilonTimesCutoff) {
  SimulationState s = MakeDefaultState();
  s.Guide.WaveParamSelect = 1;
  s.Guide.FreeWavelength = 0.02;
  EXPECT_FALSE(AcceptGuideData(s).Ok);
  s.Guide.EpsilonR = Ptfe;
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  const double kc2 = s.Derived.KcSquared;
  const double k = 2 * s.Derived.Pi * std::sqrt(Ptfe) / 0.02;
  EXPECT_NEAR(s.Guide.kz, std::sqrt(k * k - kc2), 1e-9);

  // The derivation from kz gives the same free wavelength back.
  SimulationState back = s;
  back.Guide.WaveParamSelect = 0;
  ASSERT_TRUE(AcceptGuideData(back).Ok);
  EXPECT_NEAR(back.Guide.FreeWavelength, 0.02, 1e-17);

  // Exactly at the filled cut-off there is no wave; one step below there is.
  const double edge = s.Derived.CutoffWavelength * std::sqrt(Ptfe);
  s.Guide.FreeWavelength = edge;
  EXPECT_FALSE(AcceptGuideData(s).Ok);
  s.Guide.FreeWavelength = std::nextafter(edge, 0.0);
  EXPECT_TRUE(AcceptGuideData(s).Ok);
}

// Below the filled cut-off the field decays with α = sqrt(kc² − k²), k = 2π·sqrt(εr)/λ0; between
// λc and λc·sqrt(εr) the filled guide still carries the wave.
TEST(Filling, BelowCutoffDecayUsesTheWaveNumberInTheFilling) {
  SimulationState s = MakeDefaultState();
  s.Guide.EpsilonR = Ptfe;
  s.Guide.BelowCutoff = 1;
  s.Guide.WaveParamSelect = 1;
  const double cutoff = s.Derived.CutoffWavelength;
  s.Guide.FreeWavelength = cutoff * 1.1;
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  EXPECT_GT(s.Guide.kz, 0.0);
  EXPECT_FALSE(IsEvanescent(s));

  s.Guide.FreeWavelength = cutoff * std::sqrt(Ptfe) * 1.1;
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  ASSERT_TRUE(IsEvanescent(s));
  const double k = 2 * s.Derived.Pi * std::sqrt(Ptfe) / s.Guide.FreeWavelength;
  EXPECT_NEAR(s.Derived.Alpha, std::sqrt(s.Derived.KcSquared - k * k), 1e-9);
  // A load derives from kz = 0 through the same free wavelength.
  SimulationState loaded = s;
  loaded.Derived.Alpha = -1;
  ASSERT_TRUE(DeriveFromKz(loaded).Ok);
  EXPECT_EQ(loaded.Derived.Alpha, s.Derived.Alpha);

  const Readouts r = ComputeReadouts(s);
  ASSERT_TRUE(r.Valid && r.BelowCutoff);
  EXPECT_EQ(r.Attenuation, s.Derived.Alpha);
  EXPECT_NEAR(r.CutoffFrequency * cutoff * std::sqrt(Ptfe) / SpeedOfLight, 1.0, 1e-15);
  EXPECT_NEAR(r.FrequencyRatio, cutoff * std::sqrt(Ptfe) / s.Guide.FreeWavelength, 1e-12);
  for (double v : {r.ConductorLoss, r.DielectricLoss, r.GroupDelay, r.BreakdownPower}) EXPECT_TRUE(std::isnan(v));
}

// The mode list decides propagation exactly as the derivation does, filled as well.
TEST(Filling, ModeListAgreesWithTheDerivation) {
  SimulationState s = MakeDefaultState();
  s.Guide.EpsilonR = 3.7;
  s.Guide.FreeWavelength = 0.02;
  int propagating = 0;
  for (const GuideMode& mode : LowestModes(s.Guide.a, s.Guide.b, 20, s.Guide.EpsilonR)) {
    const bool propagates = mode.PropagatesAt(s.Guide.FreeWavelength);
    propagating += propagates;
    if (!mode.Drawable()) continue;
    SimulationState copy = s;
    copy.Guide.WaveType = mode.WaveType;
    copy.Guide.m = mode.m;
    copy.Guide.n = mode.n;
    copy.Guide.WaveParamSelect = 1;
    EXPECT_EQ(AcceptGuideData(copy).Ok, propagates) << mode.Label();
  }
  // In air only TE10 propagates at 15 GHz; εr = 3.7 lowers TE01, TE11, TM11, TE20, TE21 and
  // TM21 below it too.
  EXPECT_EQ(propagating, 7);
  const std::vector<GuideMode> air = LowestModes(s.Guide.a, s.Guide.b);
  const std::vector<GuideMode> filled = LowestModes(s.Guide.a, s.Guide.b, 20, 3.7);
  ASSERT_EQ(air.size(), filled.size());
  for (size_t i = 0; i < air.size(); ++i) {
    EXPECT_EQ(filled[i].Label(), air[i].Label());
    EXPECT_NEAR(filled[i].CutoffFrequency * std::sqrt(3.7) / air[i].CutoffFrequency, 1.0, 1e-15);
  }
  EXPECT_TRUE(LowestModes(0.015, 0.01, 20, std::numeric_limits<double>::quiet_NaN()).empty());
}

TEST(Filling, ChecksAfterTheDimensionsBeforeTheWave) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* Name;
    double EpsilonR, Conductivity, LossTangent;
    const char* Message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"air copper", 1.0, 5.8e7, 0.0, nullptr},
      {"limits", 1000.0, 1e9, 0.1, nullptr},
      {"lower limits", 1.0, 1e5, 0.0, nullptr},
      {"er below vacuum", 0.999, 5.8e7, 0.0, "εr: ungültiger Wert!"},
      {"er NaN", nan, 5.8e7, 0.0, "εr: ungültiger Wert!"},
      {"er huge", 1001.0, 5.8e7, 0.0, "εr: ungültiger Wert!"},
      {"sigma zero", 2.0, 0.0, 0.0, "σ: ungültiger Wert!"},
      {"sigma infinite", 2.0, std::numeric_limits<double>::infinity(), 0.0, "σ: ungültiger Wert!"},
      {"tan negative", 2.0, 5.8e7, -1e-4, "tan δ: ungültiger Wert!"},
      {"tan large", 2.0, 5.8e7, 0.2, "tan δ: ungültiger Wert!"},
      {"er first", 0.5, 0.0, -1.0, "εr: ungültiger Wert!"},
  };
  for (const Case& c : cases) {
    SimulationState s = MakeDefaultState();
    s.Guide.EpsilonR = c.EpsilonR;
    s.Guide.Conductivity = c.Conductivity;
    s.Guide.LossTangent = c.LossTangent;
    const SimulationState before = s;
    const GuideCheckResult result = AcceptGuideData(s);
    EXPECT_EQ(result.Ok, c.Message == nullptr) << c.Name;
    EXPECT_EQ(result.Message, c.Message ? c.Message : "") << c.Name;
    if (c.Message) {
      EXPECT_EQ(s.Guide.FreeWavelength, before.Guide.FreeWavelength) << c.Name;
    }
    // A bad guide dimension is named before the filling, the filling before a bad kz.
    s = before;
    s.Guide.b = 0;
    EXPECT_EQ(AcceptGuideData(s).Message, "b: ungültiger Wert!") << c.Name;
    s = before;
    s.Guide.kz = -1;
    EXPECT_EQ(AcceptGuideData(s).Message, c.Message ? c.Message : "kz: ungültiger Wert!") << c.Name;
  }
}

}  // namespace
}  // namespace kalvor
