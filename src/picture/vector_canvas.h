// Common ground of the vector back ends (SVG, PDF, printer): the Canvas calls reduced to
// paths, rectangles and texts in drawing order. A LineTo whose ends are the same pixel draws
// nothing on screen and is left out; consecutive solid segments of one pen that continue each
// other become one path, collinear steps one piece of it. A segment that changes no pixel of
// the picture as the screen draws it (drawn again over itself, mostly) can be left out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "picture/canvas.h"

namespace kalvor {

struct PathPoint {
  int64_t X = 0;
  int64_t Y = 0;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// The picture's pixels as the screen draws them (one-pixel lines with the screen's own line
// rule, fills exact; wide lines and texts mark their pixels as unknown), so that a vector
// back end can leave out a segment that would change none of them: one drawn again over
// itself with the same pen, or along a line already drawn in its colour. Holds 4 bytes a
// pixel, for pictures of at most MaxPixels.
class OverdrawFilter {
 public:
  static constexpr int64_t MaxPixels = int64_t{1} << 24;

  OverdrawFilter(int32_t width, int32_t height);

  // False when the segment (end point left out, as on screen) changes no pixel; otherwise it
  // is drawn into the pixels and true.
  bool Changes(const Pen& pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // A rectangle as Canvas::Rectangle draws it.
  void Rectangle(const PixelRect& rect, const Pen& pen, const Brush& brush);
  // Text in its box: its pixels are unknown.
  void Text(const PixelRect& box);
  // An image as Canvas::DrawImage draws it: its pixels take its colours.
  void Image(const PixelRect& rect, const RasterImage& image);

 private:
  // No colour is ever this value: colours have nothing in their top byte.
  static constexpr uint32_t Unknown = 0xFF000000u;
  void Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t value);

  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

class VectorCanvas : public Canvas {
 public:
  // Without a measure, text is 8 pixels a character wide and 16 high, as in the display list.
  explicit VectorCanvas(TextMeasure measure = {});

  void LineTo(int32_t x, int32_t y) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) override;
  // Ends the path being collected, so that the image lies over what was drawn before it.
  void DrawImage(const PixelRect& rect, const RasterImage& image) override;

  // Hands on the path still being collected; call once the pass has ended.
  void FlushPath();

  // Leaves out the segments that change no pixel of a picture of width × height
  // (OverdrawFilter), if it is not too large for that; the segments left out are counted.
  void LeaveOutOverdraw(int32_t width, int32_t height);
  int64_t SegmentsLeftOut() const { return segmentsLeftOut_; }

 protected:
  // A polyline through points (pixel coordinates, at least two, no two neighbours equal) in pen.
  virtual void EmitPath(const Pen& pen, const std::vector<PathPoint>& points) = 0;
  // Inside in the current brush; outline in the current pen along the outermost pixels when
  // the rectangle is at least 2 × 2 and OutlineShows. right > left and bottom > top.
  virtual void EmitRectangle(const PixelRect& rect) = 0;
  // In the current text colours.
  virtual void EmitText(std::string_view text, const PixelRect& box, uint32_t flags) = 0;
  // The image over rect, pixel for pixel without smoothing; ImageDrawable holds.
  virtual void EmitImage(const PixelRect& rect, const RasterImage& image) = 0;

 private:
  std::vector<PathPoint> path_;
  Pen pathPen_;
  std::unique_ptr<OverdrawFilter> overdraw_;
  int64_t segmentsLeftOut_ = 0;
};

}  // namespace kalvor
