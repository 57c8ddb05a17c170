// The twelve field-line renderers, two per view and mode type. Each is called by the
// picture pass with the same arguments and reads everything else from the state:
//   halfCellWidth, halfCellHeight: half a mode cell of the cross-section. Units: pixels
//   zOffset: minus z0 reduced modulo the guide wavelength, in (−λg, 0]. Units: metres
// The state is writable only for the pause carry of PaceDelay.
#pragma once

#include "model/simulation_state.h"
#include "picture/canvas.h"

namespace kalvor {

using Renderer = void (*)(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight,
                          double zOffset);

// Cross-section (x–y view).
void RenderTeE_XY(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTeH_XY(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTmE_XY(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTmH_XY(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);

// Side view (z–y) and top view (z–x): straight lines across the guide.
void RenderTeE_YZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTmH_YZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTeE_XZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTmH_XZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);

// Side and top views: lines traced along z from the nodes of the wave.
void RenderTeH_YZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTmE_YZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTeH_XZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);
void RenderTmE_XZ(Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight, double zOffset);

}  // namespace kalvor
