/*
 * Pins the numbers and refusals of the guide derivation, starting from MakeDefaultState. The tests
 * change a few Guide fields, run AcceptGuideData or DeriveFromKz on the state in place, then read
 * the result and what was written back. WaveParamSelect picks the input: 0 derives the free
 * wavelength from kz, 1 derives kz from the free wavelength. Most values are compared exactly, so
 * even reordered floating-point arithmetic can fail here.
 */
#include "model/derivation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "model/simulation_state.h"

namespace kalvor {
namespace {

// With a = 0.015, b = 0.01, mode (1,1) and kz = 500: kc² = (π/a)² + (π/b)² ≈ 142561, λc = 2π/kc ≈
// 0.01664, λg = 2π/kz ≈ 0.01257 and λ0 = 2π/sqrt(kz² + kc²) ≈ 0.01003.
TEST(Defaults, StartUpDerivationGivesTheWorkedValues) {
  const SimulationState s = MakeDefaultState();
  EXPECT_EQ(s.Derived.CutoffWavelength, 0.016641005886756873);
  EXPECT_EQ(s.Derived.GuideWavelength, 0.01256637061435916);
  EXPECT_EQ(s.Guide.FreeWavelength, 0.010028276942842126);
  EXPECT_EQ(s.Derived.KcSquared, 142560.9524601793);
  EXPECT_EQ(s.Guide.Type, 0);
  EXPECT_EQ(s.Cuts.IntersectionX, -1.0);
  EXPECT_EQ(s.Display.LineNumberExy, 5);
  EXPECT_EQ(s.Display.LineNumberHyz, 7);
  EXPECT_EQ(s.DelayCarry, 0.0);
}

TEST(Defaults, PiIsTheStoredValueNotTheLibraryOne) {
  const SimulationState s = MakeDefaultState();
  // Compared as bits because the two constants differ only in the last digits: the library value
  // ends in 2D18, seven steps above the stored one.
  uint64_t bits;
  std::memcpy(&bits, &s.Derived.Pi, sizeof bits);
  EXPECT_EQ(bits, 0x400921FB54442D11u);
  EXPECT_NE(s.Derived.Pi, std::acos(-1.0));
}

// kz starts at 500; going to the free wavelength and back loses one step in the last place, so
// switching the select can alter kz slightly.
TEST(Derivation, FreeWavelengthRoundTripIsNotExact) {
  SimulationState s = MakeDefaultState();
  s.Guide.WaveParamSelect = 1;
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  EXPECT_EQ(s.Guide.kz, 499.99999999999994);
}

TEST(Derivation, TeM10IsAccepted) {
  SimulationState s = MakeDefaultState();
  s.Guide.n = 0;
  ASSERT_TRUE(AcceptGuideData(s).Ok);
  // With n = 0 the b term drops out: λc = 2a = 0.03, and kc² is exactly the square of the x term.
  EXPECT_DOUBLE_EQ(s.Derived.CutoffWavelength, 2 * s.Guide.a);
  const double t = (1 * s.Derived.Pi) / s.Guide.a;
  EXPECT_EQ(s.Derived.KcSquared, t * t);
}

struct CheckCase {
  const char* name;
  int32_t m, n, waveType, select;
  double kz, freeWavelength;
  const char* message;  // nullptr: accepted
};

// The order is m, n, both zero, then the wave parameter, so input with several errors reports the
// first. Rows that combine two errors fix that order.
TEST(Derivation, ChecksInOrderWithTheirMessages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Cut-off of the start-up mode (1,1), about 0.01664. The limit itself is refused, since kz would
  // be 0 there. TE(0,1) has its own limit, 2b = 0.02, hence the 0.021 in its row.
  const double cutoff = MakeDefaultState().Derived.CutoffWavelength;
  const CheckCase cases[] = {
      {"m=0 wins over bad n", 0, -1, 1, 0, 500, 0, "m: ungültiger Wert!"},
      {"n=-1 TE", 1, -1, 0, 0, 500, 0, "n: ungültiger Wert!"},
      {"n=-1 TM", 1, -1, 1, 0, 500, 0, "n: ungültiger Wert!"},
      {"TM n=0", 1, 0, 1, 0, 500, 0, "n: ungültiger Wert für E-Welle!"},
      {"WaveType 7 with n=0", 1, 0, 7, 0, 500, 0, "n: ungültiger Wert für E-Welle!"},
      {"kz negative", 1, 1, 0, 0, -1, 0, "kz: ungültiger Wert!"},
      {"kz NaN", 1, 1, 0, 0, nan, 0, "kz: ungültiger Wert!"},
      {"kz zero cannot propagate a picture", 1, 1, 0, 0, 0, 0, "kz: ungültiger Wert!"},
      {"free wavelength negative", 1, 1, 0, 1, 500, -0.01, "Freie Wellenlänge; ungültiger Wert!"},
      {"free wavelength zero", 1, 1, 0, 1, 500, 0.0, "Freie Wellenlänge; ungültiger Wert!"},
      {"beyond cutoff", 1, 1, 0, 1, 500, 0.02, "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!"},
      {"one step beyond cutoff", 1, 1, 0, 1, 500, std::nextafter(cutoff, 1.0),
       "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!"},
      {"exactly cutoff", 1, 1, 0, 1, 500, cutoff,
       "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!"},
      {"unknown select refused silently", 1, 1, 0, 2, 500, 0.01, ""},
      {"TE(3,0) with kz", 3, 0, 0, 0, 2000, 0, nullptr},
      {"TM(2,3) with free wavelength", 2, 3, 1, 1, 500, 0.002, nullptr},
      // TE takes m = 0; TM keeps every message it had.
      {"TE(0,1) with kz", 0, 1, 0, 0, 500, 0, nullptr},
      {"TE(0,3) with free wavelength", 0, 3, 0, 1, 500, 0.002, nullptr},
      {"TE m=-1 first", -1, -1, 0, 0, 500, 0, "m: ungültiger Wert!"},
      {"TE m=0 with bad n", 0, -1, 0, 0, 500, 0, "n: ungültiger Wert!"},
      {"TE(0,0)", 0, 0, 0, 0, 500, 0, "m und n dürfen nicht beide 0 sein!"},
      {"TE(0,0) before kz", 0, 0, 0, 0, -1, 0, "m und n dürfen nicht beide 0 sein!"},
      {"TM m=0", 0, 1, 1, 0, 500, 0, "m: ungültiger Wert!"},
      {"TM(0,0)", 0, 0, 1, 0, 500, 0, "m: ungültiger Wert!"},
      {"TE(0,1) below cut-off", 0, 1, 0, 1, 500, 0.021,
       "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = MakeDefaultState();
    s.Guide.m = c.m;
    s.Guide.n = c.n;
    s.Guide.WaveType = c.waveType;
    s.Guide.WaveParamSelect = c.select;
    s.Guide.kz = c.kz;
    // With select 0 the table's wavelength is only a filler, so the start-up value stays.
    if (c.select == 1) s.Guide.FreeWavelength = c.freeWavelength;
    // Taken after the inputs are set, so any later difference was written by AcceptGuideData.
    const SimulationState before = s;
    const GuideCheckResult r = AcceptGuideData(s);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.Ok) << r.Message;
      EXPECT_GT(s.Guide.kz, 0);
      continue;
    }
    // An empty message does not mean success: select 2 is refused with one, so callers must test
    // Ok.
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
    // A failure never changes the wave parameters or kc².
    EXPECT_EQ(std::isnan(before.Guide.kz), std::isnan(s.Guide.kz));
    // NaN never equals itself, so an untouched NaN kz would fail the comparison.
    if (!std::isnan(before.Guide.kz)) {
      EXPECT_EQ(s.Guide.kz, before.Guide.kz);
    }
    EXPECT_EQ(s.Guide.FreeWavelength, before.Guide.FreeWavelength);
    // Still the kc² of the start-up mode, even where the row entered another m or n.
    EXPECT_EQ(s.Derived.KcSquared, before.Derived.KcSquared);
  }
}

// Each row spoils one value in a different way. Infinity would pass a plain test for greater than
// zero, so finiteness needs its own check.
TEST(Derivation, GuideDimensionsMustBePositiveAndFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double a, b, c, z0;
    const char* message;
  } cases[] = {
      {0.0, 0.01, 0.015, 0, "a: ungültiger Wert!"},
      {0.015, -0.01, 0.015, 0, "b: ungültiger Wert!"},
      {0.015, 0.01, inf, 0, "c: ungültiger Wert!"},
      {0.015, 0.01, 0.015, std::numeric_limits<double>::quiet_NaN(), "z0: ungültiger Wert!"},
  };
  for (const auto& c : cases) {
    SimulationState s = MakeDefaultState();
    s.Guide.a = c.a;
    s.Guide.b = c.b;
    s.Guide.c = c.c;
    s.Guide.z0 = c.z0;
    const GuideCheckResult r = AcceptGuideData(s);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
  }
}

// Called directly, DeriveFromKz must refuse a bad kz by itself. As kz enters squared, -1 would
// otherwise yield a plausible wavelength.
TEST(Derivation, DeriveFromKzFailureKeepsFreeWavelength) {
  SimulationState s = MakeDefaultState();
  const double before = s.Guide.FreeWavelength;
  s.Guide.kz = -1;
  EXPECT_FALSE(DeriveFromKz(s).Ok);
  EXPECT_EQ(s.Guide.FreeWavelength, before);
}

}  // namespace
}  // namespace kalvor
