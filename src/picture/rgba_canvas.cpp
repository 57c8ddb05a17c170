#include "picture/rgba_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace kalvor {

namespace {

// Screen lines are computed in 26.6 fixed point with 16.16 steps, as the window's raster
// engine does, so that every rounding falls the same way.
constexpr int64_t SubPixels = 64;

int64_t ToFixed26_6(double v) {
  return static_cast<int64_t>(v * 64.0);
}

int64_t StepPerPixel(int64_t along, int64_t across) {
  return along * 65536 / across;
}

// The dash-dot-dot pattern in pixels, drawn from the line's start point.
constexpr int32_t DashPattern[] = {4, 2, 1, 2, 1, 2};
constexpr int32_t DashCount = 6;

// Walks the pattern one pixel at a time. A line drawn against its axis (swapped) runs the
// pattern backwards from its far end so that the pattern still begins at the start point.
class Dasher {
 public:
  Dasher(bool dashed, bool swapped, int64_t start, int64_t stop) : dashed_(dashed) {
    if (!dashed) return;
    int64_t length = 0;
    for (int32_t i = 0; i < DashCount; ++i) {
      length += DashPattern[swapped ? DashCount - 1 - i : i] * SubPixels;
      ends_[i] = length;
    }
    length_ = length;
    const int64_t pixelPhase = (start & 63) - 32;
    if (swapped) {
      offset_ = length_ - (stop - start) - pixelPhase;
      on_ = 0;
    } else {
      offset_ = -pixelPhase;
      on_ = 1;
    }
    offset_ %= length_;
    if (offset_ < 0) offset_ += length_;
    while (offset_ >= ends_[index_]) ++index_;
  }

  bool On() const { return !dashed_ || ((index_ + on_) & 1) != 0; }

  void Advance() {
    if (!dashed_) return;
    offset_ += SubPixels;
    if (offset_ >= ends_[index_]) index_ = (index_ + 1) % DashCount;
    offset_ %= length_;
  }

 private:
  bool dashed_;
  int64_t ends_[DashCount] = {};
  int64_t length_ = 1;
  int64_t offset_ = 0;
  int32_t index_ = 0;
  int32_t on_ = 1;
};

// Clips a line along one axis (a) to [min, max], moving the other coordinate (b) with it;
// false when nothing is left.
bool ClipAxis(double& a1, double& b1, double& a2, double& b2, double min, double max) {
  if (a1 < min) {
    if (a2 <= min) return false;
    b1 += (b2 - b1) / (a2 - a1) * (min - a1);
    a1 = min;
  } else if (a1 > max) {
    if (a2 >= max) return false;
    b1 += (b2 - b1) / (a2 - a1) * (max - a1);
    a1 = max;
  }
  if (a2 < min) {
    b2 += (b2 - b1) / (a2 - a1) * (min - a2);
    a2 = min;
  } else if (a2 > max) {
    b2 += (b2 - b1) / (a2 - a1) * (max - a2);
    a2 = max;
  }
  return true;
}

// Clips a line to the device widened by one pixel, in floating point so that nothing
// overflows; false when nothing is left.
bool ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin, double ymax) {
  return ClipAxis(x1, y1, x2, y2, xmin, xmax) && ClipAxis(y1, x1, y2, x2, ymin, ymax);
}

}  // namespace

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
    if (pen_.Width > 1)
      WideLine(x_, y_, x, y);
    else
      ThinLine(x_, y_, x, y);
  }
  MoveTo(x, y);
}

// The one-pixel line: stepped along its longer axis from pixel centre to pixel centre, the
// pixel at the far end of that axis left out. A line against the axis is drawn from its end,
// which is why a short line to the left or up shows its end pixel, not its start.
void RgbaCanvas::ThinLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  double rx1 = x0, ry1 = y0, rx2 = x1, ry2 = y1;
  if (!ClipLine(rx1, ry1, rx2, ry2, -1.0, width_ + 1.0, -1.0, height_ + 1.0)) return;
  int64_t fx1 = ToFixed26_6(rx1), fy1 = ToFixed26_6(ry1);
  int64_t fx2 = ToFixed26_6(rx2), fy2 = ToFixed26_6(ry2);
  const bool dashed = pen_.Style == PenStyle::DashDotDot;
  const uint32_t colour = pen_.Color;
  const bool steep = std::llabs(fx2 - fx1) < std::llabs(fy2 - fy1);
  // Name the axes so that "major" is the one stepped along.
  int64_t& major1 = steep ? fy1 : fx1;
  int64_t& major2 = steep ? fy2 : fx2;
  int64_t& minor1 = steep ? fx1 : fy1;
  int64_t& minor2 = steep ? fx2 : fy2;
  if (major1 == major2) return;
  const bool swapped = major1 > major2;
  if (swapped) {
    std::swap(major1, major2);
    std::swap(minor1, minor2);
  }
  const int64_t step = StepPerPixel(minor2 - minor1, major2 - major1);
  int64_t m = (major1 + 32) >> 6;
  const int64_t end = (major2 + 32) >> 6;
  if (m == end) return;
  // From the first pixel centre; a rising minor coordinate is rounded half a pixel up.
  const int64_t round = step > 0 ? 32 : 0;
  int64_t minor = minor1 * 1024 + ((((m << 6) + round - major1)) * step >> 6);
  Dasher dasher(dashed, swapped, m << 6, end << 6);
  do {
    if (dasher.On()) {
      if (steep)
        Plot(minor >> 16, m, colour);
      else
        Plot(m, minor >> 16, colour);
    }
    dasher.Advance();
    minor += step;
  } while (++m < end);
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

}  // namespace kalvor
