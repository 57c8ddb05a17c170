#include "model/derivation.h"

#include <cmath>

#include "model/translatable.h"

namespace kalvor {

namespace {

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

}  // namespace

GuideCheckResult CheckModeIndices(const SimulationState& state) {
  const GuideParams& g = state.Guide;
  if (g.m < 1) return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "m: ungültiger Wert!"));
  if (g.n < 0) return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "n: ungültiger Wert!"));
  if (g.n == 0 && g.WaveType != 0)
    return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "n: ungültiger Wert für E-Welle!"));
  return GuideCheckResult::Success();
}

GuideCheckResult CheckGuideDimensions(const SimulationState& state) {
  const GuideParams& g = state.Guide;
  auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positive(g.a)) return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "a: ungültiger Wert!"));
  if (!positive(g.b)) return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "b: ungültiger Wert!"));
  if (!positive(g.c)) return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "c: ungültiger Wert!"));
  if (!std::isfinite(g.z0)) return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "z0: ungültiger Wert!"));
  return GuideCheckResult::Success();
}

GuideCheckResult DeriveFromKz(SimulationState& state) {
  GuideParams& g = state.Guide;
  DerivedWave& d = state.Derived;
  if (!(g.kz > 0) || !std::isfinite(g.kz))
    return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "kz: ungültiger Wert!"));
  const double twoPi = 2 * d.Pi;
  const double cutoff = CutoffWavelengthOf(g);
  const double guide = twoPi / g.kz;
  d.CutoffWavelength = cutoff;
  d.GuideWavelength = guide;
  g.FreeWavelength = cutoff * guide / std::sqrt(guide * guide + cutoff * cutoff);
  d.KcSquared = KcSquaredOf(g, d.Pi);
  return GuideCheckResult::Success();
}

GuideCheckResult DeriveFromFreeWavelength(SimulationState& state) {
  GuideParams& g = state.Guide;
  DerivedWave& d = state.Derived;
  if (!(g.FreeWavelength > 0) || !std::isfinite(g.FreeWavelength)) {
    return GuideCheckResult::Failure(KALVOR_TRANSLATE_NOOP("Messages", "Freie Wellenlänge; ungültiger Wert!"));
  }
  const double cutoff = CutoffWavelengthOf(g);
  const double r = g.FreeWavelength / cutoff;
  // r = 1 is the cutoff itself: an infinite guide wavelength and kz = 0, no propagation.
  if (!(r < 1)) {
    d.CutoffWavelength = cutoff;
    return GuideCheckResult::Failure(
        KALVOR_TRANSLATE_NOOP("Messages", "Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!"));
  }
  const double guide = g.FreeWavelength / std::sqrt(1 - r * r);
  d.CutoffWavelength = cutoff;
  d.GuideWavelength = guide;
  g.kz = 2 * d.Pi / guide;
  d.KcSquared = KcSquaredOf(g, d.Pi);
  return GuideCheckResult::Success();
}

GuideCheckResult AcceptGuideData(SimulationState& state) {
  GuideCheckResult result = CheckModeIndices(state);
  if (!result.Ok) return result;
  result = CheckGuideDimensions(state);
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
