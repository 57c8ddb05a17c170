/*
 * Runs one repaint and decides which renderers take part in it. After the background, a type 1
 * guide goes through DrawPicture: layout first, because the cell sizes are read from state.Layout,
 * then underlays, walls, legend and cut lines, and last the field and wall-current rows. Each
 * renderer is a table row whose Estimate is weighed against the remaining budget before its Draw
 * is called. The pass writes to the caller's state: layout, normalisation, first cut positions and
 * DelayCarry.
 */
#include "picture/picture_pass.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/setting_limits.h"
#include "picture/layout.h"
#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor {

// A view 300 pixels wide with m = 3 gives 300 / 6 = 50. For m ≤ 0 the whole view counts as one
// cell, which also avoids dividing by zero. The edges are subtracted in 64 bits, so extreme
// coordinates do not overflow.
double HalfCellWidth(const SimulationState& state) {
  const PixelRect& xy = state.Layout.ViewXY;
  const double width = static_cast<double>(static_cast<int64_t>(xy.Right) - xy.Left);
  if (state.Guide.m > 0) return width / (2.0 * state.Guide.m);
  return width * 0.5;
}

double HalfCellHeight(const SimulationState& state) {
  const PixelRect& xy = state.Layout.ViewXY;
  const double height = static_cast<double>(static_cast<int64_t>(xy.Bottom) - xy.Top);
  if (state.Guide.n > 0) return height / (2.0 * state.Guide.n);
  return height * 0.5;
}

double ZOffset(const SimulationState& state) {
  // A field below cut-off has no wavelength along z to reduce by.
  if (IsEvanescent(state)) return 0.0;
  const double pi = state.Derived.Pi;
  const double kz = state.Guide.kz;
  const double z0 = state.Guide.z0;
  // The whole wavelengths in z0, less z0: with λg = 0.02 and z0 = 0.05, Floor(2.5) = 2 gives 0.04
  // − 0.05 = −0.01.
  const double offset = ((Floor((z0 * kz) / (2 * pi)) * pi) * 2) / kz - z0;
  const double wavelength = (2 * pi) / kz;
  if ((offset <= 0 && offset > -wavelength) || !std::isfinite(wavelength) || !(wavelength > 0)) return offset;
  // Floor saturates beyond 32 bits and the products may round out of range: reduce z0 itself.
  const double r = std::fmod(z0, wavelength);  // the sign of z0, |r| < λg
  // A negative remainder is first moved up one wavelength: λg = 0.02 and z0 = −0.005 give −(−0.005
  // + 0.02) = −0.015.
  const double reduced = r > 0 ? -r : (r < 0 ? -(r + wavelength) : 0.0);
  // For a tiny negative r, r + λg can round to λg itself. −λg lies outside the half-open range,
  // and 0 is the same phase.
  return reduced <= 0 && reduced > -wavelength ? reduced : 0.0;
}

// Only IntersectionX is tested, but all three cuts are set, and they stay in the state for later
// passes. With a = 0.04 and m = 2 the x cut lands at 0.005, a quarter into the first cell.
void PlaceCutsIfUnplaced(SimulationState& state) {
  CutPositions& cuts = state.Cuts;
  if (cuts.IntersectionX != -1.0) return;
  const GuideParams& g = state.Guide;
  cuts.IntersectionX = g.m != 0 ? g.a / (4.0 * g.m) : g.a * 0.5;
  cuts.IntersectionY = g.n != 0 ? g.b / (4.0 * g.n) : g.b * 0.5;
  cuts.IntersectionZ = g.c * 0.25;
}

// DrawPicture and PlannedPassWork call no Estimate or Draw until this has passed. An evanescent
// wave is let through whatever its kz is; ZOffset then returns 0 without reading it.
bool FieldLinesDrawable(const SimulationState& state) {
  const GuideParams& g = state.Guide;
  if (FindDimensionFault(g) != GuideFault::None || !(IsPositiveFinite(g.kz) || IsEvanescent(state))) return false;
  if (FindModeIndexFault(g) != GuideFault::None) return false;
  if (state.Display.Precision < limits::Precision.Min) return false;
  if (!IsPositiveFinite(state.Layout.Scale)) return false;
  return true;
}

std::array<const RendererRow*, 6> FieldRenderRows(const SimulationState& state) {
  const WaveKind wave = state.Guide.WaveType == 0 ? WaveKind::TE : WaveKind::TM;
  const DisplaySettings& d = state.Display;
  const std::pair<ViewPlane, int32_t> views[] = {
      {ViewPlane::CrossSection, d.ForegroundXY}, {ViewPlane::Side, d.ForegroundYZ}, {ViewPlane::Top, d.ForegroundXZ}};
  std::array<const RendererRow*, 6> order{};
  size_t i = 0;
  for (const auto& [view, foreground] : views) {
    const bool below = IsEvanescent(state);
    const RendererRow* e = &FindRenderer(view, wave, FieldKind::Electric, below);
    const RendererRow* h = &FindRenderer(view, wave, FieldKind::Magnetic, below);
    // FindLayerRow gives nullptr where a view has no exact row, and the row already chosen then
    // stays. Below cut-off the switch has no effect.
    if (d.ExactLines != 0 && !below) {
      // The traced lines of the side and top views have an exact form; the others are exact.
      if (const RendererRow* exact = FindLayerRow(RowLayer::ExactLines, view, wave, FieldKind::Electric)) e = exact;
      if (const RendererRow* exact = FindLayerRow(RowLayer::ExactLines, view, wave, FieldKind::Magnetic)) h = exact;
    }
    // The renderer that runs second draws over the first: foreground 1 puts H in front.
    order[i++] = foreground == 1 ? e : h;
    order[i++] = foreground == 1 ? h : e;
  }
  return order;
}

std::vector<const RendererRow*> WallRenderRows(const SimulationState& state) {
  const WaveKind wave = state.Guide.WaveType == 0 ? WaveKind::TE : WaveKind::TM;
  const DisplaySettings& d = state.Display;
  std::vector<const RendererRow*> rows;
  const std::pair<ViewPlane, int32_t> layers[] = {
      {ViewPlane::Side, d.WallCurrentsYZ}, {ViewPlane::Top, d.WallCurrentsXZ}, {ViewPlane::Wall, d.WallView}};
  for (const auto& [view, on] : layers) {
    if (on != 0) rows.push_back(&FindRenderer(view, wave, FieldKind::WallCurrent));
  }
  return rows;
}

std::array<const RendererRow*, 3> UnderlayRows(const SimulationState& state) {
  const DisplaySettings& d = state.Display;
  const std::pair<ViewPlane, int32_t> views[] = {
      {ViewPlane::CrossSection, d.UnderlayXY}, {ViewPlane::Side, d.UnderlayYZ}, {ViewPlane::Top, d.UnderlayXZ}};
  std::array<const RendererRow*, 3> rows{};
  for (size_t i = 0; i < 3; ++i) {
    if (views[i].second == 0) continue;
    // TE and Electric are passed whatever the current mode is, so the choice depends on the view
    // alone.
    rows[i] = FindLayerRow(RowLayer::Underlay, views[i].first, WaveKind::TE, FieldKind::Electric);
  }
  return rows;
}

std::array<Renderer, 6> FieldRenderOrder(const SimulationState& state) {
  std::array<Renderer, 6> order{};
  const std::array<const RendererRow*, 6> rows = FieldRenderRows(state);
  for (size_t i = 0; i < rows.size(); ++i) order[i] = rows[i]->Draw;
  return order;
}

void DrawPicture(Canvas& canvas, SimulationState& state, const PixelRect& client) {
  DrawPicture(canvas, state, client, PassWorkBudget);
}

void DrawPicture(Canvas& canvas, SimulationState& state, const PixelRect& client, double workBudget,
                 std::function<void()> stepHook, const PictureTexts& texts) {
  // SelectPen returns the pen it replaces, so a default pen is selected for a moment just to learn
  // the current one. The end of the function selects it again.
  const Pen remembered = canvas.SelectPen(Pen{});
  canvas.SelectPen(remembered);

  ComputeLayout(state, client.Right, client.Bottom);
  // The underlays lie under everything the pass draws after the background, the walls'
  // inner edge included.
  const std::array<const RendererRow*, 3> underlays = UnderlayRows(state);
  const bool anyUnderlay = underlays[0] != nullptr || underlays[1] != nullptr || underlays[2] != nullptr;
  double underlayWork = 0;
  bool underlayLeftOut = false;
  // The underlay rows are handed the state, so it is normalised and its cuts placed here already,
  // ahead of the walls. Both calls come again below for passes that skip this block; after it,
  // PlaceCutsIfUnplaced finds the cuts set and does nothing.
  if (anyUnderlay && FieldLinesDrawable(state)) {
    ComputeNormalisation(state);
    PlaceCutsIfUnplaced(state);
    const double hx = HalfCellWidth(state);
    const double hy = HalfCellHeight(state);
    const double zOffset = ZOffset(state);
    // Underlays get a waiting period of 0, and this keeper's carry is not written back to the
    // state.
    PauseKeeper pause(canvas, 0.0, state.DelayCarry);
    for (const RendererRow* row : underlays) {
      if (row == nullptr) continue;
      const double work = row->Estimate(*row, state, hx, hy, zOffset);
      // The negated ≤ refuses a NaN estimate too. A row that does not fit is skipped without
      // ending the loop: with a budget of 10 and works of 6, 5 and 3, the first and third are
      // drawn.
      if (!(underlayWork + work <= workBudget)) {
        underlayLeftOut = true;
        continue;
      }
      underlayWork += work;
      row->Draw(RenderContext{canvas, state, *row, hx, hy, zOffset, pause});
    }
  }
  DrawWalls(canvas, state);
  if (state.Display.Legend != 0) DrawLegend(canvas, state, client, texts);
  ComputeNormalisation(state);
  const double hx = HalfCellWidth(state);
  const double hy = HalfCellHeight(state);
  PlaceCutsIfUnplaced(state);
  if (state.Display.WallView != 0) DrawWallViewFrame(canvas, state, client, texts);
  if (state.Display.Intersection != 0) DrawCutLines(canvas, state);
  const double zOffset = ZOffset(state);

  if (FieldLinesDrawable(state)) {
    // Each renderer's work is estimated before it starts; one that would overrun what is
    // left of the pass budget is left out, and the caption band says so.
    // While it runs, its real work is counted; one that overruns its estimate several times
    // over, or the pass's ceiling, is stopped where it is.
    // Summed as the estimates come, so that a budget of exactly their sum lets every one in.
    double spent = underlayWork;
    bool leftOut = underlayLeftOut;
    const bool limited = workBudget != NoWorkLimit;
    // The ceiling keeps the same margin above any budget; for PassWorkBudget itself the sum comes
    // to PassWorkCeiling.
    WorkMeter meter(workBudget + (PassWorkCeiling - PassWorkBudget));
    meter.SetPixelFactor(PixelCostFactor(state));
    std::optional<ScopedWorkMeter> metered;
    if (limited) metered.emplace(meter);
    PauseKeeper pause(canvas, state.Display.WaitingPeriod, state.DelayCarry);
    pause.SetStepHook(std::move(stepHook));
    const std::array<const RendererRow*, 6> fieldRows = FieldRenderRows(state);
    std::vector<const RendererRow*> rows(fieldRows.begin(), fieldRows.end());
    for (const RendererRow* row : WallRenderRows(state)) rows.push_back(row);
    for (const RendererRow* row : rows) {
      const double work = row->Estimate(*row, state, hx, hy, zOffset);
      if (!(spent + work <= workBudget)) {
        leftOut = true;
        continue;
      }
      spent += work;
      // The slack leaves room for a renderer whose estimate is near zero, where a multiple alone
      // would allow next to nothing.
      if (limited) meter.BeginRenderer(CeilingFactor * work + CeilingSlack);
      row->Draw(RenderContext{canvas, state, *row, hx, hy, zOffset, pause});
      // After a stopped renderer the loop still goes on to the next row, and the notice appears as
      // it does for one left out.
      if (limited && meter.Stopped()) leftOut = true;
    }
    state.DelayCarry = pause.Carry();
    if (leftOut) DrawCaptionNotice(canvas, state, client, texts.TooMuchWork);
  }

  canvas.SelectPen(remembered);
}

void PaintPicture(Canvas& canvas, SimulationState& state, PixelRect client) {
  PaintPicture(canvas, state, client, PictureTexts{});
}

namespace {

// Orders the edges of its own copy of the rectangle, so that the sizes below are not negative and
// DrawPicture gets the normalised rectangle it expects. A guide of another type gets the
// background alone.
void PaintWithin(Canvas& canvas, SimulationState& state, PixelRect client, const PictureTexts& texts, double budget) {
  if (client.Left > client.Right) std::swap(client.Left, client.Right);
  if (client.Top > client.Bottom) std::swap(client.Top, client.Bottom);
  FillBackground(canvas, state, client);
  // Within the limit, the background and walls take their share of the budget first: at the
  // largest sizes they cost as much as many field lines.
  const int64_t width = static_cast<int64_t>(client.Right) - client.Left;
  const int64_t height = static_cast<int64_t>(client.Bottom) - client.Top;
  // Without a limit nothing is deducted, so DrawPicture receives exactly NoWorkLimit, the value it
  // compares with to switch metering off.
  const double decorations =
      budget == NoWorkLimit ? 0.0 : DecorationWork(static_cast<double>(width), static_cast<double>(height));
  if (state.Guide.Type == 1) DrawPicture(canvas, state, client, budget - decorations, {}, texts);
}

}  // namespace

void PaintPicture(Canvas& canvas, SimulationState& state, PixelRect client, const PictureTexts& texts) {
  PaintWithin(canvas, state, client, texts, PassWorkBudget);
}

// The layout, normalisation and cuts are computed on the function's own copy and do not reach the
// caller. The result is 0 for a guide of another type or a state FieldLinesDrawable rejects.
double PlannedPassWork(SimulationState state, PixelRect client) {
  if (client.Left > client.Right) std::swap(client.Left, client.Right);
  if (client.Top > client.Bottom) std::swap(client.Top, client.Bottom);
  if (state.Guide.Type != 1) return 0;
  // The steps of DrawPicture up to the field lines, without drawing.
  ComputeLayout(state, client.Right, client.Bottom);
  ComputeNormalisation(state);
  const double hx = HalfCellWidth(state);
  const double hy = HalfCellHeight(state);
  PlaceCutsIfUnplaced(state);
  const double zOffset = ZOffset(state);
  if (!FieldLinesDrawable(state)) return 0;
  const double width = static_cast<double>(static_cast<int64_t>(client.Right) - client.Left);
  const double height = static_cast<double>(static_cast<int64_t>(client.Bottom) - client.Top);
  const double budget = PassWorkBudget - DecorationWork(width, height);
  double spent = 0;
  for (const RendererRow* row : FieldRenderRows(state)) {
    const double work = row->Estimate(*row, state, hx, hy, zOffset);
    // The same first-fit rule as in DrawPicture: a row too large is passed over, and later,
    // smaller ones may still count. A change to the rule there has to be made here too.
    if (spent + work <= budget) spent += work;
  }
  return spent;
}

void PaintWholePicture(Canvas& canvas, SimulationState& state, PixelRect client, const PictureTexts& texts) {
  PaintWithin(canvas, state, client, texts, NoWorkLimit);
}

}  // namespace kalvor
