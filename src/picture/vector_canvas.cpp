/*
 * Turns canvas calls into polylines, rectangles, texts and images for a back end, holding back
 * line segments so that connected ones go out as one path. With a filter set, each segment is
 * first tested against a pixel copy of the picture, which it also updates. The other shapes flush
 * the held path, update that copy and are then emitted, so output and copy both follow drawing
 * order.
 */
#include "picture/vector_canvas.h"

#include <algorithm>
#include <climits>

#include "picture/raster_image.h"
#include "picture/thin_line.h"

namespace kalvor {

// Negative sizes become 0 and give an empty buffer. Every pixel starts as Unknown, which matches
// no pen colour, so nothing counts as already drawn.
OverdrawFilter::OverdrawFilter(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Unknown) {}

// Right and bottom are exclusive. Bounds are 64-bit and clamped here, so callers may pass boxes
// that reach outside the picture.
void OverdrawFilter::Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t value) {
  left = std::clamp<int64_t>(left, 0, width_);
  right = std::clamp<int64_t>(right, 0, width_);
  top = std::clamp<int64_t>(top, 0, height_);
  bottom = std::clamp<int64_t>(bottom, 0, height_);
  if (left >= right) return;
  for (int64_t y = top; y < bottom; ++y) {
    uint32_t* row = pixels_.data() + y * width_;
    std::fill(row + left, row + right, value);
  }
}

bool OverdrawFilter::Changes(const Pen& pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const PixelRows rows{reinterpret_cast<uint8_t*>(pixels_.data()), static_cast<ptrdiff_t>(width_) * 4, width_,
                       height_};
  const bool dashed = pen.Style == PenStyle::DashDotDot;
  if (pen.Width <= 1) {
    // Clearing the top byte keeps a pen colour from ever equalling Unknown.
    const uint32_t colour = pen.Color & 0x00FFFFFFu;
    if (ThinLineShows(rows, x0, y0, x1, y1, colour, dashed)) return false;
    DrawThinLine(rows, x0, y0, x1, y1, colour, dashed);
    return true;
  }
  // A wide pen with round ends lies within half its width of the line: the thin line moved
  // that far each way, and the ends' squares, cover it.
  const int64_t r = pen.Width / 2 + 1;
  // Reached from width 16 (16 / 2 + 1 = 9). The whole bounding box is marked instead of drawing
  // (2r + 1)² shifted lines, 289 at r = 8; marking too much only keeps more later segments.
  if (r > 8) {
    Fill(std::min<int64_t>(x0, x1) - r, std::min<int64_t>(y0, y1) - r, std::max<int64_t>(x0, x1) + r + 1,
         std::max<int64_t>(y0, y1) + r + 1, Unknown);
    return true;
  }
  for (int64_t dy = -r; dy <= r; ++dy) {
    for (int64_t dx = -r; dx <= r; ++dx) {
      const auto shift = [](int32_t v, int64_t d) {
        return static_cast<int32_t>(std::clamp<int64_t>(v + d, INT32_MIN, INT32_MAX));
      };
      // Drawn solid even for a dashed pen, so the gaps become unknown too.
      DrawThinLine(rows, shift(x0, dx), shift(y0, dy), shift(x1, dx), shift(y1, dy), Unknown, false);
    }
  }
  Fill(int64_t{x0} - r, int64_t{y0} - r, int64_t{x0} + r + 1, int64_t{y0} + r + 1, Unknown);
  Fill(int64_t{x1} - r, int64_t{y1} - r, int64_t{x1} + r + 1, int64_t{y1} + r + 1, Unknown);
  return true;
}

void OverdrawFilter::Rectangle(const PixelRect& rect, const Pen& pen, const Brush& brush) {
  const int64_t l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  Fill(l, t, r, b, brush.Color & 0x00FFFFFFu);
  if (r - l < 2 || b - t < 2 || !OutlineShows(pen, brush)) return;
  // The outline along the outermost pixels, as wide as its pen.
  const int64_t w = std::max(pen.Width, 1) / 2 + 1;
  // For width 1, w is 1 and this band covers rows t - 1 and t. Right and bottom are exclusive,
  // hence the - 1 in the opposite bands.
  Fill(l - w, t - w, r + w, t + w, Unknown);
  Fill(l - w, b - 1 - w, r + w, b + w, Unknown);
  Fill(l - w, t - w, l + w, b + w, Unknown);
  Fill(r - 1 - w, t - w, r + w, b + w, Unknown);
}

void OverdrawFilter::Text(const PixelRect& box) {
  Fill(box.Left, box.Top, box.Right, box.Bottom, Unknown);
}

void OverdrawFilter::Image(const PixelRect& rect, const RasterImage& image) {
  BlitImage(PixelRows{reinterpret_cast<uint8_t*>(pixels_.data()), static_cast<ptrdiff_t>(width_) * 4, width_, height_},
            PixelOrder::Colour, rect, image);
}

VectorCanvas::VectorCanvas(TextMeasure measure) : Canvas(std::move(measure)) {
  path_.reserve(256);
}

void VectorCanvas::LineTo(int32_t x, int32_t y) {
  if (x == x_ && y == y_) return;
  // Changes also draws the segment into the filter, so call it exactly once per segment.
  if (overdraw_ && !overdraw_->Changes(pen_, x_, y_, x, y)) {
    // Left out; the next segment then starts a path of its own.
    ++segmentsLeftOut_;
    MoveTo(x, y);
    return;
  }
  const PathPoint from{x_, y_};
  const PathPoint to{x, y};
  MoveTo(x, y);
  // A dashed line restarts its pattern with every LineTo on screen, so it is never joined.
  const bool joins = !path_.empty() && pen_ == pathPen_ && pen_.Style == PenStyle::Solid && path_.back() == from;
  if (!joins) {
    // The old path must go out before pathPen_ is overwritten, since it is emitted with that pen.
    FlushPath();
    pathPen_ = pen_;
    path_.push_back(from);
    path_.push_back(to);
    return;
  }
  // A path starts with two points and only grows until flushed, so this index is valid.
  const PathPoint& before = path_[path_.size() - 2];
  const int64_t ax = from.X - before.X;
  const int64_t ay = from.Y - before.Y;
  const int64_t bx = to.X - from.X;
  const int64_t by = to.Y - from.Y;
  constexpr int64_t Small = int64_t{1} << 31;  // products of smaller steps cannot overflow
  const bool small =
      ax > -Small && ax < Small && ay > -Small && ay < Small && bx > -Small && bx < Small && by > -Small && by < Small;
  // Same direction onward: the corner is no corner, the last piece just grows.
  if (small && ax * by == ay * bx && ax * bx + ay * by > 0) {
    // After (0,0), (3,0), a step to (5,0) has cross product 0 and dot product 6, leaving (0,0),
    // (5,0). A step back to (1,0) gives -6 and stays a corner.
    path_.back() = to;
  } else {
    path_.push_back(to);
  }
}

void VectorCanvas::FlushPath() {
  if (path_.size() >= 2) EmitPath(pathPen_, path_);
  path_.clear();
}

void VectorCanvas::LeaveOutOverdraw(int32_t width, int32_t height) {
  // A 4096 × 4096 picture is just accepted; above that overdraw_ is left as it was.
  if (int64_t{width} * height <= OverdrawFilter::MaxPixels) overdraw_ = std::make_unique<OverdrawFilter>(width, height);
}

void VectorCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // An empty rectangle returns before the flush, so it does not split the path.
  if (static_cast<int64_t>(right) <= left || static_cast<int64_t>(bottom) <= top) return;
  FlushPath();
  if (overdraw_) overdraw_->Rectangle(PixelRect{left, top, right, bottom}, pen_, brush_);
  EmitRectangle(PixelRect{left, top, right, bottom});
}

void VectorCanvas::DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) {
  FlushPath();
  if (overdraw_) overdraw_->Text(rect);
  EmitText(text, rect, flags);
}

void VectorCanvas::DrawImage(const PixelRect& rect, const RasterImage& image) {
  if (!ImageDrawable(rect, image)) return;
  FlushPath();
  // A line over the map in the background colour changes pixels now.
  if (overdraw_) overdraw_->Image(rect, image);
  EmitImage(rect, image);
}

}  // namespace kalvor
