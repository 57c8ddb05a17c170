// Bounds the time of a picture pass. Before each field renderer starts, its work is estimated
// in expected seconds on the image canvas; a renderer that does not fit what is left of the
// pass budget is left out whole. While a renderer runs, a meter counts the work it really does
// (computed steps, segments handed to the canvas) and stops it at a hard ceiling, so that no
// error of the estimate can keep the window busy.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/simulation_state.h"
#include "picture/picture_texts.h"
#include "picture/renderers.h"

namespace kalvor {

// Seconds of estimated work a whole pass may start. Pictures that draw in half a second are
// inside it even when their estimate is twice too high.
inline constexpr double PassWorkBudget = 1.2;

// A running renderer is stopped once its counted work exceeds CeilingFactor times its estimate
// plus CeilingSlack seconds, or once the pass's counted work exceeds PassWorkCeiling seconds.
inline constexpr double CeilingFactor = 4.0;
inline constexpr double CeilingSlack = 0.15;
inline constexpr double PassWorkCeiling = 1.3;

// Any estimate or count above this many seconds is held here: finite, and far beyond any budget.
inline constexpr double WorkSaturation = 1.0e15;

// The three ways of drawing field lines, which cost differently per step and per segment.
enum class WorkKind : uint8_t {
  CrossSection,  // traced per quarter cell, every step mirrored into all cells
  Straight,      // columns across the guide around each node (side and top views)
  Traced,        // Euler steps in z from each node (side and top views)
};

// What a renderer is expected to do: computed steps, short segments handed to the canvas,
// pixels of long straight segments, copies of lines checked against the view, nodes placed.
struct WorkCounts {
  double steps = 0;
  double segments = 0;
  double longPixels = 0;
  double checks = 0;
  double nodes = 0;
  double arrowHeads = 0;
  double drawn = 0;        // segments that change pixel, which the canvas really draws
  double copies = 0;       // copies of straight lines placed in the view, a sine each
  double rows = 0;         // cells whose rows a step of a side or top view works out
  double cells = 0;        // cells a side or top view sets up once per call, whatever it draws
  double arrowPixels = 0;  // pixels of the two strokes of one arrowhead, as far as they can show
  double pixelFactor = 1;  // PixelCostFactor of the picture
};

// The expected counts of one renderer (each finite and ≥ 0), their expected seconds, and the
// kind of a renderer.
WorkCounts EstimateRendererCounts(const SimulationState& state, Renderer renderer, double halfCellWidth,
                                  double halfCellHeight, double zOffset);
double WorkSeconds(WorkKind kind, const WorkCounts& counts);
WorkKind KindOf(Renderer renderer);

// Estimated seconds of one renderer for the state and the pass arguments: finite and ≥ 0 for
// every input. zOffset is trusted only as far as it lies in (−λg, 0].
double EstimateRendererWork(const SimulationState& state, Renderer renderer, double halfCellWidth,
                            double halfCellHeight, double zOffset);

// The same for a renderer of the field below cut-off (a row whose BelowCutoff is set).
double EstimateBelowCutoffWork(const RendererRow& row, const SimulationState& state, double halfCellWidth,
                               double halfCellHeight, double zOffset);
// Estimated seconds of a wall layer (the renderer table's rows of FieldKind::WallCurrent).
double EstimateWallWork(const RendererRow& row, const SimulationState& state, double halfCellWidth,
                        double halfCellHeight, double zOffset);

// What the image canvas costs per computed step, per segment computed (drawn or skipped as
// empty), per segment that reaches from one pixel to another, by kind; and per pixel of
// length of the segments. Units: seconds
struct WorkCosts {
  double Step;
  double Segment;
  double Drawn;
};
// An arrowhead: two strokes of ArrowSize pixels, each worked out as a line of its own, at the
// set-up cost below plus LongSegmentPixelCost per pixel (110 ns at the default size 7).
inline constexpr double ArrowHeadCost = 83e-9;
inline constexpr WorkCosts CostsOf[] = {
    {105e-9, 1.5e-9, 10e-9},  // CrossSection
    {54e-9, 0.9e-9, 7e-9},    // Straight
    {49e-9, 1.8e-9, 6e-9},    // Traced
};
inline constexpr double LongSegmentPixelCost = 1.9e-9;
// The pixels of both strokes of one arrowhead: 2·|ArrowSize|, but no stroke reaches farther
// than across the picture, whatever ArrowSize is.
double ArrowHeadPixels(const SimulationState& state);
// How much dearer a pixel of a long line is in this picture than LongSegmentPixelCost: lines
// down an image whose rows lie a multiple of 4 KiB apart meet the same cache sets pixel after
// pixel (widths of 1024, 2048, … pixels); measured 4 times dearer from 4 KiB, 7 from 32 KiB.
double PixelCostFactor(const SimulationState& state);
// Seconds of one arrowhead of the given pixels.
inline double ArrowHeadWork(double pixels, double pixelFactor = 1) {
  return ArrowHeadCost + pixels * LongSegmentPixelCost * pixelFactor;
}
// Filling a pixel of the background, and the walls' strokes around the views.
inline constexpr double BackgroundPixelCost = 2e-9;
// Expected seconds of the background and the walls of a picture of width × height, which
// every pass draws before the field lines: finite and ≥ 0.
double DecorationWork(double width, double height);
// Checking one copy of a line against the view, and placing one that lies in it.
inline constexpr double CopyCheckCost = 4.1e-9;
inline constexpr double CopyCost = 25e-9;
// A drawn segment longer than one pixel in x or y.
inline constexpr double LongDrawnCost = 13e-9;
// Working out the pixel rows of one cell for a step of a side or top view.
inline constexpr double CellRowsCost = 3.7e-9;
// Setting up one cell of a side or top view (its tops, spans and rows in memory): priced high
// enough that a view of tens of millions of sub-pixel cells is left out, not allocated.
inline constexpr double CellSetupCost = 100e-9;

// Seconds charged for one computed step of the given kind that hands `segments` short
// segments, plus `longPixels` pixels of long straight segments, to the canvas.
inline double StepWork(WorkKind kind, double segments, double longPixels = 0) {
  const WorkCosts& costs = CostsOf[static_cast<int>(kind)];
  return costs.Step + segments * costs.Segment + longPixels * LongSegmentPixelCost;
}

// Counts the work of the renderers of one pass.
// What another thread sees of a pass drawn on a worker, and how it stops it: the meter
// publishes its counted seconds in Done at every step and, once Cancel is set, stops the
// running renderer and every one after it at their first step, as if they had overrun.
struct PassControl {
  std::atomic<bool> Cancel{false};
  std::atomic<double> Done{0.0};  // Units: seconds of counted work
};

namespace work_detail {
inline thread_local PassControl* ActiveControl = nullptr;
}

// Every meter made on this thread while it lives reports to control.
class ScopedPassControl {
 public:
  explicit ScopedPassControl(PassControl& control) : previous_(work_detail::ActiveControl) {
    work_detail::ActiveControl = &control;
  }
  ~ScopedPassControl() { work_detail::ActiveControl = previous_; }
  ScopedPassControl(const ScopedPassControl&) = delete;
  ScopedPassControl& operator=(const ScopedPassControl&) = delete;

 private:
  PassControl* previous_;
};

class WorkMeter {
 public:
  explicit WorkMeter(double passCeiling = PassWorkCeiling)
      : passCeiling_(passCeiling), control_(work_detail::ActiveControl) {}
  // Whether the pass this meter counts was cancelled.
  bool Cancelled() const { return cancelled_; }

  // Starts a renderer that may use `ceiling` more seconds, within what is left of the pass's.
  void BeginRenderer(double ceiling);
  // One computed step; false once the ceiling is passed, and the renderer must stop.
  bool Step(WorkKind kind, double segments, double longPixels) {
    ++steps_;
    segments_ += segments;
    longPixels_ += longPixels;
    used_ += StepWork(kind, segments, longPixels * pixelFactor_);
    if (control_ != nullptr) {
      control_->Done.store(used_, std::memory_order_relaxed);
      if (control_->Cancel.load(std::memory_order_relaxed)) cancelled_ = true;
    }
    return used_ <= limit_ && !cancelled_;
  }
  // Segments that reach from one pixel to another: most of the canvas's work. Zero-length ones
  // are skipped by screen canvases and cost only their computation, counted with the step.
  // Segments longer than a pixel each way leave the canvas's unit-step path: they cost more.
  void Drawn(WorkKind kind, double segments, bool longer) {
    drawn_ += segments;
    if (longer) longDrawn_ += segments;
    used_ += segments * (longer ? LongDrawnCost : CostsOf[static_cast<int>(kind)].Drawn);
  }
  // Copies of a line checked against the view, and those placed in it.
  void Copies(double checked, double placed) {
    checks_ += checked;
    copies_ += placed;
    used_ += checked * CopyCheckCost + placed * CopyCost;
  }
  // Cells whose rows a step worked out.
  void Rows(double cells) {
    rows_ += cells;
    used_ += cells * CellRowsCost;
  }
  // One arrowhead of the given pixels drawn by a renderer.
  void ArrowHead(double pixels) {
    ++arrowHeads_;
    used_ += ArrowHeadWork(pixels, pixelFactor_);
  }
  // Prices the pixels of long lines and arrowheads at factor times their cost from now on.
  void SetPixelFactor(double factor) { pixelFactor_ = factor; }
  // Whether the running renderer has passed its ceiling, or the pass was cancelled.
  bool Stopped() const { return used_ > limit_ || Cancelled(); }
  // Counted seconds, steps, short segments, long-segment pixels and arrowheads of the pass.
  double Used() const { return used_; }
  double Steps() const { return steps_; }
  double Segments() const { return segments_; }
  double LongPixels() const { return longPixels_; }
  double ArrowHeads() const { return arrowHeads_; }
  double DrawnSegments() const { return drawn_; }
  double LongDrawnSegments() const { return longDrawn_; }
  double Checks() const { return checks_; }
  double PlacedCopies() const { return copies_; }
  double CellRows() const { return rows_; }

 private:
  double passCeiling_;
  PassControl* control_;
  bool cancelled_ = false;
  double pixelFactor_ = 1;
  double used_ = 0;
  double limit_ = WorkSaturation;
  double steps_ = 0;
  double segments_ = 0;
  double longPixels_ = 0;
  double arrowHeads_ = 0;
  double drawn_ = 0;
  double longDrawn_ = 0;
  double checks_ = 0;
  double copies_ = 0;
  double rows_ = 0;
};

// The meter charged by the renderers on this thread; none outside a metered pass, so that a
// renderer called on its own runs unmetered.
class ScopedWorkMeter {
 public:
  explicit ScopedWorkMeter(WorkMeter& meter);
  ~ScopedWorkMeter();
  ScopedWorkMeter(const ScopedWorkMeter&) = delete;
  ScopedWorkMeter& operator=(const ScopedWorkMeter&) = delete;

 private:
  WorkMeter* previous_;
};

namespace work_detail {
// Inline with a constant initialiser, so every file reads it directly rather than through
// a TLS wrapper function, which the undefined-behaviour sanitizer reports as a null load.
inline thread_local WorkMeter* ActiveMeter = nullptr;
}  // namespace work_detail

// Called by the renderers once per computed step: false once the renderer must stop, which
// it then does at once, and its line loops check WorkStopped. (No exception: the browser
// build cannot catch one.)
inline bool ChargeStep(WorkKind kind, double segments, double longPixels = 0) {
  WorkMeter* meter = work_detail::ActiveMeter;
  return meter == nullptr || meter->Step(kind, segments, longPixels);
}
inline bool WorkStopped() {
  const WorkMeter* meter = work_detail::ActiveMeter;
  return meter != nullptr && meter->Stopped();
}

inline void ChargeDrawnSegments(WorkKind kind, double segments, bool longer = false) {
  if (WorkMeter* meter = work_detail::ActiveMeter) meter->Drawn(kind, segments, longer);
}

inline void ChargeCopies(double checked, double placed) {
  if (WorkMeter* meter = work_detail::ActiveMeter) meter->Copies(checked, placed);
}

inline void ChargeCellRows(double cells) {
  if (WorkMeter* meter = work_detail::ActiveMeter) meter->Rows(cells);
}

inline void ChargeArrowHead(const SimulationState& state) {
  if (WorkMeter* meter = work_detail::ActiveMeter) meter->ArrowHead(ArrowHeadPixels(state));
}

// A test seam: multiplies every estimate, so that a test can force one far too low and see
// the ceiling stop the renderer. 1 outside tests.
void SetEstimateScaleForTesting(double factor);

}  // namespace kalvor
