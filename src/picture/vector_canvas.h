// Common ground of the vector back ends (SVG, PDF, printer): the Canvas calls reduced to
// paths, rectangles and texts in drawing order. A LineTo whose ends are the same pixel draws
// nothing on screen and is left out; consecutive solid segments of one pen that continue each
// other become one path, collinear steps one piece of it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "picture/canvas.h"

namespace kalvor {

struct PathPoint {
  int64_t X = 0;
  int64_t Y = 0;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

class VectorCanvas : public Canvas {
 public:
  // Without a measure, text is 8 pixels a character wide and 16 high, as in the display list.
  explicit VectorCanvas(TextMeasure measure = {});

  void LineTo(int32_t x, int32_t y) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) override;

  // Hands on the path still being collected; call once the pass has ended.
  void FlushPath();

 protected:
  // A polyline through points (pixel coordinates, at least two, no two neighbours equal) in pen.
  virtual void EmitPath(const Pen& pen, const std::vector<PathPoint>& points) = 0;
  // Inside in the current brush; outline in the current pen along the outermost pixels when
  // the rectangle is at least 2 × 2 and OutlineShows. right > left and bottom > top.
  virtual void EmitRectangle(const PixelRect& rect) = 0;
  // In the current text colours.
  virtual void EmitText(std::string_view text, const PixelRect& box, uint32_t flags) = 0;

 private:
  std::vector<PathPoint> path_;
  Pen pathPen_;
};

}  // namespace kalvor
