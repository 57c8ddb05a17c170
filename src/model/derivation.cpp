#include "model/derivation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "model/setting_limits.h"
#include "model/translatable.h"

namespace kalvor {

namespace {

// With m and n both 0 the root is 0 and the result infinite. The defaults (a = 0.015, b = 0.01, m
// = n = 1) give about 0.01664 m.
double CutoffWavelengthOf(const GuideParams& g) {
  const double ty = g.n / (2 * g.b);
  const double tx = g.m / (2 * g.a);
  return 1 / std::sqrt(ty * ty + tx * tx);
}

double KcSquaredOf(const GuideParams& g, double pi) {
  const double ty = (g.n * pi) / g.b;
  const double tx = (g.m * pi) / g.a;
  return ty * ty + tx * tx;
}

// The message of each guide fault, in the order of GuideFault.
constexpr const char* GuideFaultMessages[] = {
    "",
    KALVOR_TRANSLATE_NOOP("Messages", "m: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "n: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "n: ungültiger Wert für E-Welle!"),
    KALVOR_TRANSLATE_NOOP("Messages", "a: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "b: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "c: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "z0: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "m und n dürfen nicht beide 0 sein!"),
    KALVOR_TRANSLATE_NOOP("Messages", "εr: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "σ: ungültiger Wert!"),
    KALVOR_TRANSLATE_NOOP("Messages", "tan δ: ungültiger Wert!"),
};

GuideCheckResult ResultOf(GuideFault fault) {
  if (fault == GuideFault::None) return GuideCheckResult::Success();
  // The fault's number is the index, so a fault added to GuideFault needs its message at the same
  // place in the table.
  return GuideCheckResult::Failure(GuideFaultMessages[static_cast<size_t>(fault)]);
}

}  // namespace

GuideCheckResult CheckModeIndices(const SimulationState& state) {
  return ResultOf(FindModeIndexFault(state.Guide));
}

GuideCheckResult CheckGuideDimensions(const SimulationState& state) {
  return ResultOf(FindDimensionFault(state.Guide));
}

bool IsEvanescent(const SimulationState& state) {
  const double alpha = state.Derived.Alpha;
  return state.Guide.BelowCutoff != 0 && state.Guide.kz == 0 && std::isfinite(alpha) && alpha >= 0;
}

GuideCheckResult CheckFilling(const SimulationState& state) {
  return ResultOf(FindFillingFault(state.Guide));
}

GuideCheckResult DeriveFromKz(SimulationState& state) {
  GuideParams& g = state.Guide;
  DerivedWave& d = state.Derived;
  // A stored wave below cut-off keeps its free wavelength; one that would propagate has no
  // business with kz = 0.
  if (g.kz == 0 && g.BelowCutoff != 0 && IsPositiveFinite(g.FreeWavelength) &&
      !(g.FreeWavelength < CutoffWavelengthOf(g) * std::sqrt(g.EpsilonR))) {
    return DeriveFromFreeWavelength(state);
  }
  if (!IsPositiveFinite(g.kz))
    return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "kz: ungültiger Wert!"));
  const double twoPi = 2 * d.Pi;
  const double cutoff = CutoffWavelengthOf(g);
  const double guide = twoPi / g.kz;
  d.CutoffWavelength = cutoff;
  d.GuideWavelength = guide;
  // The formula gives the wavelength in the filling; in vacuum it is sqrt(εr) times longer.
  g.FreeWavelength = cutoff * guide / std::sqrt(guide * guide + cutoff * cutoff) * std::sqrt(g.EpsilonR);
  d.KcSquared = KcSquaredOf(g, d.Pi);
  d.Alpha = 0.0;
  return GuideCheckResult::Success();
}

GuideCheckResult DeriveFromFreeWavelength(SimulationState& state) {
  GuideParams& g = state.Guide;
  DerivedWave& d = state.Derived;
  if (!IsPositiveFinite(g.FreeWavelength)) {
    return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "Freie Wellenlänge; ungültiger Wert!"));
  }
  const double cutoff = CutoffWavelengthOf(g);
  // A filling shortens the wavelength in the guide: the wave propagates while the free
  // wavelength is below sqrt(εr) times the cutoff wavelength (the form GuideMode shares).
  const double sqrtEpsilonR = std::sqrt(g.EpsilonR);
  const double r = g.FreeWavelength / (cutoff * sqrtEpsilonR);
  // r = 1 is the cutoff itself: an infinite guide wavelength and kz = 0, no propagation.
  if (!(r < 1) && g.BelowCutoff != 0 && std::isfinite(r)) {
    // The field decays as e^(−αz): α² = kc² − k², never below 0 where rounding meets r = 1.
    const double k = 2 * d.Pi / g.FreeWavelength * sqrtEpsilonR;
    d.CutoffWavelength = cutoff;
    d.GuideWavelength = std::numeric_limits<double>::infinity();
    d.KcSquared = KcSquaredOf(g, d.Pi);
    d.Alpha = std::sqrt(std::max(0.0, d.KcSquared - k * k));
    g.kz = 0.0;
    return GuideCheckResult::Success();
  }
  if (!(r < 1)) {
    d.CutoffWavelength = cutoff;
    return GuideCheckResult::Failure(
        KALVOR_TRANSLATE_NOOP("Messages", "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!"));
  }
  const double guide = g.FreeWavelength / sqrtEpsilonR / std::sqrt(1 - r * r);
  d.CutoffWavelength = cutoff;
  d.GuideWavelength = guide;
  g.kz = 2 * d.Pi / guide;
  d.KcSquared = KcSquaredOf(g, d.Pi);
  d.Alpha = 0.0;
  return GuideCheckResult::Success();
}

GuideCheckResult AcceptGuideData(SimulationState& state) {
  GuideCheckResult result = CheckModeIndices(state);
  if (!result.Ok) return result;
  result = CheckGuideDimensions(state);
  if (!result.Ok) return result;
  result = CheckFilling(state);
  if (!result.Ok) return result;
  switch (state.Guide.WaveParamSelect) {
    case 0:
      return DeriveFromKz(state);
    case 1:
      return DeriveFromFreeWavelength(state);
    default:
      return GuideCheckResult::Failure("");
  }
}

}  // namespace kalvor
