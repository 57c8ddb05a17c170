// The one-pixel line of the screen's raster engine, for canvases that write their pixels
// themselves: the browser page's buffer and the window's image, which both must show the
// pixels the window's painter would draw.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kalvor {

// Rows of 32-bit pixels; a pixel is written as one 32-bit value in the buffer's own order.
struct PixelRows {
  uint8_t* Bits = nullptr;
  ptrdiff_t BytesPerLine = 0;
  int32_t Width = 0;   // Units: pixels
  int32_t Height = 0;  // Units: pixels
};

// Draws the line from (x0, y0) to (x1, y1), its end pixel left out, solid or in the
// dash-dot-dot pattern; pixels outside the rows are left out. A line of one point draws
// nothing.
void DrawThinLine(const PixelRows& rows, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel,
                  bool dashed);

// Whether every pixel DrawThinLine would write for the same line already holds pixel, so that
// drawing it would change nothing.
bool ThinLineShows(const PixelRows& rows, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel,
                   bool dashed);

}  // namespace kalvor
