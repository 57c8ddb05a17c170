/*
 * Draws the picture's lines, rectangles, texts and images through a QPainter, and writes pixels
 * straight into the target image where that gives the same result. The constructor decides once
 * whether direct writing is possible and records the buffer in rows_; lines and images then test
 * it on each call and otherwise fall back to the painter. The painter's transform, clip, opacity
 * and composition mode must therefore stay as they were while the canvas is in use. The font and
 * text flag helpers also serve the vector canvases, so that texts are measured alike everywhere.
 */
#include "canvas_qt/qt_canvas.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "picture/raster_image.h"

namespace kalvor {

// The size never falls below one pixel, because Qt rejects a pixel size of zero: scale 1.5 gives
// 18, scale 0.01 gives 1.
QFont PictureFont(double textScale) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // 12 pixels at scale 1; on a scaled screen the same size in logical pixels.
  font.setPixelSize(std::max(1, qRound(12 * textScale)));
  font.setStyleHint(QFont::SansSerif);
  // Plain black-and-white glyphs: the rest of the picture is drawn without anti-aliasing,
  // and unhinted outlines look the same under every platform plugin.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

TextExtent MeasurePictureText(std::string_view text) {
  return MeasureScaledPictureText(text, 1.0);
}

// The height is that of one line of the font, whatever the text holds.
TextExtent MeasureScaledPictureText(std::string_view text, double textScale) {
  const QFontMetrics metrics(PictureFont(textScale));
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return TextExtent{metrics.horizontalAdvance(s), metrics.height()};
}

QtCanvas::QtCanvas(QPainter& painter, double textScale) : painter_(painter) {
  QPaintDevice* device = painter_.device();
  if (device != nullptr && device->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // In these formats a pixel is one 32-bit word with alpha on top, then red, green and blue.
    // Only opaque pixels are written, so premultiplied and plain alpha come to the same.
    const bool plainFormat = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                             format == QImage::Format_ARGB32_Premultiplied;
    // Beyond 16384 pixels the painter's fixed-point line arithmetic would overflow: it draws.
    const bool fits = image->width() <= 16384 && image->height() <= 16384;
    // Direct writes bypass the painter, so anything it would apply on the way (a transform, a
    // clip, blending, a pixel ratio) rules them out.
    if (plainFormat && fits && painter_.worldTransform().isIdentity() && !painter_.hasClipping() && painter_.opacity() == 1.0 &&
        painter_.compositionMode() == QPainter::CompositionMode_SourceOver && image->devicePixelRatio() == 1.0) {
      // The buffer the painter draws into; bits() could detach a shared image from it.
      rows_ = PixelRows{const_cast<uchar*>(image->constBits()), image->bytesPerLine(), image->width(), image->height()};
    }
  }
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setFont(PictureFont(textScale));
  painter_.setBrush(Qt::NoBrush);
}

// Translates the picture's text flags to Qt's, filling in left and top where no alignment is
// given: TextCenter with TextSingleLine becomes AlignHCenter, TextSingleLine and AlignTop.
int PictureTextFlags(uint32_t flags) {
  int qtFlags = 0;
  if (flags & TextCenter) qtFlags |= Qt::AlignHCenter;
  if (flags & TextRight) qtFlags |= Qt::AlignRight;
  if (flags & TextVCenter) qtFlags |= Qt::AlignVCenter;
  if (flags & TextBottom) qtFlags |= Qt::AlignBottom;
  if (flags & TextSingleLine) qtFlags |= Qt::TextSingleLine;
  if (!(qtFlags & (Qt::AlignHCenter | Qt::AlignRight))) qtFlags |= Qt::AlignLeft;
  if (!(qtFlags & (Qt::AlignVCenter | Qt::AlignBottom))) qtFlags |= Qt::AlignTop;
  return qtFlags;
}

// Sets the painter's pen only when it differs from applied_, the pen last set here. Code that
// changes the painter's pen in another way must reset applied_, or later lines are drawn with the
// wrong pen.
void QtCanvas::ApplyPen() {
  if (pen_ == applied_) return;
  applied_ = pen_;
  QPen qpen(ToQColor(pen_.Color));
  const int width = pen_.Width < 1 ? 1 : pen_.Width;
  if (width == 1) {
    qpen.setWidth(0);  // cosmetic 1-pixel line; with a flat cap the end pixel is left out
    qpen.setCapStyle(Qt::FlatCap);
  } else {
    qpen.setWidth(width);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
  }
  qpen.setStyle(pen_.Style == PenStyle::DashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
  painter_.setPen(qpen);
}

// Draws the line from the current position into the buffer and returns true, or returns false when
// the painter has to do it: without a buffer, or with a pen wider than one pixel.
bool QtCanvas::DrawDirect(int32_t x, int32_t y) {
  if (rows_.Bits == nullptr || pen_.Width > 1) return false;
  const uint32_t c = pen_.Color;
  // The pen's colour has red in its lowest byte, the image has blue there, so the two are swapped
  // and alpha is made opaque: 0x00FF8040 becomes 0xFF4080FF.
  const uint32_t argb = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  // Taken in 64 bits, since the difference of two far-apart 32-bit coordinates can overflow.
  const int64_t dx = static_cast<int64_t>(x) - x_;
  const int64_t dy = static_cast<int64_t>(y) - y_;
  const bool unitStep = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
  // Both ends must lie inside the image, because the write below has no further bounds check.
  // Dashed lines are left to DrawThinLine even for a single step.
  if (unitStep && pen_.Style == PenStyle::Solid && x_ >= 0 && y_ >= 0 && x >= 0 && y >= 0 && x_ < rows_.Width &&
      x < rows_.Width && y_ < rows_.Height && y < rows_.Height) {
    // Most steps of a field line: a line between neighbouring pixels is that one pixel, its
    // start when it runs right or straight down, otherwise its end.
    const bool end = dx < 0 || (dx == 0 && dy < 0);
    const int32_t px = end ? x : x_;
    const int32_t py = end ? y : y_;
    // Rows are BytesPerLine apart, so the row is found in bytes before the cast and px then counts
    // whole pixels.
    reinterpret_cast<uint32_t*>(rows_.Bits + py * rows_.BytesPerLine)[px] = argb;
    return true;
  }
  DrawThinLine(rows_, x_, y_, x, y, argb, pen_.Style == PenStyle::DashDotDot);
  return true;
}

void QtCanvas::LineTo(int32_t x, int32_t y) {
  // A line whose ends are the same pixel draws nothing: its end point is excluded.
  if ((x != x_ || y != y_) && !DrawDirect(x, y)) {
    ApplyPen();
    painter_.drawLine(QPoint(x_, y_), QPoint(x, y));
  }
  // The position moves on even when nothing was drawn, so the next line starts from here.
  MoveTo(x, y);
}

// Right and bottom are excluded; an empty or inverted rectangle draws nothing.
void QtCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int64_t w = static_cast<int64_t>(right) - left;
  const int64_t h = static_cast<int64_t>(bottom) - top;
  if (w <= 0 || h <= 0) return;
  painter_.fillRect(QRect(left, top, static_cast<int>(w), static_cast<int>(h)), ToQColor(brush_.Color));
  if (w < 2 || h < 2 || !OutlineShows(pen_, brush_)) return;
  ApplyPen();
  painter_.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than the QRect's size each way, so the size is
  // reduced by one: from 10 to 20 the outline runs over pixels 10 to 19.
  painter_.drawRect(QRect(left, top, static_cast<int>(w), static_cast<int>(h)).adjusted(0, 0, -1, -1));
}

void QtCanvas::DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) {
  const int qtFlags = PictureTextFlags(flags);
  const int64_t w = static_cast<int64_t>(rect.Right) - rect.Left;
  const int64_t h = static_cast<int64_t>(rect.Bottom) - rect.Top;
  // The bound of 16777216 also makes the narrowing to int below lossless.
  if (w <= 0 || h <= 0 || w > (1 << 24) || h > (1 << 24)) return;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QRect box(rect.Left, rect.Top, static_cast<int>(w), static_cast<int>(h));
  painter_.save();
  painter_.setClipRect(box);
  QFontMetrics metrics(painter_.font());
  const QRect bounds = metrics.boundingRect(box, qtFlags, s);
  // Only the text's own bounds get the background colour, cut to the box by the clip, not the
  // whole box.
  painter_.fillRect(bounds, ToQColor(backColour_));
  painter_.setPen(ToQColor(textColour_));
  painter_.drawText(box, qtFlags, s);
  painter_.restore();
  applied_ = NoPenApplied;  // restore() reset the painter's pen
}

// Measures with the painter's font, which carries the constructor's textScale, whereas
// MeasurePictureText is fixed at scale 1.
TextExtent QtCanvas::GetTextExtent(std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics metrics(painter_.font());
  return TextExtent{metrics.horizontalAdvance(s), metrics.height()};
}

QImage ToQImage(const RasterImage& image) {
  // The 1 × 1 target is a placeholder, as only the image is in question here; a rejected image
  // gives a null QImage.
  if (!ImageDrawable(PixelRect{0, 0, 1, 1}, image)) return {};
  QImage q(image.Width, image.Height, QImage::Format_RGB32);
  BlitImage(PixelRows{q.bits(), q.bytesPerLine(), q.width(), q.height()}, PixelOrder::Argb32,
            PixelRect{0, 0, image.Width, image.Height}, image);
  return q;
}

void QtCanvas::DrawImage(const PixelRect& rect, const RasterImage& image) {
  if (!ImageDrawable(rect, image)) return;
  if (rows_.Bits != nullptr) {
    BlitImage(rows_, PixelOrder::Argb32, rect, image);
    return;
  }
  // Stretched here by the canvas's own rule, then drawn one to one, as far as it can show.
  const int64_t left = std::max<int64_t>(rect.Left, -1), top = std::max<int64_t>(rect.Top, -1);
  const int64_t right = std::min<int64_t>(rect.Right, 1 << 15), bottom = std::min<int64_t>(rect.Bottom, 1 << 15);
  if (right <= left || bottom <= top) return;
  QImage stretched(static_cast<int>(right - left), static_cast<int>(bottom - top), QImage::Format_RGB32);
  // The target keeps its full size and is only moved, so the stretch is not altered by the cut:
  // -500 to 300 becomes -499 to 301, of which the temporary image holds 0 to 300.
  const PixelRect shifted{static_cast<int32_t>(rect.Left - left), static_cast<int32_t>(rect.Top - top),
                          static_cast<int32_t>(rect.Right - left), static_cast<int32_t>(rect.Bottom - top)};
  BlitImage(PixelRows{stretched.bits(), stretched.bytesPerLine(), stretched.width(), stretched.height()},
            PixelOrder::Argb32, shifted, image);
  painter_.drawImage(QPoint(static_cast<int>(left), static_cast<int>(top)), stretched);
}

}  // namespace kalvor
