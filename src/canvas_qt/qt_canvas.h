// The Canvas on a QPainter: the window's back buffer and PNG images. Raster rules: no
// anti-aliasing, a LineTo leaves out its end point, Rectangle(l, t, r, b) covers columns
// l … r−1 and rows t … b−1, text opaque on the text background colour.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>

#include "picture/canvas.h"

namespace kalvor {

// The font of the picture's text, the same on every platform plugin so that the window and
// the render tool draw identical pixels. textScale is the screen's device pixels per logical
// pixel, for a picture drawn in device pixels.
QFont PictureFont(double textScale = 1.0);

class QtCanvas : public Canvas {
 public:
  // The painter must stay active for the canvas's lifetime.
  explicit QtCanvas(QPainter& painter, double textScale = 1.0);

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) override;
  TextExtent GetTextExtent(std::string_view text) override;
  uint32_t SetBkColor(uint32_t color) override;
  uint32_t SetTextColor(uint32_t color) override;
  // A line of one point draws nothing here: the renderers may leave it out.
  bool WantsEmptyLines() const override { return false; }

 private:
  void ApplyPen();

  // Writes the one pixel Qt draws for a line between neighbouring pixels; false when the fast
  // path does not apply and the painter must draw the line.
  bool DrawUnitStep(int32_t x, int32_t y);

  QPainter& painter_;
  // The painter's image when it may be written directly: no transform, no clip, opaque.
  uchar* bits_ = nullptr;
  qsizetype bytesPerLine_ = 0;
  int width_ = 0;
  int height_ = 0;
  Pen pen_{PenStyle::Solid, 1, 0};
  Pen applied_{PenStyle::Solid, 0, 0xFFFFFFFF};  // what the painter holds; rebuilt only on change
  bool penDirty_ = true;
  Brush brush_{0x00FFFFFF};
  int32_t x_ = 0;
  int32_t y_ = 0;
  uint32_t textColour_ = 0;
  uint32_t backColour_ = 0x00FFFFFF;
};

// 0x00BBGGRR to QColor.
inline QColor ToQColor(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Text measure for a RecordingCanvas that must match what QtCanvas draws.
TextExtent MeasurePictureText(std::string_view text);
TextExtent MeasureScaledPictureText(std::string_view text, double textScale);

}  // namespace kalvor
