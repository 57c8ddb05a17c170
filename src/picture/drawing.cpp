/*
 * Turns field intensity into a segment colour, draws arrowheads and slows the drawing with a busy
 * wait. The colour and arrow-size functions only calculate, while DrawArrowHead draws with a pen
 * of its own. Both pause routines go through WaitCarrying and then call the canvas's AfterPause;
 * they differ in where the unspent fraction of a millisecond is kept.
 */
#include "picture/drawing.h"

#include <chrono>
#include <cmath>

#include "model/truncate.h"
#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor {

uint32_t ColorForIntensity(const DisplaySettings& display, uint32_t colour, uint32_t background, double t) {
  // Both ends and NaN are settled before DisplayType counts, so t = 0 stays background even with a
  // Threshold of 0.
  if (t == 1.0 || std::isnan(t)) return colour;
  if (t == 0.0) return background;
  switch (display.DisplayType) {
    case 0: {
      // Blended in place: the green and blue products keep fraction bits below their
      // channel until the final mask, so they round differently from red.
      uint32_t result = 0;
      for (uint32_t mask : {0x000000FFu, 0x0000FF00u, 0x00FF0000u}) {
        // Each share is truncated on its own: red 255 over red 255 at t = 0.5 gives 127 + 127 =
        // 254, while green gives 0x7F80 + 0x7F80 = 0xFF00, the full channel.
        const int32_t fore = TruncToInt32(static_cast<double>(colour & mask) * t);
        const int32_t back = TruncToInt32(static_cast<double>(background & mask) * (1 - t));
        const uint32_t sum = static_cast<uint32_t>(fore) + static_cast<uint32_t>(back);
        result += sum & mask;
      }
      return result;
    }
    case 1:
      return t >= display.Threshold * 0.01 ? colour : background;
    case 2:
      return t > 0 ? colour : background;
    default:
      return 0;
  }
}

void DrawArrowHead(Canvas& canvas, const SimulationState& state, int32_t x, int32_t y, double angle, uint32_t colour) {
  ChargeArrowHead(state);
  ScopedPen pen(canvas, Pen{PenStyle::Solid, 1, colour});
  const double s = state.Display.ArrowSize;
  const double pi = state.Derived.Pi;
  const double a1 = angle + pi * 0.25;
  const double a2 = angle - pi * 0.25;
  // 64-bit sums: ArrowSize is unbounded in a settings file.
  const int64_t x0 = x;
  const int64_t y0 = y;
  canvas.MoveTo(x, y);
  // Screen y grows downward, hence the plus sign: tip (100, 50), angle 0 and size 10 end the
  // strokes at (93, 57) and (93, 43).
  canvas.LineTo(ClampToInt32(x0 - TruncToInt32(s * std::cos(a1))), ClampToInt32(y0 + TruncToInt32(s * std::sin(a1))));
  canvas.MoveTo(x, y);
  canvas.LineTo(ClampToInt32(x0 - TruncToInt32(s * std::cos(a2))), ClampToInt32(y0 + TruncToInt32(s * std::sin(a2))));
}

int32_t ArrowSizeAtScale(int32_t arrowSize, double ratio) {
  if (ratio == 1.0 || !(ratio > 0.0) || !std::isfinite(ratio)) return arrowSize;
  return TruncToInt32(std::round(static_cast<double>(arrowSize) * ratio));
}

int64_t MonotonicMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// Busy-waits milliseconds plus the carried fraction; gives back the fraction left over.
double WaitCarrying(double milliseconds, double carry) {
  // The carry keeps the average pace: two calls of 1.5 ms starting from a carry of 0 give k = 1
  // and then k = 2.
  const double v = milliseconds + carry;
  const int32_t k = TruncToInt32(v);
  const int64_t end = MonotonicMilliseconds() + k;
  while (MonotonicMilliseconds() < end) {
  }
  return v - k;
}
}  // namespace

void PaceDelay(Canvas& canvas, SimulationState& state, double milliseconds) {
  if (milliseconds == 0.0 || std::isnan(milliseconds)) return;
  state.DelayCarry = WaitCarrying(milliseconds, state.DelayCarry);
  canvas.AfterPause();
}

// Keeps its remainder in carry_ rather than in DelayCarry, and has no early return, so AfterPause
// runs even for 0 ms.
void PauseKeeper::Wait() {
  carry_ = WaitCarrying(milliseconds_, carry_);
  canvas_.AfterPause();
}

}  // namespace kalvor
