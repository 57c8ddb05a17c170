#include "picture/thin_line.h"

#include <cstdlib>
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

// Stepped along the longer axis from pixel centre to pixel centre, the pixel at the far end of
// that axis left out. A line against the axis is drawn from its end, which is why a short line
// to the left or up shows its end pixel, not its start. visit(x, y) gets every pixel inside
// width × height in drawing order and answers whether to go on; false when it stopped.
template <typename Visit>
bool WalkThinLine(int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool dashed,
                  Visit&& visit) {
  auto plot = [&](int64_t x, int64_t y) { return x < 0 || y < 0 || x >= width || y >= height || visit(x, y); };
  double rx1 = x0, ry1 = y0, rx2 = x1, ry2 = y1;
  if (!ClipLine(rx1, ry1, rx2, ry2, -1.0, width + 1.0, -1.0, height + 1.0)) return true;
  int64_t fx1 = ToFixed26_6(rx1), fy1 = ToFixed26_6(ry1);
  int64_t fx2 = ToFixed26_6(rx2), fy2 = ToFixed26_6(ry2);
  const bool steep = std::llabs(fx2 - fx1) < std::llabs(fy2 - fy1);
  // Name the axes so that "major" is the one stepped along.
  int64_t& major1 = steep ? fy1 : fx1;
  int64_t& major2 = steep ? fy2 : fx2;
  int64_t& minor1 = steep ? fx1 : fy1;
  int64_t& minor2 = steep ? fx2 : fy2;
  if (major1 == major2) return true;
  const bool swapped = major1 > major2;
  if (swapped) {
    std::swap(major1, major2);
    std::swap(minor1, minor2);
  }
  const int64_t step = StepPerPixel(minor2 - minor1, major2 - major1);
  int64_t m = (major1 + 32) >> 6;
  const int64_t end = (major2 + 32) >> 6;
  if (m == end) return true;
  // From the first pixel centre; a rising minor coordinate is rounded half a pixel up.
  const int64_t round = step > 0 ? 32 : 0;
  int64_t minor = minor1 * 1024 + ((((m << 6) + round - major1)) * step >> 6);
  Dasher dasher(dashed, swapped, m << 6, end << 6);
  do {
    if (dasher.On()) {
      if (!(steep ? plot(minor >> 16, m) : plot(m, minor >> 16))) return false;
    }
    dasher.Advance();
    minor += step;
  } while (++m < end);
  return true;
}

}  // namespace

void DrawThinLine(const PixelRows& rows, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel,
                  bool dashed) {
  WalkThinLine(rows.Width, rows.Height, x0, y0, x1, y1, dashed, [&](int64_t x, int64_t y) {
    std::memcpy(rows.Bits + y * rows.BytesPerLine + x * 4, &pixel, 4);
    return true;
  });
}

bool ThinLineShows(const PixelRows& rows, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel,
                   bool dashed) {
  return WalkThinLine(rows.Width, rows.Height, x0, y0, x1, y1, dashed, [&](int64_t x, int64_t y) {
    uint32_t held;
    std::memcpy(&held, rows.Bits + y * rows.BytesPerLine + x * 4, 4);
    return held == pixel;
  });
}

}  // namespace kalvor
