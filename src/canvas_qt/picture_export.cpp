/*
 * Renders a simulation state into an in-memory image or into PNG, SVG, gzip-compressed SVG or PDF
 * bytes. The picture is painted from a copy of the state whose WaitingPeriod is zero, so the
 * caller's state stays as it was. WritePictureFile chooses the canvas for the format and hands the
 * bytes to a callback, which can stop the writing by returning false; PictureFileBytes is the same
 * route with a callback that collects them. For compressed SVG a GzipStream sits between canvas
 * and callback, and its Finish must follow the last Add.
 */
#include "canvas_qt/picture_export.h"

#include <zlib.h>

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "canvas_qt/pdf_canvas.h"
#include "canvas_qt/qt_canvas.h"
#include "picture/picture_pass.h"

namespace kalvor {

// Lets Qt compute the bounds of the whole text, then works out each line's start and baseline
// itself, because an SVG viewer would not break or align lines as QPainter does.
SvgTextPlacement LayoutPictureText(std::string_view text, const PixelRect& box, uint32_t flags) {
  const QFontMetrics metrics(PictureFont());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const int64_t w = static_cast<int64_t>(box.Right) - box.Left;
  const int64_t h = static_cast<int64_t>(box.Bottom) - box.Top;
  const QRect qbox(box.Left, box.Top, static_cast<int>(w), static_cast<int>(h));
  const int qtFlags = PictureTextFlags(flags);
  const QRect bounds = metrics.boundingRect(qbox, qtFlags, s);

  SvgTextPlacement placement;
  // Right and bottom are computed as start plus size, since QRect::right() and bottom() name the
  // last pixel inside: left 10 and width 40 give 50 here, not 49.
  placement.Bounds =
      PixelRect{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  QStringList lines;
  if (flags & TextSingleLine) {
    // Qt::TextSingleLine measures a line break as a space, so the emitted line must hold a space
    // too.
    QString one = s;
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << one;
  } else {
    lines = s.split(QLatin1Char('\n'));
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int advance = metrics.horizontalAdvance(lines[i]);
    int x = bounds.left();
    // A lone line already starts at the aligned left edge of the bounds. Among several, the bounds
    // fit the widest, so each shorter one is aligned in the box by its own advance: in a box at
    // 10, 100 wide, an advance of 40 starts at 40 when centred and at 70 when right-aligned.
    if (lines.size() > 1) {
      if (qtFlags & Qt::AlignHCenter) {
        x = qbox.left() + (qbox.width() - advance) / 2;
      } else if (qtFlags & Qt::AlignRight) {
        x = qbox.left() + qbox.width() - advance;
      } else {
        x = qbox.left();
      }
    }
    // SVG places text by its baseline, not its top: with bounds at 5, ascent 12 and line spacing
    // 14, the first two baselines are 17 and 31.
    const int baseline = bounds.top() + metrics.ascent() + static_cast<int>(i) * metrics.lineSpacing();
    placement.Lines.push_back(SvgTextLine{x, baseline, lines[i].toStdString()});
  }
  return placement;
}

SvgCanvas::Options PictureSvgOptions() {
  SvgCanvas::Options options;
  options.Measure = MeasurePictureText;
  options.Layout = LayoutPictureText;
  const QFont font = PictureFont();
  options.FontFamily = font.family().toStdString();
  options.FontPixelSize = font.pixelSize();
  return options;
}

std::string PictureSvg(const SimulationState& state, int32_t width, int32_t height, const PictureTexts& texts) {
  SimulationState copy = state;
  copy.Display.WaitingPeriod = 0.0;
  SvgCanvas canvas(width, height, PictureSvgOptions());
  PaintPicture(canvas, copy, PixelRect{0, 0, width, height}, texts);
  // Finish has to come before Text, so that the document is complete when it is read.
  canvas.Finish();
  return canvas.Text();
}

QImage PictureImage(const SimulationState& state, int32_t width, int32_t height, const PictureTexts& texts) {
  if (width < 1 || height < 1) return QImage();
  SimulationState copy = state;
  copy.Display.WaitingPeriod = 0.0;
  // Not cleared: the pass fills the whole image with the background first.
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  {
    // The inner block ends the painter before the image is returned; the canvas may also hold a
    // raw pointer into the image's pixels, so it must not outlive this block.
    QPainter painter(&image);
    QtCanvas canvas(painter);
    PaintPicture(canvas, copy, PixelRect{0, 0, width, height}, texts);
  }
  return image;
}

// Defined here so that the header needs no zlib types. It lives on the heap at a fixed address,
// which zlib needs because its internal state points back to the z_stream.
struct GzipStream::State {
  z_stream Stream{};
  std::string Buffer;
};

GzipStream::GzipStream(ByteOutput out) : out_(std::move(out)), state_(new State) {
  // 15 bits of window, +16 for the gzip wrapper instead of zlib's.
  ok_ = deflateInit2(&state_->Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  state_->Buffer.resize(size_t{1} << 18);
}

// Frees zlib's memory whether or not Finish ran; compressed data still held inside zlib is
// dropped.
GzipStream::~GzipStream() {
  deflateEnd(&state_->Stream);
  delete state_;
}

// Feeds data to deflate and passes on each buffer of output until the input is used up or, with
// finish, the stream has ended. The first failure clears ok_, so later calls return false at once.
bool GzipStream::Run(std::string_view data, bool finish) {
  if (!ok_) return false;
  z_stream& stream = state_->Stream;
  size_t left = data.size();
  const char* next = data.data();
  for (;;) {
    // zlib counts in 32 bits; larger inputs go in pieces.
    if (stream.avail_in == 0 && left > 0) {
      const size_t piece = std::min<size_t>(left, size_t{1} << 30);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
      stream.avail_in = static_cast<uInt>(piece);
      next += piece;
      left -= piece;
    }
    // Z_FINISH may be given only once the last piece has been handed over, and must then be
    // repeated until zlib reports the end.
    const bool last = finish && left == 0;
    stream.next_out = reinterpret_cast<Bytef*>(state_->Buffer.data());
    stream.avail_out = static_cast<uInt>(state_->Buffer.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
    // Z_BUF_ERROR only says that no progress was possible, as after an empty Add, and is not a
    // failure.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return ok_ = false;
    const size_t produced = state_->Buffer.size() - stream.avail_out;
    // The view points into the reused buffer, so out must consume or copy it before returning.
    if (produced > 0 && !out_(std::string_view(state_->Buffer.data(), produced))) return ok_ = false;
    // A completely filled buffer may mean more output is waiting, so the loop goes on: 600000
    // bytes leave as 262144, 262144 and 75712, and only the last leaves room.
    if (last ? result == Z_STREAM_END : (stream.avail_in == 0 && left == 0 && stream.avail_out != 0)) return true;
  }
}

bool GzipStream::Add(std::string_view data) {
  return Run(data, false);
}

// Writes what zlib still holds and the gzip trailer; without it the output is a truncated file.
bool GzipStream::Finish() {
  return Run({}, true);
}

std::optional<std::string> GzipBytes(std::string_view data) {
  std::string out;
  GzipStream gzip([&out](std::string_view piece) {
    out.append(piece);
    return true;
  });
  if (!gzip.Add(data) || !gzip.Finish()) return std::nullopt;
  return out;
}

std::optional<ExportFormat> ExportFormatFromFileName(const QString& fileName) {
  // Only the part after the last dot counts: "field.SVGZ" gives Svgz, while "field.svg.gz" gives
  // nothing.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return ExportFormat::Png;
  if (suffix == QLatin1String("svg")) return ExportFormat::Svg;
  if (suffix == QLatin1String("svgz")) return ExportFormat::Svgz;
  if (suffix == QLatin1String("pdf")) return ExportFormat::Pdf;
  return std::nullopt;
}

// PNG and PDF are built whole in memory and reach out in one call. The SVG forms arrive in pieces
// while drawing, so out may already have received part of a file when this returns false.
bool WritePictureFile(const SimulationState& state, int32_t width, int32_t height, ExportFormat format,
                      const ByteOutput& out, const PictureTexts& texts) {
  if (width < 1 || height < 1) return false;
  SimulationState copy = state;
  copy.Display.WaitingPeriod = 0.0;
  const PixelRect client{0, 0, width, height};
  switch (format) {
    case ExportFormat::Png: {
      const QImage image = PictureImage(copy, width, height, texts);
      if (image.isNull()) return false;
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      return image.save(&buffer, "PNG") && out(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    case ExportFormat::Svg: {
      SvgCanvas::Options options = PictureSvgOptions();
      options.Output = out;
      SvgCanvas canvas(width, height, options);
      PaintPicture(canvas, copy, client, texts);
      return canvas.Finish();
    }
    case ExportFormat::Svgz: {
      // Declared before the canvas, whose output callback refers to it, so that it is destroyed
      // after the canvas.
      GzipStream gzip(out);
      SvgCanvas::Options options = PictureSvgOptions();
      options.Output = [&gzip](std::string_view piece) { return gzip.Add(piece); };
      SvgCanvas canvas(width, height, options);
      PaintPicture(canvas, copy, client, texts);
      // The canvas finishes first because its closing text still has to pass through the
      // compressor.
      return canvas.Finish() && gzip.Finish();
    }
    case ExportFormat::Pdf: {
      const QByteArray bytes = PicturePdf(copy, width, height, texts);
      return !bytes.isEmpty() && out(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
  }
  return false;
}

std::string PictureFileBytes(const SimulationState& state, int32_t width, int32_t height, ExportFormat format,
                             const PictureTexts& texts) {
  std::string bytes;
  const bool done = WritePictureFile(
      state, width, height, format,
      [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
      },
      texts);
  // Pieces collected before a failure are discarded, so a caller never gets a partial file.
  return done ? bytes : std::string();
}

}  // namespace kalvor
