#include "canvas_qt/pdf_canvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPdfWriter>

#include "canvas_qt/picture_export.h"
#include "canvas_qt/qt_canvas.h"
#include "picture/picture_pass.h"

namespace kalvor {

namespace {

QPen VectorPen(const Pen& pen) {
  const int width = pen.Width < 1 ? 1 : pen.Width;
  QPen qpen(ToQColor(pen.Color));
  qpen.setCosmetic(false);
  qpen.setWidthF(width);
  // 1-pixel lines end square, covering their end pixels whole as the screen's pixels are (dashed
  // ones flat, so that the dashes keep their length); wider ones round as on screen.
  const bool dashed = pen.Style == PenStyle::DashDotDot;
  qpen.setCapStyle(width == 1 ? (dashed ? Qt::FlatCap : Qt::SquareCap) : Qt::RoundCap);
  qpen.setJoinStyle(Qt::RoundJoin);
  qpen.setStyle(pen.Style == PenStyle::DashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
  return qpen;
}

}  // namespace

PainterVectorCanvas::PainterVectorCanvas(QPainter& painter) : VectorCanvas(MeasurePictureText), painter_(painter) {
  painter_.setFont(PictureFont());
  painter_.setBrush(Qt::NoBrush);
  // The origin at the first pixel's centre, where the screen draws its lines.
  painter_.translate(0.5, 0.5);
}

void PainterVectorCanvas::EmitPath(const Pen& pen, const std::vector<PathPoint>& points) {
  // A piece gathered under another pen, or too many, is drawn first, so the order holds.
  constexpr int MaxGathered = 4096;
  if (gatheredPoints_ > 0 && (!(pen == gatheredPen_) || gatheredPoints_ >= MaxGathered)) DrawGathered();
  gatheredPen_ = pen;
  // In the canvas's coordinates pixel centres are whole numbers.
  gathered_.moveTo(static_cast<double>(points[0].X), static_cast<double>(points[0].Y));
  for (size_t i = 1; i < points.size(); ++i)
    gathered_.lineTo(static_cast<double>(points[i].X), static_cast<double>(points[i].Y));
  gatheredPoints_ += static_cast<int>(points.size());
}

void PainterVectorCanvas::DrawGathered() {
  if (gatheredPoints_ == 0) return;
  // The painter keeps the pen from one path to the next, so a PDF states it only on change.
  if (!penSet_ || !(gatheredPen_ == painterPen_)) {
    painter_.setPen(VectorPen(gatheredPen_));
    painterPen_ = gatheredPen_;
    penSet_ = true;
  }
  painter_.drawPath(gathered_);
  gathered_.clear();
  gatheredPoints_ = 0;
}

void PainterVectorCanvas::Finish() {
  FlushPath();
  DrawGathered();
}

void PainterVectorCanvas::EmitRectangle(const PixelRect& rect) {
  DrawGathered();
  const double w = static_cast<double>(rect.Right) - rect.Left;
  const double h = static_cast<double>(rect.Bottom) - rect.Top;
  painter_.fillRect(QRectF(rect.Left - 0.5, rect.Top - 0.5, w, h), ToQColor(brush_.Color));
  if (w >= 2 && h >= 2 && OutlineShows(pen_, brush_)) {
    painter_.setPen(VectorPen(pen_));
    painterPen_ = pen_;
    penSet_ = true;
    painter_.drawRect(QRectF(rect.Left, rect.Top, w - 1, h - 1));
  }
}

void PainterVectorCanvas::EmitText(std::string_view text, const PixelRect& box, uint32_t flags) {
  DrawGathered();
  const int64_t w = static_cast<int64_t>(box.Right) - box.Left;
  const int64_t h = static_cast<int64_t>(box.Bottom) - box.Top;
  if (w <= 0 || h <= 0 || w > (1 << 24) || h > (1 << 24)) return;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QRect qbox(box.Left, box.Top, static_cast<int>(w), static_cast<int>(h));
  const int qtFlags = PictureTextFlags(flags);
  painter_.save();
  painter_.translate(-0.5, -0.5);
  painter_.setClipRect(qbox, Qt::IntersectClip);
  painter_.fillRect(QFontMetrics(PictureFont()).boundingRect(qbox, qtFlags, s), ToQColor(backColour_));
  painter_.setPen(ToQColor(textColour_));
  painter_.drawText(qbox, qtFlags, s);
  painter_.restore();
  penSet_ = false;
}

void PainterVectorCanvas::EmitImage(const PixelRect& rect, const RasterImage& image) {
  const QImage q = ToQImage(image);
  painter_.save();
  painter_.translate(-0.5, -0.5);  // the canvas's origin lies on pixel centres; images cover whole pixels
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.drawImage(QRectF(rect.Left, rect.Top, static_cast<double>(static_cast<int64_t>(rect.Right) - rect.Left),
                            static_cast<double>(static_cast<int64_t>(rect.Bottom) - rect.Top)),
                     q);
  painter_.restore();
  penSet_ = false;
}

void PaintVectorPicture(QPainter& painter, const SimulationState& state, int32_t width, int32_t height,
                        const PictureTexts& texts) {
  SimulationState copy = state;
  copy.Display.WaitingPeriod = 0.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  PainterVectorCanvas canvas(painter);
  canvas.LeaveOutOverdraw(width, height);
  PaintPicture(canvas, copy, PixelRect{0, 0, width, height}, texts);
  canvas.Finish();
  painter.restore();
}

QByteArray PicturePdf(const SimulationState& state, int32_t width, int32_t height, const PictureTexts& texts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!WritePicturePdf(buffer, state, width, height, texts)) return {};
  return bytes;
}

bool WritePicturePdf(QIODevice& device, const SimulationState& state, int32_t width, int32_t height,
                     const PictureTexts& texts) {
  if (width < 1 || height < 1) return false;
  {
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Kalvor"));
    writer.setTitle(QStringLiteral("Kalvor"));
    // A pixel is a point: page sizes are whole points, so only this keeps the aspect exact.
    writer.setResolution(72);
    const QPageSize page(QSize(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    PaintVectorPicture(painter, state, width, height, texts);
  }
  return device.isOpen();
}

}  // namespace kalvor
