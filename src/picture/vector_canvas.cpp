#include "picture/vector_canvas.h"

namespace kalvor {

VectorCanvas::VectorCanvas(TextMeasure measure) : Canvas(std::move(measure)) {
  path_.reserve(256);
}

void VectorCanvas::LineTo(int32_t x, int32_t y) {
  if (x == x_ && y == y_) return;
  const PathPoint from{x_, y_};
  const PathPoint to{x, y};
  MoveTo(x, y);
  // A dashed line restarts its pattern with every LineTo on screen, so it is never joined.
  const bool joins = !path_.empty() && pen_ == pathPen_ && pen_.Style == PenStyle::Solid && path_.back() == from;
  if (!joins) {
    FlushPath();
    pathPen_ = pen_;
    path_.push_back(from);
    path_.push_back(to);
    return;
  }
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
    path_.back() = to;
  } else {
    path_.push_back(to);
  }
}

void VectorCanvas::FlushPath() {
  if (path_.size() >= 2) EmitPath(pathPen_, path_);
  path_.clear();
}

void VectorCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (static_cast<int64_t>(right) <= left || static_cast<int64_t>(bottom) <= top) return;
  FlushPath();
  EmitRectangle(PixelRect{left, top, right, bottom});
}

void VectorCanvas::DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) {
  FlushPath();
  EmitText(text, rect, flags);
}

}  // namespace kalvor
