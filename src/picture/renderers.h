// The twelve field-line renderers, two per view and mode type, and the one table that says
// what each of them is: the pass dispatches from it, the work limit estimates from it and the
// tests enumerate it. Every renderer draws from a read-only RenderContext; the only thing it
// changes besides the canvas is the pause keeper, which owns the carry of the pause.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>

#include "model/simulation_state.h"
#include "picture/canvas.h"

namespace kalvor {

// The pause per calculation and the fraction of a millisecond carried from one pause to the
// next; it also tells an optional step hook of every calculation step, paused or not.
class PauseKeeper {
 public:
  // milliseconds: the pause after each calculation; carry: the fraction carried in.
  PauseKeeper(Canvas& canvas, double milliseconds, double carry)
      : canvas_(canvas), milliseconds_(milliseconds), carry_(carry) {}

  // One calculation step of a renderer that pauses (TE pictures) is done.
  void AfterStep() {
    if (stepHook_) stepHook_();
    if (Pauses()) Wait();
  }
  // One calculation step of a renderer that never pauses (TM pictures) is done.
  void CountStep() {
    if (stepHook_) stepHook_();
  }
  // Whether AfterStep actually waits: the pause is neither 0 nor NaN.
  bool Pauses() const { return !(milliseconds_ == 0.0 || std::isnan(milliseconds_)); }
  double Carry() const { return carry_; }
  // Called once per calculation step of every renderer, before any pause.
  void SetStepHook(std::function<void()> hook) { stepHook_ = std::move(hook); }

 private:
  void Wait();

  Canvas& canvas_;
  double milliseconds_;
  double carry_;
  std::function<void()> stepHook_;
};

struct RendererRow;

// What a renderer draws from. halfCellWidth, halfCellHeight: half a mode cell of the
// cross-section (pixels); zOffset: minus z0 reduced modulo the guide wavelength, in (−λg, 0]
// (metres).
struct RenderContext {
  Canvas& canvas;
  const SimulationState& state;
  const RendererRow& row;
  double halfCellWidth;
  double halfCellHeight;
  double zOffset;
  PauseKeeper& pause;

  int32_t LineCount() const;
  int32_t ArrowMode() const;
  uint32_t Colour() const;
};

using Renderer = void (*)(const RenderContext& context);

// Wall: the four walls unrolled under the top view.
enum class ViewPlane : uint8_t { CrossSection, Side, Top, Wall };
enum class WaveKind : uint8_t { TE, TM };
// WallCurrent: the current and charge on the walls a view shows.
enum class FieldKind : uint8_t { Electric, Magnetic, WallCurrent };
// What a row draws: the field lines of the picture, the true field lines of the cut in place
// of the side and top views' traced lines (ExactLines on), or a field-strength map under a
// view (its LineCount member is the view's underlay choice, ArrowMode the same, Colour the
// background).
enum class RowLayer : uint8_t { FieldLines, ExactLines, Underlay };

// Upper estimate of the work units of one renderer (see work_budget.h).
using WorkEstimate = double (*)(const RendererRow& row, const SimulationState& state, double halfCellWidth,
                                double halfCellHeight, double zOffset);

// One field renderer: where it draws, what, from which settings, how much work it may be,
// and the drawing itself. Adding a renderer means adding a row here.
struct RendererRow {
  const char* Name;
  ViewPlane View;
  WaveKind Wave;
  FieldKind Field;
  int32_t DisplaySettings::*LineCount;
  int32_t DisplaySettings::*ArrowMode;
  uint32_t DisplaySettings::*Colour;
  WorkEstimate Estimate;
  Renderer Draw;
  // Draws the field below cut-off, which decays along z and pulses in place.
  bool BelowCutoff = false;
  RowLayer Layer = RowLayer::FieldLines;
};

// All rows: the twelve field renderers, then the wall layers.
std::span<const RendererRow> RendererTable();
// The field-line row of a view, mode type and field, of the travelling wave or of the field
// below cut-off.
const RendererRow& FindRenderer(ViewPlane view, WaveKind wave, FieldKind field, bool belowCutoff = false);
// The row of a layer for a view, mode type and field of the travelling wave; nullptr where the
// layer has none (exact lines exist only for the traced side and top views; an underlay row
// serves both mode types and fields of its view).
const RendererRow* FindLayerRow(RowLayer layer, ViewPlane view, WaveKind wave, FieldKind field);
// The row whose drawing function is draw; nullptr for any other function.
const RendererRow* FindRenderer(Renderer draw);

// Runs one renderer alone, as the pass would, with the state's pause and carry; the carry
// left over goes back into state.DelayCarry. Does nothing for a function not in the table.
void RunRenderer(Renderer draw, Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight,
                 double zOffset);

inline int32_t RenderContext::LineCount() const {
  return state.Display.*(row.LineCount);
}
inline int32_t RenderContext::ArrowMode() const {
  return state.Display.*(row.ArrowMode);
}
inline uint32_t RenderContext::Colour() const {
  return state.Display.*(row.Colour);
}

// Cross-section (x–y view).
void RenderTeE_XY(const RenderContext& context);
void RenderTeH_XY(const RenderContext& context);
void RenderTmE_XY(const RenderContext& context);
void RenderTmH_XY(const RenderContext& context);

// Side view (z–y) and top view (z–x): straight lines across the guide.
void RenderTeE_YZ(const RenderContext& context);
void RenderTmH_YZ(const RenderContext& context);
void RenderTeE_XZ(const RenderContext& context);
void RenderTmH_XZ(const RenderContext& context);

// Side and top views: lines traced along z from the nodes of the wave.
void RenderTeH_YZ(const RenderContext& context);
void RenderTmE_YZ(const RenderContext& context);
void RenderTeH_XZ(const RenderContext& context);
void RenderTmE_XZ(const RenderContext& context);

// The field below cut-off: the cross-section's lines of the mode scaled by the decay at the cut
// and by the instant; lines across the guide whose spacing and the level curves of the decaying
// field whose shape show e^(−αz) in the side and top views.
void RenderTeE_XY_Below(const RenderContext& context);
void RenderTeH_XY_Below(const RenderContext& context);
void RenderTmE_XY_Below(const RenderContext& context);
void RenderTmH_XY_Below(const RenderContext& context);
void RenderTeE_YZ_Below(const RenderContext& context);
void RenderTmH_YZ_Below(const RenderContext& context);
void RenderTeE_XZ_Below(const RenderContext& context);
void RenderTmH_XZ_Below(const RenderContext& context);
void RenderTeH_YZ_Below(const RenderContext& context);
void RenderTmE_YZ_Below(const RenderContext& context);
void RenderTeH_XZ_Below(const RenderContext& context);
void RenderTmE_XZ_Below(const RenderContext& context);
// Wall layers: charge marks and axial current arrows along the borders of the side and top
// views, and the current lines and charge of the unrolled walls. Their line count, arrow mode
// and colour are LineNumberWall, ArrowWall and ColorCurrent; charges take ColorE.
void RenderTeWall_YZ(const RenderContext& context);
void RenderTmWall_YZ(const RenderContext& context);
void RenderTeWall_XZ(const RenderContext& context);
void RenderTmWall_XZ(const RenderContext& context);
void RenderTeWallStrip(const RenderContext& context);
void RenderTmWallStrip(const RenderContext& context);
// The same four with the true field lines of the cut: level curves of
// |sin(ky·y)|^(kc²/ky²)·|cos(kz·z)| and the like instead of sin(ky·y)·cos(kz·z).
void RenderTeH_YZ_Exact(const RenderContext& context);
void RenderTmE_YZ_Exact(const RenderContext& context);
void RenderTeH_XZ_Exact(const RenderContext& context);
void RenderTmE_XZ_Exact(const RenderContext& context);

}  // namespace kalvor
