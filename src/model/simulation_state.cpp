#include "model/simulation_state.h"

#include "model/derivation.h"

namespace kalvor {

void SetDefaults(SimulationState& state) {
  // The start-up values are the records' member initialisers; the layout and the
  // normalisation are the last pass's and stay.
  state.Guide = GuideParams{};
  state.Display = DisplaySettings{};
  state.Cuts = CutPositions{};
  state.Derived.Pi = StoredPi;
  state.DelayCarry = 0.0;
  (void)DeriveFromKz(state);  // the defaults always succeed
}

SimulationState MakeDefaultState() {
  SimulationState state;
  SetDefaults(state);
  return state;
}

}  // namespace kalvor
