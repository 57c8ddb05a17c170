/*
 * Binds each drawing function to its view, wave, field, settings members and work estimate in one
 * constant table, and finds rows in it by different keys. The lookups scan from the top and return
 * the first match, so the order of rows and the Layer and BelowCutoff columns decide which of
 * several similar rows is found. They hand out references and pointers into the table itself,
 * which stay valid for the whole run. RunRenderer joins the parts: it finds the row of a function,
 * builds the context from it and draws.
 */
#include <iterator>

#include "picture/renderers.h"
#include "picture/underlay.h"
#include "picture/work_budget.h"

namespace kalvor {

namespace {

using D = DisplaySettings;

// The work limit knows each renderer by its drawing function.
double Estimate(const RendererRow& row, const SimulationState& state, double halfCellWidth, double halfCellHeight,
                double zOffset) {
  // Only the drawing function of the row is passed on; the wrapper gives this estimate the
  // WorkEstimate signature that the table column needs.
  return EstimateRendererWork(state, row.Draw, halfCellWidth, halfCellHeight, zOffset);
}
// Estimate for the rows with BelowCutoff set. It hands over the whole row, not just its drawing
// function.
double Below(const RendererRow& row, const SimulationState& state, double halfCellWidth, double halfCellHeight,
             double zOffset) {
  return EstimateBelowCutoffWork(row, state, halfCellWidth, halfCellHeight, zOffset);
}
// Estimate for the wall current rows, both those along the side and top views and the unrolled
// strips.
double Walls(const RendererRow& row, const SimulationState& state, double halfCellWidth, double halfCellHeight,
             double zOffset) {
  return EstimateWallWork(row, state, halfCellWidth, halfCellHeight, zOffset);
}
// Short names that keep a table row on one line. The settings columns hold pointers to members,
// not values, so a row reads whatever the state's Display holds at the time of drawing.
constexpr ViewPlane XY = ViewPlane::CrossSection;
constexpr ViewPlane YZ = ViewPlane::Side;
constexpr ViewPlane XZ = ViewPlane::Top;
constexpr WaveKind TE = WaveKind::TE;
constexpr WaveKind TM = WaveKind::TM;
constexpr FieldKind E = FieldKind::Electric;
constexpr FieldKind H = FieldKind::Magnetic;
constexpr ViewPlane SW = ViewPlane::Wall;
// Rows with this field keep the default layer FieldLines, so FindRenderer finds them as it does
// the electric and magnetic ones: Side, TE and WallCurrent give TeWall_YZ.
constexpr FieldKind J = FieldKind::WallCurrent;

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
    {"TeE_XY_Below", XY, TE, E, &D::LineNumberExy, &D::ArrowExy, &D::ColorE, Below, RenderTeE_XY_Below, true},
    {"TeH_XY_Below", XY, TE, H, &D::LineNumberHxy, &D::ArrowHxy, &D::ColorH, Below, RenderTeH_XY_Below, true},
    {"TmE_XY_Below", XY, TM, E, &D::LineNumberExy, &D::ArrowExy, &D::ColorE, Below, RenderTmE_XY_Below, true},
    {"TmH_XY_Below", XY, TM, H, &D::LineNumberHxy, &D::ArrowHxy, &D::ColorH, Below, RenderTmH_XY_Below, true},
    {"TeE_YZ_Below", YZ, TE, E, &D::LineNumberEyz, &D::ArrowEyz, &D::ColorE, Below, RenderTeE_YZ_Below, true},
    {"TmH_YZ_Below", YZ, TM, H, &D::LineNumberHyz, &D::ArrowHyz, &D::ColorH, Below, RenderTmH_YZ_Below, true},
    {"TeE_XZ_Below", XZ, TE, E, &D::LineNumberExz, &D::ArrowExz, &D::ColorE, Below, RenderTeE_XZ_Below, true},
    {"TmH_XZ_Below", XZ, TM, H, &D::LineNumberHxz, &D::ArrowHxz, &D::ColorH, Below, RenderTmH_XZ_Below, true},
    {"TeH_YZ_Below", YZ, TE, H, &D::LineNumberHyz, &D::ArrowHyz, &D::ColorH, Below, RenderTeH_YZ_Below, true},
    {"TmE_YZ_Below", YZ, TM, E, &D::LineNumberEyz, &D::ArrowEyz, &D::ColorE, Below, RenderTmE_YZ_Below, true},
    {"TeH_XZ_Below", XZ, TE, H, &D::LineNumberHxz, &D::ArrowHxz, &D::ColorH, Below, RenderTeH_XZ_Below, true},
    {"TmE_XZ_Below", XZ, TM, E, &D::LineNumberExz, &D::ArrowExz, &D::ColorE, Below, RenderTmE_XZ_Below, true},
    {"TeWall_YZ", YZ, TE, J, &D::LineNumberWall, &D::ArrowWall, &D::ColorCurrent, Walls, RenderTeWall_YZ},
    {"TmWall_YZ", YZ, TM, J, &D::LineNumberWall, &D::ArrowWall, &D::ColorCurrent, Walls, RenderTmWall_YZ},
    {"TeWall_XZ", XZ, TE, J, &D::LineNumberWall, &D::ArrowWall, &D::ColorCurrent, Walls, RenderTeWall_XZ},
    {"TmWall_XZ", XZ, TM, J, &D::LineNumberWall, &D::ArrowWall, &D::ColorCurrent, Walls, RenderTmWall_XZ},
    {"TeWallStrip", SW, TE, J, &D::LineNumberWall, &D::ArrowWall, &D::ColorCurrent, Walls, RenderTeWallStrip},
    {"TmWallStrip", SW, TM, J, &D::LineNumberWall, &D::ArrowWall, &D::ColorCurrent, Walls, RenderTmWallStrip},
    {"TeH_YZ_Exact", YZ, TE, H, &D::LineNumberHyz, &D::ArrowHyz, &D::ColorH, Estimate, RenderTeH_YZ_Exact, false, RowLayer::ExactLines},
    {"TmE_YZ_Exact", YZ, TM, E, &D::LineNumberEyz, &D::ArrowEyz, &D::ColorE, Estimate, RenderTmE_YZ_Exact, false, RowLayer::ExactLines},
    {"TeH_XZ_Exact", XZ, TE, H, &D::LineNumberHxz, &D::ArrowHxz, &D::ColorH, Estimate, RenderTeH_XZ_Exact, false, RowLayer::ExactLines},
    {"TmE_XZ_Exact", XZ, TM, E, &D::LineNumberExz, &D::ArrowExz, &D::ColorE, Estimate, RenderTmE_XZ_Exact, false, RowLayer::ExactLines},
    {"Underlay_XY", XY, TE, E, &D::UnderlayXY, &D::UnderlayXY, &D::ColorBackground, EstimateUnderlayWork, RenderUnderlay_XY, false, RowLayer::Underlay},
    {"Underlay_YZ", YZ, TE, E, &D::UnderlayYZ, &D::UnderlayYZ, &D::ColorBackground, EstimateUnderlayWork, RenderUnderlay_YZ, false, RowLayer::Underlay},
    {"Underlay_XZ", XZ, TE, E, &D::UnderlayXZ, &D::UnderlayXZ, &D::ColorBackground, EstimateUnderlayWork, RenderUnderlay_XZ, false, RowLayer::Underlay},
};
// clang-format on

}  // namespace

std::span<const RendererRow> RendererTable() {
  return Table;
}

// All five conditions are needed to single out a row. Side, TE and Magnetic fit TeH_YZ,
// TeH_YZ_Below and TeH_YZ_Exact alike; belowCutoff separates the first two, and the layer test
// rules out the third.
const RendererRow& FindRenderer(ViewPlane view, WaveKind wave, FieldKind field, bool belowCutoff) {
  for (const RendererRow& row : Table) {
    if (row.Layer == RowLayer::FieldLines && row.View == view && row.Wave == wave && row.Field == field &&
        row.BelowCutoff == belowCutoff)
      return row;
  }
  // Every combination has a row; the table test holds this.
  return Table[0];
}

// BelowCutoff is not compared. For the layer FieldLines the travelling wave's row is found because
// it stands above its Below counterpart, so that order must be kept.
const RendererRow* FindLayerRow(RowLayer layer, ViewPlane view, WaveKind wave, FieldKind field) {
  for (const RendererRow& row : Table) {
    if (row.Layer != layer || row.View != view) continue;
    // Underlay rows are stored as TE and Electric, but these columns are ignored for them: Top
    // with TM and Magnetic still gives Underlay_XZ.
    if (layer == RowLayer::Underlay || (row.Wave == wave && row.Field == field)) return &row;
  }
  return nullptr;
}

// No drawing function appears in two rows, so the first match is the only one. A null pointer
// matches no row and gives nullptr.
const RendererRow* FindRenderer(Renderer draw) {
  for (const RendererRow& row : Table) {
    if (row.Draw == draw) return &row;
  }
  return nullptr;
}

void RunRenderer(Renderer draw, Canvas& canvas, SimulationState& state, double halfCellWidth, double halfCellHeight,
                 double zOffset) {
  const RendererRow* row = FindRenderer(draw);
  // Leaves before the pause keeper is made, so state.DelayCarry keeps its value for an unknown
  // function.
  if (row == nullptr) return;
  // The keeper works on its own copy of the carry, and the context refers to the keeper, so it has
  // to live until the drawing returns. No step hook is set here.
  PauseKeeper pause(canvas, state.Display.WaitingPeriod, state.DelayCarry);
  row->Draw(RenderContext{canvas, state, *row, halfCellWidth, halfCellHeight, zOffset, pause});
  // The renderer sees the state as const, so the carry is written back here. Without this the next
  // run would start again from the old fraction.
  state.DelayCarry = pause.Carry();
}

}  // namespace kalvor
