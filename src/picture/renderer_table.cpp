/*
 * Holds one constant row for each combination of view, wave and field, and finds rows by linear
 * search, either by that triple or by the drawing function. RunRenderer uses the second search to
 * turn a bare function pointer into its row, then builds the pause keeper and the context around
 * it and calls the row's function. The settings columns are pointers to members, so a row only
 * says which display field to read, and the value comes from the state at drawing time.
 */
#include <iterator>

#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor {

namespace {

using D = DisplaySettings;

// The work limit knows each renderer by its drawing function.
double Estimate(const RendererRow& row, const SimulationState& state, double halfCellWidth, double halfCellHeight,
                double zOffset) {
  // All rows share this function, so row.Draw is what tells the estimate which renderer is meant.
  return EstimateRendererWork(state, row.Draw, halfCellWidth, halfCellHeight, zOffset);
}
constexpr ViewPlane XY = ViewPlane::CrossSection;
constexpr ViewPlane YZ = ViewPlane::Side;
constexpr ViewPlane XZ = ViewPlane::Top;
constexpr WaveKind TE = WaveKind::TE;
constexpr WaveKind TM = WaveKind::TM;
constexpr FieldKind E = FieldKind::Electric;
constexpr FieldKind H = FieldKind::Magnetic;

// clang-format off
const RendererRow Table[] = {
    // name     view wave field line count          arrow mode       colour      work estimate              drawing
    {"TeE_XY", XY, TE, E, &D::LineNumberExy, &D::ArrowExy, &D::ColorE, Estimate, RenderTeE_XY},
    {"TeH_XY", XY, TE, H, &D::LineNumberHxy, &D::ArrowHxy, &D::ColorH, Estimate, RenderTeH_XY},
    {"TmE_XY", XY, TM, E, &D::LineNumberExy, &D::ArrowExy, &D::ColorE, Estimate, RenderTmE_XY},
    {"TmH_XY", XY, TM, H, &D::LineNumberHxy, &D::ArrowHxy, &D::ColorH, Estimate, RenderTmH_XY},
    {"TeE_YZ", YZ, TE, E, &D::LineNumberEyz, &D::ArrowEyz, &D::ColorE, Estimate, RenderTeE_YZ},
    {"TmH_YZ", YZ, TM, H, &D::LineNumberHyz, &D::ArrowHyz, &D::ColorH, Estimate, RenderTmH_YZ},
    {"TeE_XZ", XZ, TE, E, &D::LineNumberExz, &D::ArrowExz, &D::ColorE, Estimate, RenderTeE_XZ},
    {"TmH_XZ", XZ, TM, H, &D::LineNumberHxz, &D::ArrowHxz, &D::ColorH, Estimate, RenderTmH_XZ},
    {"TeH_YZ", YZ, TE, H, &D::LineNumberHyz, &D::ArrowHyz, &D::ColorH, Estimate,   RenderTeH_YZ},
    {"TmE_YZ", YZ, TM, E, &D::LineNumberEyz, &D::ArrowEyz, &D::ColorE, Estimate,   RenderTmE_YZ},
    {"TeH_XZ", XZ, TE, H, &D::LineNumberHxz, &D::ArrowHxz, &D::ColorH, Estimate,   RenderTeH_XZ},
    {"TmE_XZ", XZ, TM, E, &D::LineNumberExz, &D::ArrowExz, &D::ColorE, Estimate,   RenderTmE_XZ},
};
// clang-format on

}  // namespace

std::span<const RendererRow> RendererTable() {
  return Table;
}

const RendererRow& FindRenderer(ViewPlane view, WaveKind wave, FieldKind field) {
  for (const RendererRow& row : Table) {
    // No two rows share all three keys, so the order of the table does not affect the result.
    if (row.View == view && row.Wave == wave && row.Field == field) return row;
  }
  // Every combination has a row; the table test holds this.
  return Table[0];
}

const RendererRow* FindRenderer(Renderer draw) {
  for (const RendererRow& row : Table) {
    if (row.Draw == draw) return &row;
  }
  return nullptr;
}

void RunRenderer(Renderer draw, Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight,
                 double zOffset) {
  const RendererRow* row = FindRenderer(draw);
  // Without a row there are no settings to draw from; the canvas and the carry stay untouched.
  if (row == nullptr) return;
  // Starts from the carry the previous renderer left, so fractions of a millisecond add up across
  // renderers.
  PauseKeeper pause(canvas, state.Display.WaitingPeriod, state.DelayCarry);
  // The context holds references, among them one to the local pause keeper, so a renderer must not
  // keep it beyond the call. It sees the state as const, which is why the carry is written back
  // here afterwards.
  row->Draw(RenderContext{canvas, state, *row, halfCellWidth, halfCellHeight, zOffset, pause});
  state.DelayCarry = pause.Carry();
}

}  // namespace kalvor
