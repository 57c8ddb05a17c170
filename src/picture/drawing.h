// Shared drawing routines of the picture: segment colour from field intensity, arrowheads
// and the per-calculation pause.
#pragma once

#include <cstdint>

#include "model/simulation_state.h"
#include "picture/canvas.h"

namespace kalvor {

// Colour of a segment of intensity t (1 strongest, 0 none) by DisplayType: graded blend
// toward the background, threshold, or full colour; black for an unknown type.
uint32_t ColorForIntensity(const DisplaySettings& display, uint32_t colour, uint32_t background, double t);

// Two strokes of ArrowSize pixels back from the tip (x, y) at ±45° to the reversed direction.
// angle in radians, counter-clockwise on screen: 0 right, Pi/2 up, Pi left, 1.5·Pi down.
void DrawArrowHead(Canvas& canvas, const SimulationState& state, int32_t x, int32_t y, double angle, uint32_t colour);

// The arrowhead length of a picture drawn in device pixels on a screen that shows ratio of
// them per logical pixel: ArrowSize counts logical pixels, so that arrowheads and the legend's
// axis arrows keep their size on the screen. Rounded to the nearest pixel; ratio 1 (or any
// ratio that is not a finite positive number) gives arrowSize itself.
int32_t ArrowSizeAtScale(int32_t arrowSize, double ratio);

// Busy-waits p milliseconds plus the carried fraction; the fraction left over goes into
// DelayCarry for the next call. p = 0 (or NaN) returns at once without touching the carry.
void PaceDelay(Canvas& canvas, SimulationState& state, double milliseconds);

// Milliseconds of a monotonic clock of elapsed real time.
int64_t MonotonicMilliseconds();

}  // namespace kalvor
