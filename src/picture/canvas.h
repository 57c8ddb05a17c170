// The drawing surface of the picture: the few operations the picture pass and the renderers
// need. Back ends: RecordingCanvas (display list), QtCanvas (screen and images), RgbaCanvas
// (the browser page), VectorCanvas (SVG, PDF, printer).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/simulation_state.h"

namespace kalvor {

enum class PenStyle : uint8_t { Solid, DashDotDot };

// Pens and brushes are small values; creating and releasing one costs nothing.
struct Pen {
  PenStyle Style = PenStyle::Solid;
  int32_t Width = 1;   // Units: pixels
  uint32_t Color = 0;  // 0x00BBGGRR
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  uint32_t Color = 0x00FFFFFF;
  friend bool operator==(const Brush&, const Brush&) = default;
};

// Alignment of DrawText; without a horizontal or vertical flag text is left and top aligned.
enum TextFlag : uint32_t {
  TextCenter = 1u << 0,
  TextRight = 1u << 1,
  TextVCenter = 1u << 2,
  TextBottom = 1u << 3,
  TextSingleLine = 1u << 4,
};

struct TextExtent {
  int32_t Width = 0;   // Units: pixels
  int32_t Height = 0;  // Units: pixels
};

// Text measure of a canvas without a font: 8 pixels a character wide and 16 high, so that the
// display list and the plain back ends do not depend on any font.
inline TextExtent FixedTextExtent(std::string_view text) {
  int32_t characters = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++characters;  // count UTF-8 code points, not bytes
  }
  return TextExtent{8 * characters, 16};
}

// Whether a rectangle's outline shows on its inside: a solid one-pixel pen in the brush's own
// colour (the background fill) changes no pixel, so a back end may leave it out.
inline bool OutlineShows(const Pen& pen, const Brush& brush) {
  return !(pen.Color == brush.Color && pen.Style == PenStyle::Solid && pen.Width <= 1);
}

// A raster picture: Width × Height pixels, rows top to bottom, each 0x00BBGGRR.
struct RasterImage {
  int32_t Width = 0;   // Units: pixels
  int32_t Height = 0;  // Units: pixels
  std::vector<uint32_t> Pixels;
};

// Every back end keeps the same drawing state: the pen, the brush, the current point and the
// text colours. It lives here, selected and read without a virtual call; a back end only
// implements what it draws. Selecting compares in place and copies only on a change, since
// the renderers select a pen per step and mostly the same one.
class Canvas {
 public:
  using TextMeasure = std::function<TextExtent(std::string_view)>;

  // Without a measure, GetTextExtent gives FixedTextExtent.
  explicit Canvas(TextMeasure measure = {}) : measure_(std::move(measure)) {}
  virtual ~Canvas() = default;

  // Makes the pen current and gives back the previous one.
  Pen SelectPen(const Pen& pen) {
    if (watchesPens_) [[unlikely]]
      PenSelecting(pen);
    const Pen previous = pen_;
    if (!(pen == pen_)) pen_ = pen;
    return previous;
  }
  Brush SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
  const Pen& CurrentPen() const { return pen_; }
  const Brush& CurrentBrush() const { return brush_; }
  void MoveTo(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
  }
  // Both give back the previous colour.
  uint32_t SetBkColor(uint32_t color) { return std::exchange(backColour_, color); }
  uint32_t SetTextColor(uint32_t color) { return std::exchange(textColour_, color); }

  // Line from the current point to (x, y), the end point itself excluded; (x, y) becomes the
  // current point.
  virtual void LineTo(int32_t x, int32_t y) = 0;
  // Outline in the current pen, inside in the current brush.
  virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // text is UTF-8; flags are TextFlag bits. Opaque in the text colours.
  virtual void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) = 0;
  virtual TextExtent GetTextExtent(std::string_view text) { return measure_ ? measure_(text) : FixedTextExtent(text); }
  // The image stretched over rect, columns Left … Right − 1 and rows Top … Bottom − 1: target
  // pixel (x, y) takes the source pixel ((x − Left)·Width div (Right − Left), (y − Top)·Height
  // div (Bottom − Top)). Opaque; pen and brush play no part. An empty rect or image draws
  // nothing.
  virtual void DrawImage(const PixelRect& rect, const RasterImage& image) = 0;

  // Called by PaceDelay after each pause, so that a screen can show the lines as they grow.
  virtual void AfterPause() {}

  // Whether a line whose two ends are the same point must still be handed over. It draws
  // nothing on any surface, but the display list records every call; a canvas that answers
  // false lets the renderers leave such lines (and their MoveTo) out.
  virtual bool WantsEmptyLines() const { return true; }

 protected:
  // A canvas that must see every selection, not only the pens it draws with (a check of the
  // pass), calls WatchPens; PenSelecting then runs before each SelectPen, with the new pen.
  void WatchPens() { watchesPens_ = true; }
  virtual void PenSelecting(const Pen& /*pen*/) {}

  Pen pen_{PenStyle::Solid, 1, 0};
  Brush brush_{0x00FFFFFF};
  int32_t x_ = 0;  // the current point; Units: pixels
  int32_t y_ = 0;
  uint32_t textColour_ = 0;
  uint32_t backColour_ = 0x00FFFFFF;

 private:
  TextMeasure measure_;
  bool watchesPens_ = false;
};

// Selects a pen for the lifetime of one drawing step and restores the previous one after it.
class ScopedPen {
 public:
  ScopedPen(Canvas& canvas, const Pen& pen) : canvas_(canvas), previous_(canvas.SelectPen(pen)) {}
  ~ScopedPen() { canvas_.SelectPen(previous_); }
  ScopedPen(const ScopedPen&) = delete;
  ScopedPen& operator=(const ScopedPen&) = delete;

 private:
  Canvas& canvas_;
  Pen previous_;
};

}  // namespace kalvor
