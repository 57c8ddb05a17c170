// The travelling wave at a later instant. The field functions describe t = 0 of a wave running
// toward +z; advancing the phase ωt by φ is the same as starting the shown length φ/kz earlier,
// so the pass draws any instant from a copy of the state and time never becomes a global.
#pragma once

#include "model/simulation_state.h"

namespace kalvor {

// The state whose picture is the wave at phase ωt = phase: z0 − phase/kz, the view and the
// cut positions in it unchanged. Units: phase in radians. A field below cut-off does not
// travel: its copy keeps z0 and carries the phase instead. Any other kz that is zero or not
// finite has no wave; the state is then returned unchanged.
SimulationState StateAtPhase(const SimulationState& state, double phase);

// The time factors of a field below cut-off at the state's Phase φ: Longitudinal = cos φ for
// the field with a z component (H of TE, E of TM), Transverse = −sin φ for the other one, 90°
// apart. Whole quarter periods give exact zeros, so a field that vanishes draws nothing.
struct StandingFactors {
  double Longitudinal;
  double Transverse;
};
StandingFactors BelowCutoffFactors(const SimulationState& state);

// Degrees to radians with the stored Pi. Units: degrees in, radians out
double PhaseFromDegrees(const SimulationState& state, double degrees);

// The phase reached after elapsed seconds at the given periods per second, reduced to [0, 2·Pi)
// so that z0 stays near its entered value however long the wave runs. Units: radians
double PhaseAfter(const SimulationState& state, double periodsPerSecond, double seconds);

}  // namespace kalvor
