// The three-view layout (side view, cross-section, top view at one scale) and everything in
// the picture that is not a field line: background, walls, legend, cut lines.
#pragma once

#include <string_view>

#include "model/simulation_state.h"
#include "picture/canvas.h"
#include "picture/picture_texts.h"

namespace kalvor {

// Single-precision margin factors, used as they are (W = 1000 gives a margin of 64, not 65).
inline constexpr float MarginFactorWithLegend = 0.065f;
inline constexpr float MarginFactorWithoutLegend = 0.05f;

// Fills the whole client area with ColorBackground.
void FillBackground(Canvas& canvas, const SimulationState& state, const PixelRect& client);

// Writes Scale (pixels per metre) and the three view rectangles for a client area W × H pixels.
void ComputeLayout(SimulationState& state, int32_t width, int32_t height);

// 3-pixel walls one pixel outside the views: a closed frame around the cross-section, top
// and bottom walls of the side and top views (the guide is open at both ends).
void DrawWalls(Canvas& canvas, const SimulationState& state);

// Axis arrows with their letters and the two captions ("H-Feldlinien", "E-Feldlinien").
void DrawLegend(Canvas& canvas, const SimulationState& state, const PixelRect& client,
                const PictureTexts& texts = PictureTexts{});

// Dash-dot-dot lines where the other views cut the guide.
void DrawCutLines(Canvas& canvas, const SimulationState& state);

// The edges between the unrolled walls, the walls' names beside them and the title, while the
// wall view is on.
void DrawWallViewFrame(Canvas& canvas, const SimulationState& state, const PixelRect& client,
                       const PictureTexts& texts = PictureTexts{});

// A notice in the caption band under the cross-section, below the captions, wrapped at
// word boundaries to the band's width and right-aligned like the captions.
void DrawCaptionNotice(Canvas& canvas, const SimulationState& state, const PixelRect& client, std::string_view text);

}  // namespace kalvor
