/*
 * Applies a phase to a copy of the state: a travelling wave gets a shifted z0, an evanescent one a
 * stored Derived.Phase, which BelowCutoffFactors turns into its two time factors.
 */
#include "model/wave_phase.h"

#include <cmath>
#include <cstddef>

#include "model/derivation.h"

namespace kalvor {

SimulationState StateAtPhase(const SimulationState& state, double phase) {
  SimulationState shifted = state;
  if (IsEvanescent(state)) {
    if (std::isfinite(phase)) shifted.Derived.Phase = phase;
    return shifted;
  }
  const double kz = state.Guide.kz;
  if (kz == 0.0 || !std::isfinite(kz) || !std::isfinite(phase)) return shifted;
  // With kz = 500, a phase of Pi/2 moves z0 back by about 3.14 mm.
  shifted.Guide.z0 = state.Guide.z0 - phase / kz;
  return shifted;
}

StandingFactors BelowCutoffFactors(const SimulationState& state) {
  const double pi = state.Derived.Pi;
  const double phase = state.Derived.Phase;
  const double quarters = phase / (pi * 0.5);
  if (std::isfinite(quarters) && quarters == std::floor(quarters) && std::fabs(quarters) < 1e15) {
    // cos and −sin at 0°, 90°, 180°, 270°.
    static constexpr double Cos[] = {1, 0, -1, 0};
    static constexpr double MinusSin[] = {0, -1, 0, 1};
    // The inner fmod keeps the sign, so adding 4 makes the index non-negative: −1 quarter gives 3,
    // hence factors 0 and 1.
    const auto q = static_cast<size_t>(std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0));
    return {Cos[q], MinusSin[q]};
  }
  if (!std::isfinite(phase)) return {1, 0};
  return {std::cos(phase), -std::sin(phase)};
}

double PhaseFromDegrees(const SimulationState& state, double degrees) {
  return degrees * state.Derived.Pi / 180.0;
}

double PhaseAfter(const SimulationState& state, double periodsPerSecond, double seconds) {
  const double periods = periodsPerSecond * seconds;
  if (!std::isfinite(periods)) return 0.0;
  // floor also wraps negative counts upward: 2.25 periods leave 0.25, −0.25 leaves 0.75.
  const double fraction = periods - std::floor(periods);
  return 2.0 * state.Derived.Pi * fraction;
}

}  // namespace kalvor
