// The picture pass run on every repaint: background, then for the rectangular waveguide the
// layout, walls, legend, normalisation, first cut placement, cut lines and the field lines
// of the current mode, view by view with the foreground field drawn last.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "model/simulation_state.h"
#include "picture/canvas.h"
#include "picture/picture_texts.h"
#include "picture/renderers.h"

namespace kalvor {

// The whole repaint of the client area.
void PaintPicture(Canvas& canvas, SimulationState& state, PixelRect client);
// The same with the picture's own words in the caller's language.
void PaintPicture(Canvas& canvas, SimulationState& state, PixelRect client, const PictureTexts& texts);

// The pass for Type 1, on a normalised client rectangle, within PassWorkBudget.
void DrawPicture(Canvas& canvas, SimulationState& state, const PixelRect& client);
// The same with another budget of work units (tests of the boundary), a hook called once
// per calculation step of every renderer (a work counter, a cancel check), and the picture's
// own words in the caller's language. With NoWorkLimit every renderer runs in full, unmetered.
void DrawPicture(Canvas& canvas, SimulationState& state, const PixelRect& client, double workBudget,
                 std::function<void()> stepHook = {}, const PictureTexts& texts = PictureTexts{});

// A work budget that leaves nothing out: the whole picture, however long it takes.
inline constexpr double NoWorkLimit = std::numeric_limits<double>::infinity();

// The whole repaint without the work limit: every renderer in full.
void PaintWholePicture(Canvas& canvas, SimulationState& state, PixelRect client, const PictureTexts& texts);

// Seconds of estimated field-line work PaintPicture will start on client for state: what a
// pass's meter counts up to when no renderer overruns. For a progress bar; state is a copy.
double PlannedPassWork(SimulationState state, PixelRect client);

// Half the pixel width of one of the m cells of the cross-section.
double HalfCellWidth(const SimulationState& state);
// Half the pixel height of one of the n cells; half the view height when n ≤ 0.
double HalfCellHeight(const SimulationState& state);
// λg·⌊z0/λg⌋ − z0 with λg = 2·Pi/kz, in (−λg, 0] for kz > 0. Units: metres
double ZOffset(const SimulationState& state);

// Places the three cuts when IntersectionX is exactly −1.0 (a/(4m), b/(4n) or b/2, c/4).
void PlaceCutsIfUnplaced(SimulationState& state);

// The six renderers of the current mode type in drawing order: per view (cross-section, side,
// top) the back field first and the front field second.
std::array<const RendererRow*, 6> FieldRenderRows(const SimulationState& state);
// The underlay rows of the views whose underlay is on (cross-section, side, top), nullptr for
// the others; the pass draws them first, under the walls and lines.
std::array<const RendererRow*, 3> UnderlayRows(const SimulationState& state);
// The same as drawing functions.
std::array<Renderer, 6> FieldRenderOrder(const SimulationState& state);
// The wall layers switched on, drawn after the field lines: side view, top view, unrolled walls.
std::vector<const RendererRow*> WallRenderRows(const SimulationState& state);

// Whether the state describes a guide and wave the field renderers can draw: positive finite
// a, b, c and kz, m ≥ 1, n ≥ 0 (≥ 1 for TM), Precision ≥ 1 and a usable scale. Otherwise the
// pass draws the decorations only.
bool FieldLinesDrawable(const SimulationState& state);

}  // namespace kalvor
