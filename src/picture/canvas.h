// The drawing surface of the picture: the few operations the picture pass and the renderers
// need. Back ends: RecordingCanvas (display list), QtCanvas (screen and images).
#pragma once

#include <cstdint>
#include <string_view>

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

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Makes the pen current and gives back the previous one.
  virtual Pen SelectPen(const Pen& pen) = 0;
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  // Line from the current point to (x, y), the end point itself excluded.
  virtual void LineTo(int32_t x, int32_t y) = 0;
  // Outline in the current pen, inside in the current brush.
  virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // text is UTF-8; flags are TextFlag bits.
  virtual void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) = 0;
  virtual TextExtent GetTextExtent(std::string_view text) = 0;
  // Both give back the previous colour.
  virtual uint32_t SetBkColor(uint32_t color) = 0;
  virtual uint32_t SetTextColor(uint32_t color) = 0;

  // Called by PaceDelay after each pause, so that a screen can show the lines as they grow.
  virtual void AfterPause() {}

  // Whether a line whose two ends are the same point must still be handed over. It draws
  // nothing on any surface, but the display list records every call; a canvas that answers
  // false lets the renderers leave such lines (and their MoveTo) out.
  virtual bool WantsEmptyLines() const { return true; }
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
