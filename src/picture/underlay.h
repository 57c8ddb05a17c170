// The field-strength underlays: a colour map of ⟨Sz⟩, |E|², |H|² or the energy density under
// the lines of a view, with its legend bar in the caption band. Each view has its own choice
// (UnderlayXY, UnderlayYZ, UnderlayXZ); "Gesamtbetrachtung" scales every map to the largest
// value in the whole guide, "Einzelbetrachtungen" each map to the largest value in its view.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/field_density.h"
#include "model/simulation_state.h"
#include "picture/canvas.h"
#include "picture/renderers.h"

namespace kalvor {

// The colour scale: UnderlayLevels colours from a near-white cream through straw to a greyish
// olive, their brightness falling steadily (so that the scale reads in grey too) and never
// darker than a mid grey, so that the red and blue lines, the black walls and the text stay
// readable on it, and with no red or blue in its hues. Few enough levels that a GIF keeps them
// exact beside the graded line colours. 0x00BBGGRR.
inline constexpr int32_t UnderlayLevels = 40;
const std::array<uint32_t, UnderlayLevels>& UnderlayPalette();

// The values of a quantity over the pixels of one view: the view's rectangle sampled at the
// pixel centres, the guide stretched over it (x and y over the cross-section's width and height,
// z over the side and top views' width).
class DensityMap {
 public:
  DensityMap(const SimulationState& state, ViewPlane view, DensityQuantity quantity, double zOffset);

  // A propagating mode, a known quantity and a rectangle of at least one pixel.
  bool Valid() const { return valid_; }
  const PixelRect& Rect() const { return rect_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const DensityTerms& Terms() const { return terms_; }
  // The area of one pixel in the view's plane. Units: m²
  double PixelArea() const { return pixelArea_; }
  // Row j of the values into out (Width() of them). Units: those of the quantity
  void Row(int32_t j, double* out) const;
  // The largest value of the view.
  double ViewMaximum() const;

 private:
  bool valid_ = false;
  PixelRect rect_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  double pixelArea_ = 0;
  DensityTerms terms_;
  std::array<std::vector<double>, 3> columns_;
  std::array<std::vector<double>, 3> rows_;
};

// The quantity a view's underlay shows; Off for a value outside the choices.
DensityQuantity UnderlayOf(const SimulationState& state, ViewPlane view);
bool AnyUnderlay(const SimulationState& state);

// The map as the canvas draws it, and the reference its colours are scaled to.
struct UnderlayPicture {
  RasterImage Image;
  double Reference = 0;  // Units: those of the quantity
};
UnderlayPicture MakeUnderlayPicture(const DensityMap& map, bool wholeGuide);

// The text of a legend bar: symbol, view, range and unit, e.g. "⟨Sz⟩ x,y: 0 … 8611 W/m² (1 W)".
std::string UnderlayLegendText(DensityQuantity quantity, ViewPlane view, double reference);

// The three underlay drawings, one per view; rows of the renderer table.
void RenderUnderlay_XY(const RenderContext& context);
void RenderUnderlay_YZ(const RenderContext& context);
void RenderUnderlay_XZ(const RenderContext& context);

// Estimated seconds of an underlay row: pixels of the map and of its legend bar.
double EstimateUnderlayWork(const RendererRow& row, const SimulationState& state, double halfCellWidth,
                            double halfCellHeight, double zOffset);

}  // namespace kalvor
