// A Canvas on a plain RGBA pixel buffer, without Qt: the browser page's picture. Lines follow
// the raster rules of the window's canvas pixel for pixel; texts are not drawn but kept with
// their boxes and colours for the page to draw with its own font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture/canvas.h"

namespace kalvor {

class RgbaCanvas : public Canvas {
 public:
  struct TextItem {
    std::string Text;  // UTF-8
    PixelRect Rect;    // Units: pixels
    uint32_t Flags = 0;
    uint32_t TextColour = 0;  // 0x00BBGGRR
    uint32_t BackColour = 0;  // 0x00BBGGRR
  };

  // Starts white. Without a measure, text is 8 pixels a character wide and 16 high.
  RgbaCanvas(int32_t width, int32_t height, TextMeasure measure = {});

  void LineTo(int32_t x, int32_t y) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) override;
  void DrawImage(const PixelRect& rect, const RasterImage& image) override;
  // A line of one point draws nothing here.
  bool WantsEmptyLines() const override { return false; }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Rows top to bottom, four bytes a pixel: red, green, blue, 255.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  const std::vector<TextItem>& Texts() const { return texts_; }

 private:
  void Plot(int64_t x, int64_t y, uint32_t colour);
  void WideLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> pixels_;
  std::vector<TextItem> texts_;
};

}  // namespace kalvor
