// What the wall layers draw, shared by their drawing and their work estimate: the charge marks
// and axial current arrows along the borders of the side and top views, and the current lines
// and charge marks of the four walls unrolled under the top view.
#pragma once

#include <cstdint>

#include "model/simulation_state.h"
#include "model/wall_currents.h"
#include "picture/work_budget.h"

namespace kalvor::wall {

// Along a border: a charge mark every MarkPitch pixels, MarkRow pixels outside the view, and a
// current arrow every ArrowPitch pixels, CurrentRow pixels outside it, its shaft 2·ShaftHalf
// long. A mark's arms are up to MarkSize pixels long, by |ρ| against the largest any wall
// reaches; arrows are drawn where |Jz| reaches MinCurrent of the largest |J|.
inline constexpr int32_t MarkPitch = 10;
inline constexpr int32_t ArrowPitch = 20;
inline constexpr int32_t MarkRow = 16;
inline constexpr int32_t CurrentRow = 7;
inline constexpr int32_t ShaftHalf = 5;
inline constexpr double MarkSize = 3.0;
inline constexpr double MinCurrent = 0.05;
// The unrolled walls: charge marks on a grid of StripMarkPitch pixels, current lines sampled at
// most MaxSamplesPerPixel times per pixel whatever Precision is.
inline constexpr int32_t StripMarkPitch = 12;
inline constexpr int32_t MaxSamplesPerPixel = 8;

// One border of a side or top view: the wall it shows, the point of that wall the view's cut
// meets (metres along the wall), and the rows of its marks and arrows.
struct Border {
  Wall Which;
  double S;
  int32_t MarkY;
  int32_t CurrentY;
};
// The two borders, top first: of the side view (the top and bottom wall at x = IntersectionX)
// or of the top view (the left and right wall at y = IntersectionY).
struct Borders {
  Border Upper;
  Border Lower;
};
Borders BordersOf(const SimulationState& state, bool sideView);

// The level of TE current line i of count on each edge of the guide: |sin theta| = (2i − 1)/(2N).
double CurrentLevel(int32_t line, int32_t count);
// Where TM current line i of count stands in a cell of a wall, from the cell's start: the
// middle of the i-th of count equal shares of the current across the cell. Units: metres
double AxialLinePosition(double ks, int32_t line, int32_t count);
// Samples per pixel along the current lines.
int32_t SamplesPerPixel(const SimulationState& state);

// The distance along a wall (metres) of the wall's start from the top edge of the strip.
double WallStart(const WallWave& wave, Wall wall);

// The work a layer is expected to do, for the work limit.
WorkCounts BorderCounts(const SimulationState& state);
WorkCounts StripCounts(const SimulationState& state, double zOffset);

}  // namespace kalvor::wall
