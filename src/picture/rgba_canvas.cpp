#include "picture/rgba_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "picture/raster_image.h"
#include "picture/thin_line.h"

namespace kalvor {

RgbaCanvas::RgbaCanvas(int32_t width, int32_t height, TextMeasure measure)
    : Canvas(std::move(measure)), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

void RgbaCanvas::Plot(int64_t x, int64_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = static_cast<uint8_t>(colour & 0xFF);
  p[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
  p[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
  p[3] = 255;
}

void RgbaCanvas::LineTo(int32_t x, int32_t y) {
  // A line whose ends are the same pixel draws nothing: its end point is excluded.
  if (x != x_ || y != y_) {
    if (pen_.Width > 1) {
      WideLine(x_, y_, x, y);
    } else {
      // The bytes red, green, blue, 255 of one pixel.
      const uint8_t bytes[4] = {static_cast<uint8_t>(pen_.Color & 0xFF), static_cast<uint8_t>((pen_.Color >> 8) & 0xFF),
                                static_cast<uint8_t>((pen_.Color >> 16) & 0xFF), 255};
      uint32_t pixel;
      std::memcpy(&pixel, bytes, 4);
      DrawThinLine(PixelRows{pixels_.data(), static_cast<ptrdiff_t>(width_) * 4, width_, height_}, x_, y_, x, y, pixel,
                   pen_.Style == PenStyle::DashDotDot);
    }
  }
  MoveTo(x, y);
}

// A wide pen with round caps: the pixels whose centres lie within half the width of the
// segment. On the straight sides a centre exactly on the edge counts only on the right of a
// vertical and below a horizontal line, as on the window.
void RgbaCanvas::WideLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double r = pen_.Width / 2.0;
  const double ax = x0, ay = y0, bx = x1, by = y1;
  const double dx = bx - ax, dy = by - ay;
  const double lengthSquared = dx * dx + dy * dy;
  const int64_t left = static_cast<int64_t>(std::floor(std::min(ax, bx) - r)) - 1;
  const int64_t right = static_cast<int64_t>(std::ceil(std::max(ax, bx) + r)) + 1;
  const int64_t top = static_cast<int64_t>(std::floor(std::min(ay, by) - r)) - 1;
  const int64_t bottom = static_cast<int64_t>(std::ceil(std::max(ay, by) + r)) + 1;
  for (int64_t py = std::max<int64_t>(top, 0); py <= std::min<int64_t>(bottom, height_ - 1); ++py) {
    for (int64_t px = std::max<int64_t>(left, 0); px <= std::min<int64_t>(right, width_ - 1); ++px) {
      const double cx = px + 0.5, cy = py + 0.5;
      const double t = ((cx - ax) * dx + (cy - ay) * dy) / lengthSquared;
      bool inside;
      if (t > 0.0 && t < 1.0 && (dx == 0.0 || dy == 0.0)) {
        const double offset = dx == 0.0 ? cx - ax : cy - ay;
        inside = -r < offset && offset <= r;
      } else {
        const double tc = std::clamp(t, 0.0, 1.0);
        const double ex = cx - (ax + tc * dx), ey = cy - (ay + tc * dy);
        inside = ex * ex + ey * ey < r * r;
      }
      if (inside) Plot(px, py, pen_.Color);
    }
  }
}

void RgbaCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int64_t l = std::max<int64_t>(left, 0), t = std::max<int64_t>(top, 0);
  const int64_t r = std::min<int64_t>(right, width_), b = std::min<int64_t>(bottom, height_);
  if (static_cast<int64_t>(right) - left <= 0 || static_cast<int64_t>(bottom) - top <= 0) return;
  if (l < r && t < b) {
    // The background fills a million pixels per picture: one row, then copies of it.
    const uint8_t colour[4] = {static_cast<uint8_t>(brush_.Color & 0xFF),
                               static_cast<uint8_t>((brush_.Color >> 8) & 0xFF),
                               static_cast<uint8_t>((brush_.Color >> 16) & 0xFF), 255};
    const size_t rowBytes = static_cast<size_t>(r - l) * 4;
    uint8_t* first = &pixels_[(static_cast<size_t>(t) * static_cast<size_t>(width_) + static_cast<size_t>(l)) * 4];
    for (size_t i = 0; i < rowBytes; i += 4) std::memcpy(first + i, colour, 4);
    for (int64_t y = t + 1; y < b; ++y)
      std::memcpy(&pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(l)) * 4], first,
                  rowBytes);
  }
  if (static_cast<int64_t>(right) - left < 2 || static_cast<int64_t>(bottom) - top < 2) return;
  if (!OutlineShows(pen_, brush_)) return;
  // The outline runs along the outermost columns and rows of the rectangle.
  for (int64_t x = l; x < r; ++x) {
    Plot(x, top, pen_.Color);
    Plot(x, static_cast<int64_t>(bottom) - 1, pen_.Color);
  }
  for (int64_t y = t; y < b; ++y) {
    Plot(left, y, pen_.Color);
    Plot(static_cast<int64_t>(right) - 1, y, pen_.Color);
  }
}

void RgbaCanvas::DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) {
  texts_.push_back(TextItem{std::string(text), rect, flags, textColour_, backColour_});
}

void RgbaCanvas::DrawImage(const PixelRect& rect, const RasterImage& image) {
  BlitImage(PixelRows{pixels_.data(), static_cast<ptrdiff_t>(width_) * 4, width_, height_}, PixelOrder::RgbaBytes, rect,
            image);
}

}  // namespace kalvor
