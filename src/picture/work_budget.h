// Bounds the work of a picture pass: an upper estimate of what each field renderer will
// calculate and draw, made before it starts, so that no state the dialogs or a file allow
// can keep the window busy for minutes.
#pragma once

#include <cstdint>

#include "model/simulation_state.h"
#include "picture/renderers.h"

namespace kalvor {

// Work units of a whole pass: one unit is one calculation step of one line, or one segment
// drawn. Calibrated so that a full budget takes a few seconds on a two-core machine of 2026,
// while every mode with m, n ≤ 20 at the default line counts and Precision draws in full at
// any window size up to 3840 × 2160 with the default guide and wave.
inline constexpr double PassWorkBudget = 4.0e8;

// The German sentence shown in the caption band when a renderer was left out.
inline constexpr const char* TooMuchWorkNotice =
    "Zu viele Berechnungen: bitte Feldlinienanzahl, Schrittgenauigkeit oder Modenindizes verringern.";

// Upper estimate of the work units of one renderer for the state and the pass arguments.
// Never below the true work; +infinity for a state the renderer cannot bound.
double EstimateRendererWork(const SimulationState& state, Renderer renderer, double halfCellWidth,
                            double halfCellHeight, double zOffset);

}  // namespace kalvor
