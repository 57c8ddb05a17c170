// How the mouse and an accepted guide data dialog move the three cut positions. Plain
// functions on the state; the window requests a repaint after each change.
#pragma once

#include <cstdint>

#include "model/simulation_state.h"

namespace kalvor {

// Left button at client pixel (x, y): z in the side or top view, x in the cross-section.
// Bounds are inclusive and every test is made, so one click may change a cut twice.
// Gives the number of changes (0 before the first picture pass has computed a layout).
int32_t MoveCutsByLeftButton(SimulationState& state, int32_t x, int32_t y);

// Right button: y in the side view or cross-section, x in the top view (from its top edge).
int32_t MoveCutsByRightButton(SimulationState& state, int32_t x, int32_t y);

// Moves each cut that lies beyond its guide dimension (or is not a number) to 0.75 of it.
// Units: metres. Unplaced cuts (−1.0) and cuts equal to the dimension stay.
void ClampCutsToGuide(SimulationState& state);

}  // namespace kalvor
