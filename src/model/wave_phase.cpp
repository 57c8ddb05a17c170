/*
 * Turns elapsed time or degrees into a phase, and a phase into a shifted z0 on a copy of the
 * state.
 */
#include "model/wave_phase.h"

#include <cmath>

namespace kalvor {

SimulationState StateAtPhase(const SimulationState& state, double phase) {
  SimulationState shifted = state;
  const double kz = state.Guide.kz;
  if (kz == 0.0 || !std::isfinite(kz) || !std::isfinite(phase)) return shifted;
  shifted.Guide.z0 = state.Guide.z0 - phase / kz;
  return shifted;
}

double PhaseFromDegrees(const SimulationState& state, double degrees) {
  return degrees * state.Derived.Pi / 180.0;
}

double PhaseAfter(const SimulationState& state, double periodsPerSecond, double seconds) {
  const double periods = periodsPerSecond * seconds;
  if (!std::isfinite(periods)) return 0.0;
  // floor rounds down, so negative time wraps forward too: −0.25 periods gives 0.75, a phase of
  // 1.5·Pi.
  const double fraction = periods - std::floor(periods);
  return 2.0 * state.Derived.Pi * fraction;
}

}  // namespace kalvor
