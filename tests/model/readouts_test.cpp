#include "model/readouts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "model/derivation.h"
#include "model/standard_guides.h"

namespace kalvor {
namespace {

// WR-90: 0.9 × 0.4 inch.
constexpr double Wr90A = 0.02286;
constexpr double Wr90B = 0.01016;

// Returns a pointer into the caller's vector, valid only while that vector lives and is not
// resized; nullptr means the label is absent.
const GuideMode* Find(const std::vector<GuideMode>& modes, const std::string& label) {
  for (const GuideMode& mode : modes) {
    if (mode.Label() == label) return &mode;
  }
  return nullptr;
}

TEST(LowestModes, Wr90CutoffFrequencies) {
  const std::vector<GuideMode> modes = LowestModes(Wr90A, Wr90B);
  // Twenty is the count returned when no third argument is given.
  ASSERT_EQ(modes.size(), 20u);
  struct Case {
    const char* label;
    double gigahertz;
  };
  // For TE10 the cut-off is c0/(2a) = 6.557 GHz, and TE20 has twice that. TE01 has c0/(2b) =
  // 14.754 GHz and comes third because a is more than 2b.
  for (const Case& c : {Case{"TE10", 6.557140}, Case{"TE20", 13.114281}, Case{"TE01", 14.753566}}) {
    const GuideMode* mode = Find(modes, c.label);
    ASSERT_NE(mode, nullptr) << c.label;
    EXPECT_NEAR(mode->CutoffFrequency / 1e9, c.gigahertz, 1e-6) << c.label;
  }
  EXPECT_EQ(modes[0].Label(), "TE10");
  EXPECT_EQ(modes[1].Label(), "TE20");
  EXPECT_EQ(modes[2].Label(), "TE01");
}

// The default guide, 15 × 10 mm: TE11/TM11 and TE21/TM21 are degenerate pairs, and TE02 and
// TE30 have the same cut-off c0/b only up to rounding; ties go TE before TM, then by m.
TEST(LowestModes, DefaultGuideOrderAndGroups) {
  const std::vector<GuideMode> modes = LowestModes(0.015, 0.01);
  std::vector<std::string> labels;
  std::vector<int32_t> groups;
  for (const GuideMode& mode : modes) {
    labels.push_back(mode.Label());
    groups.push_back(mode.Group);
  }
  EXPECT_EQ(labels,
            (std::vector<std::string>{"TE10", "TE01", "TE11", "TM11", "TE20", "TE21", "TM21", "TE02", "TE30", "TE12",
                                      "TM12", "TE31", "TM31", "TE22", "TM22", "TE40", "TE32", "TM32", "TE41", "TM41"}));
  EXPECT_EQ(groups, (std::vector<int32_t>{0, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 10, 10, 11, 11}));
  for (size_t i = 1; i < modes.size(); ++i)
    EXPECT_LE(modes[i - 1].CutoffFrequency, modes[i].CutoffFrequency * (1 + 1e-12));
  EXPECT_NEAR(Find(modes, "TM11")->CutoffFrequency / 1e9, 18.015285, 1e-6);
  // Every listed mode draws, TE(0,n) included; TE00 and TM with a zero index are no modes.
  for (const GuideMode& mode : modes) EXPECT_TRUE(mode.Drawable()) << mode.Label();
  for (const auto& [wave, m, n] : {std::tuple{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, -1, 1}, {0, 1, -1}}) {
    EXPECT_FALSE((GuideMode{.WaveType = wave, .m = m, .n = n}).Drawable()) << wave << m << n;
  }
}

// Seven modes propagate at the default operating point (f ≈ 29.89 GHz, TE02 at 29.98 GHz).
TEST(LowestModes, PropagationAgreesWithTheDerivation) {
  SimulationState s = MakeDefaultState();
  int propagating = 0;
  for (const GuideMode& mode : LowestModes(s.Guide.a, s.Guide.b)) {
    const bool propagates = mode.PropagatesAt(s.Guide.FreeWavelength);
    if (propagates) ++propagating;
    // Counted above but not compared: AcceptGuideData would refuse such a mode for its indices,
    // whatever the wavelength.
    if (!mode.Drawable()) continue;
    SimulationState copy = s;
    copy.Guide.WaveType = mode.WaveType;
    copy.Guide.m = mode.m;
    copy.Guide.n = mode.n;
    // Makes the free wavelength the input, so that a mode beyond its cut-off is refused instead of
    // getting a new wavelength from kz.
    copy.Guide.WaveParamSelect = 1;
    EXPECT_EQ(AcceptGuideData(copy).Ok, propagates) << mode.Label();
  }
  EXPECT_EQ(propagating, 7);
  // At exactly the cut-off wavelength the wave does not propagate, as the derivation says.
  const GuideMode te10 = LowestModes(s.Guide.a, s.Guide.b, 1)[0];
  // The comparison is strict: the cut-off wavelength itself is out, and the next smaller double is
  // in.
  EXPECT_FALSE(te10.PropagatesAt(te10.CutoffWavelength));
  EXPECT_TRUE(te10.PropagatesAt(std::nextafter(te10.CutoffWavelength, 0.0)));
}

TEST(LowestModes, SquareGuideAndBadDimensions) {
  const std::vector<GuideMode> square = LowestModes(0.01, 0.01, 3);
  ASSERT_EQ(square.size(), 3u);
  // Both have the cut-off c0/(2·0.01), so the tie goes by m and TE01 with m = 0 comes first.
  EXPECT_EQ(square[0].Label(), "TE01");
  EXPECT_EQ(square[1].Label(), "TE10");
  EXPECT_EQ(square[0].Group, square[1].Group);
  EXPECT_TRUE(LowestModes(0.0, 0.01).empty());
  EXPECT_TRUE(LowestModes(0.01, std::numeric_limits<double>::quiet_NaN()).empty());
  EXPECT_TRUE(LowestModes(std::numeric_limits<double>::infinity(), 0.01).empty());
}

TEST(Readouts, DefaultGuideTe11) {
  const Readouts r = ComputeReadouts(MakeDefaultState());
  ASSERT_TRUE(r.Valid);
  EXPECT_NEAR(r.Frequency / 1e9, 29.894713, 1e-6);
  EXPECT_NEAR(r.FreeWavelength, 0.010028276942842126, 1e-15);
  EXPECT_NEAR(r.CutoffFrequency / 1e9, 18.015285, 1e-6);
  EXPECT_NEAR(r.CutoffWavelength, 0.016641005886756873, 1e-15);
  EXPECT_EQ(r.kz, 500.0);
  EXPECT_NEAR(r.GuideWavelength, 0.01256637061435916, 1e-15);
  // This is guide wavelength over free wavelength, 12.566 / 10.028. A TE wave multiplies the
  // free-space impedance of about 376.73 Ω by the same ratio, giving 472.08 Ω.
  EXPECT_NEAR(r.PhaseVelocityRatio, 1.2530937, 1e-7);
  EXPECT_NEAR(r.WaveImpedance, 472.07838, 1e-5);
  EXPECT_NEAR(r.FrequencyRatio, 1.6594083, 1e-7);
  // The single-mode band runs from the lowest cut-off, TE10, to the next one, here TE01 at
  // c0/(2b). It depends on the dimensions and not on the selected TE11.
  EXPECT_NEAR(r.SingleModeLow / 1e9, 9.993082, 1e-6);
  EXPECT_NEAR(r.SingleModeHigh / 1e9, 14.989623, 1e-6);
}

TEST(Readouts, Tm11VelocitiesAndImpedances) {
  SimulationState te = MakeDefaultState();
  SimulationState tm = te;
  tm.Guide.WaveType = 1;
  const Readouts e = ComputeReadouts(te);
  const Readouts m = ComputeReadouts(tm);
  ASSERT_TRUE(e.Valid && m.Valid);
  // The cut-off depends on the dimensions, m and n but not on the wave type, so exact equality
  // holds.
  EXPECT_EQ(m.CutoffFrequency, e.CutoffFrequency);
  EXPECT_NEAR(m.WaveImpedance, 300.64018, 1e-5);
  // TM divides the free-space impedance by the ratio that TE multiplies it by, so the product is
  // its square.
  EXPECT_NEAR(e.WaveImpedance * m.WaveImpedance, FreeSpaceImpedance * FreeSpaceImpedance, 1e-9);
  const double c0 = SpeedOfLight;
  EXPECT_NEAR((m.PhaseVelocityRatio * c0) * (m.GroupVelocityRatio * c0) / (c0 * c0), 1.0, 1e-15);
  // Below 1: a wave in a guide is slower than light in its group velocity.
  EXPECT_LT(m.GroupVelocityRatio, 1.0);
  // f² = fc² + (c0/λg)².
  const double fg = c0 / m.GuideWavelength;
  // In GHz: 18.015² + 23.857² ≈ 893.7 ≈ 29.895². The squares are near 1e21 in Hz², so the
  // tolerance has to be relative.
  EXPECT_NEAR(m.Frequency * m.Frequency, m.CutoffFrequency * m.CutoffFrequency + fg * fg,
              1e-6 * m.Frequency * m.Frequency);
}

TEST(Readouts, Wr90SingleModeBandAndTe10) {
  SimulationState s = MakeDefaultState();
  s.Guide.a = Wr90A;
  s.Guide.b = Wr90B;
  s.Guide.m = 1;
  s.Guide.n = 0;
  const Readouts r = ComputeReadouts(s);
  ASSERT_TRUE(r.Valid);
  EXPECT_NEAR(r.CutoffFrequency / 1e9, 6.557140, 1e-6);
  EXPECT_NEAR(r.SingleModeLow / 1e9, 6.557140, 1e-6);
  // In this guide the band ends at TE20, 13.114 GHz, below TE01 at 14.754 GHz; in the default
  // guide it ends at TE01.
  EXPECT_NEAR(r.SingleModeHigh / 1e9, 13.114281, 1e-6);
}

TEST(Readouts, NoWaveGivesInvalid) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double a, b, kz;
    int32_t m, n;
  };
  // One cause per row, with the other inputs usable. ComputeReadouts is called without
  // AcceptGuideData, so it has to reject these states itself.
  for (const Case& c : {Case{"kz 0", 0.015, 0.01, 0.0, 1, 1}, Case{"kz NaN", 0.015, 0.01, nan, 1, 1},
                        Case{"a 0", 0.0, 0.01, 500.0, 1, 1}, Case{"m = n = 0", 0.015, 0.01, 500.0, 0, 0},
                        Case{"n negative", 0.015, 0.01, 500.0, 1, -1}}) {
    SimulationState s = MakeDefaultState();
    s.Guide.a = c.a;
    s.Guide.b = c.b;
    s.Guide.kz = c.kz;
    s.Guide.m = c.m;
    s.Guide.n = c.n;
    EXPECT_FALSE(ComputeReadouts(s).Valid) << c.what;
  }
}

TEST(FormatSignificant, FourDigitsWithADecimalPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounding can add a digit: 9.99996 becomes 10.00, with two decimals instead of three. 29894.7
  // is rounded to four digits and filled with a zero, giving 29890. The very large and very small
  // rows switch to an exponent, and infinity shows as a dash.
  for (const Case& c : {Case{6.557140376, "6.557"}, Case{13.11428, "13.11"}, Case{500.0, "500.0"},
                        Case{0.0100282769, "0.01003"}, Case{9.99996, "10.00"}, Case{0.0, "0.000"},
                        Case{-472.078, "-472.1"}, Case{29894.7, "29890"}, Case{1.23456e7, "1.235e+07"},
                        Case{0.000123456, "1.235e-04"}, Case{std::numeric_limits<double>::infinity(), "\u2013"}}) {
    EXPECT_EQ(FormatSignificant(c.value), c.text) << c.value;
  }
}

// The window runs under the user's locale; a decimal comma must not reach the panel.
TEST(FormatSignificant, DecimalPointUnderAGermanLocale) {
  // setlocale returns a null pointer when the locale is not installed, and then there is no
  // decimal comma to test against.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no German locale installed (scripts/install-deps.sh generates de_DE.UTF-8)";
  }
  const std::string small = FormatSignificant(6.557140376);
  const std::string large = FormatSignificant(1.23456e7);
  // The locale belongs to the whole process, so it is set back before the expectations run; both
  // strings are already formatted by then.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(small, "6.557");
  EXPECT_EQ(large, "1.235e+07");
}

TEST(StandardGuides, TableAndMatching) {
  const auto guides = StandardGuides();
  ASSERT_GE(guides.size(), 29u);
  EXPECT_STREQ(guides.front().Name, "WR-2300");
  EXPECT_STREQ(guides.back().Name, "WR-10");
  for (size_t i = 0; i < guides.size(); ++i) {
    const StandardGuide& g = guides[i];
    // The recommended band lies above the guide's TE10 cut-off and below its TE20 cut-off.
    const double te10 = SpeedOfLight / (2 * g.a) / 1e9;
    // TE10 cuts off at c0/(2a) and TE20 at twice that. For WR-90 the band must therefore lie
    // between 6.557 and 13.114 GHz.
    EXPECT_GT(g.BandLowGHz, te10) << g.Name;
    EXPECT_LT(g.BandHighGHz, 2 * te10) << g.Name;
    EXPECT_LT(g.b, g.a) << g.Name;
    // Widths must fall strictly from entry to entry, which also rules out two entries with the
    // same a.
    if (i > 0) {
      EXPECT_LT(g.a, guides[i - 1].a) << g.Name;
    }
    // Looking up an entry's own dimensions must return its own index, so the matching tolerance
    // may not reach a neighbouring size.
    EXPECT_EQ(FindStandardGuide(g.a, g.b), static_cast<int>(i)) << g.Name;
  }
  const int wr90 = FindStandardGuide(0.02286, 0.01016);
  // Stops the test here, because -1 for no match would index outside the table in the next line.
  ASSERT_GE(wr90, 0);
  EXPECT_STREQ(guides[wr90].Name, "WR-90");
  EXPECT_EQ(FindStandardGuide(0.015, 0.01), -1);
  // The height is off by just 0.04 mm from WR-90, and that is already too far to match.
  EXPECT_EQ(FindStandardGuide(0.02286, 0.0102), -1);
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

// Below cut-off, with the choice on: the field decays as e^(−αz) and the impedance is a
// reactance, inductive for TE and capacitive for TM.
TEST(Readouts, BelowCutoffAgainstTheCheckValues) {
  struct Case {
    const char* name;
    double a, b;
    int32_t wave, m, n;
    double f;                                          // Units: Hz
    double alpha, db, reactance, decayMm, twentyDbMm;  // NaN: not checked
  };
  const double unchecked = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"WR-90 TE10 at 5 GHz", 0.02286, 0.01016, 0, 1, 0, 5e9, 88.9095, 772.26, 444.03, 11.247, 25.898},
      {"WR-90 TM11 at 10 GHz", 0.02286, 0.01016, 1, 1, 1, 10e9, 265.655, unchecked, -477.52, unchecked, unchecked},
      {"start-up guide TE11 at 15 GHz", 0.015, 0.01, 0, 1, 1, 15e9, 209.11, unchecked, unchecked, unchecked, unchecked},
      {"start-up guide TE01 at 10 GHz", 0.015, 0.01, 0, 0, 1, 10e9, unchecked, unchecked, unchecked, unchecked,
       unchecked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = MakeDefaultState();
    s.Guide.Type = 1;
    s.Guide.a = c.a, s.Guide.b = c.b, s.Guide.WaveType = c.wave, s.Guide.m = c.m, s.Guide.n = c.n;
    s.Guide.WaveParamSelect = 1;
    s.Guide.FreeWavelength = SpeedOfLight / c.f;
    s.Guide.BelowCutoff = 1;
    ASSERT_TRUE(AcceptGuideData(s).Ok);
    ASSERT_TRUE(IsEvanescent(s));
    EXPECT_EQ(s.Guide.kz, 0.0);
    const Readouts r = ComputeReadouts(s);
    ASSERT_TRUE(r.Valid);
    ASSERT_TRUE(r.BelowCutoff);
    // α against its closed form (2π/λc)·√(1 − (f/fc)²), and the derivation's own value.
    const double fc = r.CutoffFrequency;
    const double closed = 2 * 3.141592653589793 / r.CutoffWavelength * std::sqrt(1 - (c.f / fc) * (c.f / fc));
    EXPECT_NEAR(r.Attenuation, closed, 1e-9 * closed);
    EXPECT_NEAR(s.Derived.Alpha, r.Attenuation, 1e-9 * closed);
    EXPECT_NEAR(r.Frequency, c.f, 1e-3);
    // Within half a unit of the last digit given.
    if (!std::isnan(c.alpha)) {
      EXPECT_NEAR(r.Attenuation, c.alpha, c.alpha == 209.11 ? 5e-3 : 5e-4);
    }
    if (!std::isnan(c.db)) {
      EXPECT_NEAR(r.AttenuationDb, c.db, 5e-3);
    }
    if (!std::isnan(c.reactance)) {
      EXPECT_NEAR(r.Reactance, c.reactance, 5e-3);
    }
    if (!std::isnan(c.decayMm)) {
      EXPECT_NEAR(r.DecayLength * 1e3, c.decayMm, 5e-4);
    }
    if (!std::isnan(c.twentyDbMm)) {
      EXPECT_NEAR(r.Length20Db * 1e3, c.twentyDbMm, 5e-4);
    }
    EXPECT_EQ(r.Reactance > 0, c.wave == 0);
    // Nothing travels: no guide wavelength, velocities or real impedance to show.
    EXPECT_EQ(r.kz, 0.0);
    EXPECT_FALSE(std::isfinite(r.GuideWavelength));
    EXPECT_FALSE(std::isfinite(r.PhaseVelocityRatio));
    EXPECT_FALSE(std::isfinite(r.WaveImpedance));
    EXPECT_LT(r.FrequencyRatio, 1.0);
  }
}

// The choice decides: off, the refusal stays as it is; on, the cut-off itself is the field
// with α = 0; and kz = 0 without a wave below cut-off is no wave at all.
TEST(Derivation, BelowCutoffOnlyWithTheChoice) {
  SimulationState s = MakeDefaultState();
  s.Guide.WaveParamSelect = 1;
  s.Guide.FreeWavelength = 0.02;
  const SimulationState before = s;
  GuideCheckResult r = AcceptGuideData(s);
  EXPECT_EQ(r.Message, "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!");
  EXPECT_EQ(s.Guide.kz, before.Guide.kz);
  EXPECT_FALSE(IsEvanescent(s));

  s.Guide.BelowCutoff = 1;
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  EXPECT_TRUE(IsEvanescent(s));
  EXPECT_GT(s.Derived.Alpha, 0);
  EXPECT_FALSE(std::isfinite(s.Derived.GuideWavelength));

  SimulationState atCutoff = MakeDefaultState();
  atCutoff.Guide.BelowCutoff = 1;
  atCutoff.Guide.WaveParamSelect = 1;
  atCutoff.Guide.FreeWavelength = atCutoff.Derived.CutoffWavelength;
  ASSERT_TRUE(AcceptGuideData(atCutoff).Ok);
  EXPECT_TRUE(IsEvanescent(atCutoff));
  EXPECT_EQ(atCutoff.Derived.Alpha, 0.0);

  // A stored kz = 0 derives from the free wavelength; one that would propagate is refused.
  SimulationState stored = s;
  stored.Derived.Alpha = -1;
  ASSERT_TRUE(DeriveFromKz(stored).Ok);
  EXPECT_EQ(stored.Derived.Alpha, s.Derived.Alpha);
  stored.Guide.FreeWavelength = 0.01;
  EXPECT_EQ(DeriveFromKz(stored).Message, "kz: ungültiger Wert!");
  // Above cut-off the choice changes nothing.
  SimulationState travelling = MakeDefaultState();
  travelling.Guide.BelowCutoff = 1;
  ASSERT_TRUE(AcceptGuideData(travelling).Ok);
  EXPECT_EQ(travelling.Guide.kz, 500.0);
  EXPECT_EQ(travelling.Derived.Alpha, 0.0);
  EXPECT_FALSE(IsEvanescent(travelling));
}

}  // namespace
}  // namespace kalvor
