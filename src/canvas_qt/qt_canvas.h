// The Canvas on a QPainter: the window's back buffer and PNG images. Raster rules: no
// anti-aliasing, a LineTo leaves out its end point, Rectangle(l, t, r, b) covers columns
// l … r−1 and rows t … b−1, text opaque on the text background colour.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>

#include "picture/canvas.h"
#include "picture/thin_line.h"

namespace kalvor {

// The font of the picture's text, the same on every platform plugin so that the window and
// the render tool draw identical pixels. textScale is the screen's device pixels per logical
// pixel, for a picture drawn in device pixels.
QFont PictureFont(double textScale = 1.0);

class QtCanvas : public Canvas {
 public:
  // The painter must stay active for the canvas's lifetime.
  explicit QtCanvas(QPainter& painter, double textScale = 1.0);

  void LineTo(int32_t x, int32_t y) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void DrawImage(const PixelRect& rect, const RasterImage& image) override;
  // A line of one point draws nothing here: the renderers may leave it out.
  bool WantsEmptyLines() const override { return false; }

 private:
  // Hands the current pen to the painter when it holds another one.
  void ApplyPen();

  // Writes a one-pixel line straight into the image, with the pixels the painter would
  // draw; false when the painter must draw it.
  bool DrawDirect(int32_t x, int32_t y);

  QPainter& painter_;
  // The painter's image when it may be written directly: no transform, no clip, opaque.
  PixelRows rows_;
  static constexpr Pen NoPenApplied{PenStyle::Solid, 0, 0xFFFFFFFF};
  Pen applied_ = NoPenApplied;  // what the painter holds
};

// The image as a QImage in RGB32, pixel for pixel.
QImage ToQImage(const RasterImage& image);

// TextFlag bits as QPainter::drawText takes them.
int PictureTextFlags(uint32_t flags);

// 0x00BBGGRR to QColor.
inline QColor ToQColor(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Text measure for a RecordingCanvas that must match what QtCanvas draws.
TextExtent MeasurePictureText(std::string_view text);
TextExtent MeasureScaledPictureText(std::string_view text, double textScale);

}  // namespace kalvor
