/*
 * Samples a field quantity over a view's pixels, turns the values into palette colours and draws
 * them with a legend bar. RenderUnderlay drives it: UnderlayOf picks the quantity, DensityMap
 * precomputes factors per column and per row, MakeUnderlayPicture scales and colours them, and
 * DrawLegendBar labels the result with the same reference. A map is a small sum of terms, each a
 * column factor times a row factor, so storage grows with width plus height rather than with their
 * product. A map that fails its checks stays invalid, and then neither the image nor the legend is
 * drawn. EstimateUnderlayWork prices the same work beforehand from the rectangles alone.
 */
#include "picture/underlay.h"

#include <algorithm>
#include <cmath>

#include "model/readouts.h"
#include "model/truncate.h"
#include "picture/work_budget.h"

namespace kalvor {

namespace {

// The scale's stops, spaced evenly: cream, straw, khaki, olive grey (red, green, blue).
constexpr int32_t Stops[][3] = {{255, 255, 240}, {243, 234, 182}, {214, 205, 146}, {172, 170, 122}, {140, 142, 112}};
// Counted from the table, so the interpolation follows when a stop is added or removed; it needs
// at least two stops.
constexpr int32_t StopCount = static_cast<int32_t>(sizeof Stops / sizeof Stops[0]);

// Maps of more pixels are left out by the work limit rather than allocated.
constexpr double MaxUnderlayPixels = double{1 << 24};
// Work of one pixel of a map: its terms, the colour lookup and the copy into the image.
constexpr double UnderlayPixelCost = 4e-9;

// The legend bar: one line of text above a bar this high, blocks this far apart.
constexpr int32_t BarHeight = 8;
constexpr int32_t BlockGap = 6;

}  // namespace

// Built once on the first call and then shared; the returned reference stays valid until the
// program ends.
const std::array<uint32_t, UnderlayLevels>& UnderlayPalette() {
  static const std::array<uint32_t, UnderlayLevels> palette = [] {
    std::array<uint32_t, UnderlayLevels> p{};
    for (int32_t level = 0; level < UnderlayLevels; ++level) {
      // Integer interpolation between neighbouring stops, the same on every platform.
      const int32_t span = (UnderlayLevels - 1);
      const int32_t at = level * (StopCount - 1);
      // Level 20 gives at = 80, so stop 2 and within 2 of 39. The last level gives 156 / 39 = 4,
      // which has no right-hand neighbour; the minimum holds it at 3 with within = 39, which lands
      // exactly on the last stop.
      const int32_t stop = std::min(at / span, StopCount - 2);
      const int32_t within = at - stop * span;
      uint32_t colour = 0;
      for (int32_t c = 0; c < 3; ++c) {
        // Multiplied before dividing, or the integer quotient within / span would be 0 everywhere
        // but at the far stop. For red at level 20: 214 + (172 - 214) * 2 / 39 = 212, the quotient
        // being cut towards zero.
        const int32_t v = Stops[stop][c] + (Stops[stop + 1][c] - Stops[stop][c]) * within / span;
        // Red goes into the lowest byte, so the first stop becomes 0x00F0FFFF.
        colour |= static_cast<uint32_t>(v) << (8 * c);
      }
      p[static_cast<size_t>(level)] = colour;
    }
    return p;
  }();
  return palette;
}

DensityQuantity UnderlayOf(const SimulationState& state, ViewPlane view) {
  const DisplaySettings& d = state.Display;
  const int32_t choice = view == ViewPlane::CrossSection ? d.UnderlayXY : view == ViewPlane::Side ? d.UnderlayYZ : d.UnderlayXZ;
  // The setting is a plain integer, so its range is checked before the cast; zero, negative and
  // too large values all mean no underlay.
  if (choice <= 0 || choice >= DensityQuantityCount) return DensityQuantity::Off;
  return static_cast<DensityQuantity>(choice);
}

// Goes by the settings alone; a chosen quantity can still end in an invalid map that draws
// nothing.
bool AnyUnderlay(const SimulationState& state) {
  for (const ViewPlane view : {ViewPlane::CrossSection, ViewPlane::Side, ViewPlane::Top}) {
    if (UnderlayOf(state, view) != DensityQuantity::Off) return true;
  }
  return false;
}

namespace {

// Returns a reference into state, so it must not outlive it.
const PixelRect& RectOf(const SimulationState& state, ViewPlane view) {
  return view == ViewPlane::CrossSection ? state.Layout.ViewXY : view == ViewPlane::Side ? state.Layout.ViewYZ : state.Layout.ViewXZ;
}

double Squared(bool sine, double k, double u) {
  const double v = sine ? std::sin(k * u) : std::cos(k * u);
  return v * v;
}

double ZFactor(ZShape shape, double kz, double z) {
  // A term without z dependence skips the sine and cosine, so kz and z do not matter for it.
  if (shape == ZShape::One) return 1.0;
  return Squared(shape == ZShape::Sin2, kz, z);
}

}  // namespace

// Each early return leaves valid_ false, and width_ and height_ stay 0 until all checks have
// passed. columns_ and rows_ hold three entries, so terms_.Count must not exceed three.
DensityMap::DensityMap(const SimulationState& state, ViewPlane view, DensityQuantity quantity, double zOffset) {
  rect_ = RectOf(state, view);
  const int64_t width = static_cast<int64_t>(rect_.Right) - rect_.Left;
  const int64_t height = static_cast<int64_t>(rect_.Bottom) - rect_.Top;
  // The product is formed in double because two extents near 2^32 would overflow 64-bit integers;
  // the test comes before anything is allocated.
  if (width < 1 || height < 1 || static_cast<double>(width) * static_cast<double>(height) > MaxUnderlayPixels) return;
  terms_ = MakeDensityTerms(state, quantity);
  if (terms_.Count == 0 || !std::isfinite(zOffset)) return;
  width_ = static_cast<int32_t>(width);
  height_ = static_cast<int32_t>(height);
  const GuideParams& g = state.Guide;
  const CutPositions& cuts = state.Cuts;
  // Pixel centres: the guide's extent stretched over the view's pixels.
  auto centre = [](int32_t i, double extent, int32_t pixels) { return (i + 0.5) * extent / pixels; };
  // Across the view's columns and rows: x and y in the cross-section, z and y in the side
  // view, z and x in the top view. The phase position is z − zOffset.
  const double columnExtent = view == ViewPlane::CrossSection ? g.a : g.c;
  const double rowExtent = view == ViewPlane::Top ? g.a : g.b;
  pixelArea_ = (columnExtent / width_) * (rowExtent / height_);
  for (int32_t k = 0; k < terms_.Count; ++k) {
    const DensityTerm& t = terms_.Terms[static_cast<size_t>(k)];
    std::vector<double>& column = columns_[static_cast<size_t>(k)];
    std::vector<double>& row = rows_[static_cast<size_t>(k)];
    column.resize(static_cast<size_t>(width_));
    row.resize(static_cast<size_t>(height_));
    for (int32_t i = 0; i < width_; ++i) {
      const double u = centre(i, columnExtent, width_);
      double f = 0;
      switch (view) {
        case ViewPlane::CrossSection:
          // The coordinate that is constant over the view, here z at the cut, is folded into the
          // column factor, which leaves the row factor with one coordinate only.
          f = Squared(t.SinX, terms_.Kx, u) * ZFactor(t.Z, terms_.Kz, cuts.IntersectionZ - zOffset);
          break;
        case ViewPlane::Side:
          f = Squared(t.SinX, terms_.Kx, cuts.IntersectionX) * ZFactor(t.Z, terms_.Kz, u - zOffset);
          break;
        case ViewPlane::Top:
          f = Squared(t.SinY, terms_.Ky, cuts.IntersectionY) * ZFactor(t.Z, terms_.Kz, u - zOffset);
          break;
      }
      // The weight goes into the column factor alone; putting it into the row factor as well would
      // count it twice in Row.
      column[static_cast<size_t>(i)] = t.Weight * f;
    }
    for (int32_t j = 0; j < height_; ++j) {
      const double v = centre(j, rowExtent, height_);
      row[static_cast<size_t>(j)] = view == ViewPlane::Top ? Squared(t.SinX, terms_.Kx, v) : Squared(t.SinY, terms_.Ky, v);
    }
  }
  valid_ = true;
}

// Needs a valid map, j from 0 to Height() - 1 and room for Width() values in out. The terms are
// added up, so out is cleared first and its old contents do not matter.
void DensityMap::Row(int32_t j, double* out) const {
  const size_t w = static_cast<size_t>(width_);
  std::fill(out, out + w, 0.0);
  for (int32_t k = 0; k < terms_.Count; ++k) {
    const double r = rows_[static_cast<size_t>(k)][static_cast<size_t>(j)];
    const double* column = columns_[static_cast<size_t>(k)].data();
    for (size_t i = 0; i < w; ++i) out[i] += column[i] * r;
  }
}

// Evaluates the whole map once more and keeps only one row in memory. The result is never below 0.
double DensityMap::ViewMaximum() const {
  std::vector<double> row(static_cast<size_t>(width_));
  double best = 0;
  for (int32_t j = 0; j < height_; ++j) {
    Row(j, row.data());
    for (const double v : row) best = std::max(best, v);
  }
  return best;
}

// An invalid map gives an empty image and a reference of 0. Scaling to the view's maximum needs a
// full pass over the map before the colouring pass; the whole-guide reference is read from the
// terms.
UnderlayPicture MakeUnderlayPicture(const DensityMap& map, bool wholeGuide) {
  UnderlayPicture picture;
  if (!map.Valid()) return picture;
  picture.Reference = wholeGuide ? map.Terms().GuideMaximum : map.ViewMaximum();
  const std::array<uint32_t, UnderlayLevels>& palette = UnderlayPalette();
  RasterImage& image = picture.Image;
  image.Width = map.Width();
  image.Height = map.Height();
  image.Pixels.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
  // A reference of zero, or one that is not finite, cannot be divided by; the factor 0 then paints
  // the whole map in the lowest colour.
  const bool usable = std::isfinite(picture.Reference) && picture.Reference > 0;
  const double toLevel = usable ? UnderlayLevels / picture.Reference : 0.0;
  std::vector<double> row(static_cast<size_t>(image.Width));
  for (int32_t j = 0; j < image.Height; ++j) {
    map.Row(j, row.data());
    uint32_t* out = &image.Pixels[static_cast<size_t>(j) * static_cast<size_t>(image.Width)];
    for (size_t i = 0; i < row.size(); ++i) {
      // Level L holds the values from L/Levels to (L + 1)/Levels of the reference.
      const double level = row[i] * toLevel;
      // With a reference of 200 the factor is 0.2: a value of 101 gives 20.2 and level 20, while
      // 200 itself gives 40 and is held at 39. The comparisons come before the cast so that a
      // value too large for an int32_t is never converted, and a NaN fails both and gets level 0.
      const int32_t index = level >= UnderlayLevels - 1 ? UnderlayLevels - 1 : level > 0 ? static_cast<int32_t>(level) : 0;
      out[i] = palette[static_cast<size_t>(index)];
    }
  }
  return picture;
}

// Off has no legend and returns an empty string before the number is formatted.
std::string UnderlayLegendText(DensityQuantity quantity, ViewPlane view, double reference) {
  const char* symbol = "";
  const char* unit = "";
  switch (quantity) {
    case DensityQuantity::PowerFlow:
      symbol = "\u27E8Sz\u27E9";
      unit = "W/m\u00B2";
      break;
    case DensityQuantity::ElectricSquared:
      symbol = "|E|\u00B2";
      unit = "(V/m)\u00B2";
      break;
    case DensityQuantity::MagneticSquared:
      symbol = "|H|\u00B2";
      unit = "(A/m)\u00B2";
      break;
    case DensityQuantity::EnergyDensity:
      symbol = "w";
      unit = "J/m\u00B3";
      break;
    case DensityQuantity::MeanEnergyDensity:
      symbol = "\u27E8w\u27E9";
      unit = "J/m\u00B3";
      break;
    case DensityQuantity::Off:
      return {};
  }
  const char* plane = view == ViewPlane::CrossSection ? "x,y" : view == ViewPlane::Side ? "y,z" : "x,z";
  return std::string(symbol) + " " + plane + ": 0 \u2013 " + FormatSignificant(reference, 3) + " " + unit + " (1 W)";
}

namespace {

// The legend bar of a view's map in the caption band, stacked from the band's bottom: the top
// view's lowest, then the side view's, then the cross-section's, each above those of the views
// after it that show a map. Left out when it would reach into the captions.
void DrawLegendBar(const RenderContext& context, DensityQuantity quantity, double reference) {
  Canvas& canvas = context.canvas;
  const SimulationState& state = context.state;
  const PixelRect& xy = state.Layout.ViewXY;
  const PixelRect& xz = state.Layout.ViewXZ;
  int32_t below = 0;
  const ViewPlane order[] = {ViewPlane::CrossSection, ViewPlane::Side, ViewPlane::Top};
  bool after = false;
  for (const ViewPlane view : order) {
    // Tested before after is set, so a view does not count itself. With all three maps on, below
    // is 2 for the cross-section, 1 for the side view and 0 for the top view.
    if (after && UnderlayOf(state, view) != DensityQuantity::Off) ++below;
    if (view == context.row.View) after = true;
  }
  const std::string text = UnderlayLegendText(quantity, context.row.View, reference);
  const int64_t textHeight = canvas.GetTextExtent(text).Height;
  const int64_t block = textHeight + BarHeight + BlockGap;
  const int64_t bottom = static_cast<int64_t>(xz.Bottom) - below * block;
  // The gap lies above the text, so the bar ends exactly at bottom. With text 16 high a block is
  // 16 + 8 + 6 = 30, and top is bottom - 24.
  const int64_t top = bottom - block + BlockGap;
  // Room for the two captions of the legend above it.
  const int64_t captions = state.Display.Legend != 0 ? 2 * textHeight + 4 : 0;
  // Only the legend is dropped here; the map has already been drawn.
  if (top < static_cast<int64_t>(xz.Top) + captions || xy.Right - xy.Left < 2) return;
  canvas.SetBkColor(state.Display.ColorBackground);
  canvas.SetTextColor(state.Display.ColorLegend);
  canvas.DrawText(text, PixelRect{xy.Left, ClampToInt32(top), xy.Right, ClampToInt32(top + textHeight)},
                  TextRight | TextSingleLine);
  const std::array<uint32_t, UnderlayLevels>& palette = UnderlayPalette();
  // One pixel per level in a single row, lowest value at the left, to be spread over the width of
  // the cross-section view.
  const RasterImage bar{UnderlayLevels, 1, std::vector<uint32_t>(palette.begin(), palette.end())};
  canvas.DrawImage(PixelRect{xy.Left, ClampToInt32(top + textHeight), xy.Right, ClampToInt32(top + textHeight + BarHeight)},
                   bar);
}

void RenderUnderlay(const RenderContext& context) {
  const DensityQuantity quantity = UnderlayOf(context.state, context.row.View);
  if (quantity == DensityQuantity::Off) return;
  const DensityMap map(context.state, context.row.View, quantity, context.zOffset);
  if (!map.Valid()) return;
  // The reference chosen here also goes to the legend, so its upper number matches the colours of
  // the map.
  const UnderlayPicture picture = MakeUnderlayPicture(map, context.state.Display.Dependency != 0);
  context.canvas.DrawImage(map.Rect(), picture.Image);
  DrawLegendBar(context, quantity, picture.Reference);
}

}  // namespace

// The view comes from context.row, not from the function called, so a table row must pair each
// entry point with its own View.
void RenderUnderlay_XY(const RenderContext& context) {
  RenderUnderlay(context);
}
void RenderUnderlay_YZ(const RenderContext& context) {
  RenderUnderlay(context);
}
void RenderUnderlay_XZ(const RenderContext& context) {
  RenderUnderlay(context);
}

// The last three arguments do not enter the estimate.
double EstimateUnderlayWork(const RendererRow& row, const SimulationState& state, double, double, double) {
  if (UnderlayOf(state, row.View) == DensityQuantity::Off) return 0;
  const PixelRect& rect = RectOf(state, row.View);
  const double width = static_cast<double>(static_cast<int64_t>(rect.Right) - rect.Left);
  const double height = static_cast<double>(static_cast<int64_t>(rect.Bottom) - rect.Top);
  if (!(width > 0) || !(height > 0)) return 0;
  const double pixels = width * height;
  // The same limit as in the DensityMap constructor; the two must stay in step, or an oversized
  // map would be priced as if it were drawn.
  if (pixels > MaxUnderlayPixels) return WorkSaturation;
  const PixelRect& band = state.Layout.ViewXY;
  // The bar spans the cross-section's width whichever view the row belongs to; a reversed
  // rectangle counts as 0 instead of lowering the estimate.
  const double barPixels = std::max(0.0, static_cast<double>(static_cast<int64_t>(band.Right) - band.Left)) * BarHeight;
  // A 500 by 300 view with a bar 500 wide has 150000 + 4000 pixels, about 0.62 milliseconds with
  // the fixed part.
  return (pixels + barPixels) * UnderlayPixelCost + 2e-6;
}

}  // namespace kalvor
