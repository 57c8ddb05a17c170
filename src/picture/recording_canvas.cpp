/*
 * Turns drawing calls into lines of text appended to text_, using small helpers for numbers,
 * colours and pens. The drawing methods end with HandOn, so a block goes to output_ only after a
 * complete call. Without an output the list grows until it is read; with one, Finish must follow
 * the last call, or a tail shorter than a block stays behind.
 */
#include "picture/recording_canvas.h"

#include <charconv>

#include "picture/raster_image.h"

namespace kalvor {

RecordingCanvas::RecordingCanvas(int32_t width, int32_t height, TextMeasure measure) : Canvas(std::move(measure)) {
  text_.reserve(1 << 17);
  text_ += "size ";
  AppendInt(width);
  text_ += ' ';
  AppendInt(height);
  text_ += '\n';
}

namespace {
constexpr size_t StreamBlock = 1 << 16;
}

void RecordingCanvas::StreamTo(Output output) {
  output_ = std::move(output);
  HandOn();
}

void RecordingCanvas::Finish() {
  // The view points into text_, which is emptied next, so a receiver that needs the bytes later
  // must copy them.
  if (output_ && !text_.empty()) output_(text_);
  if (output_) text_.clear();
}

void RecordingCanvas::HandOn() {
  if (output_ && text_.size() >= StreamBlock) {
    output_(text_);
    text_.clear();
  }
}

void RecordingCanvas::AppendInt(int64_t v) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  text_.append(buffer, result.ptr);
}

// Fixed width with leading zeros, filled from the last digit back: 0x00FF8000 becomes 00ff8000.
void RecordingCanvas::AppendColour(uint32_t colour) {
  static const char digits[] = "0123456789abcdef";
  char buffer[8];
  for (int i = 7; i >= 0; --i) {
    buffer[i] = digits[colour & 0xF];
    colour >>= 4;
  }
  text_.append(buffer, 8);
}

void RecordingCanvas::AppendItem(const char* word, int64_t a, int64_t b, int64_t c, int64_t d) {
  text_ += word;
  for (const int64_t v : {a, b, c, d}) {
    text_ += ' ';
    AppendInt(v);
  }
}

void RecordingCanvas::AppendPen() {
  text_ += pen_.Style == PenStyle::DashDotDot ? " dashdotdot " : " solid ";
  AppendInt(pen_.Width);
  text_ += ' ';
  AppendColour(pen_.Color);
}

void RecordingCanvas::LineTo(int32_t x, int32_t y) {
  // x_ and y_ are the start of the line and must be written before MoveTo replaces them.
  AppendItem("line", x_, y_, x, y);
  AppendPen();
  text_ += '\n';
  MoveTo(x, y);
  HandOn();
}

void RecordingCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  AppendItem("rect", left, top, right, bottom);
  AppendPen();
  text_ += ' ';
  AppendColour(brush_.Color);
  text_ += '\n';
  HandOn();
}

void RecordingCanvas::DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) {
  AppendItem("text", rect.Left, rect.Top, rect.Right, rect.Bottom);
  text_ += ' ';
  static const struct {
    uint32_t flag;
    const char* name;
  } names[] = {{TextCenter, "center"},
               {TextRight, "right"},
               {TextVCenter, "vcenter"},
               {TextBottom, "bottom"},
               {TextSingleLine, "singleline"}};
  bool any = false;
  for (const auto& entry : names) {
    if ((flags & entry.flag) == 0) continue;
    if (any) text_ += '|';
    text_ += entry.name;
    any = true;
  }
  // The dash keeps the column filled when no listed flag is set.
  if (!any) text_ += '-';
  text_ += ' ';
  AppendColour(textColour_);
  text_ += ' ';
  AppendColour(backColour_);
  text_ += " \"";
  for (char c : text) {
    if (c == '"' || c == '\\') text_ += '\\';
    text_ += c;
  }
  text_ += "\"\n";
  HandOn();
}

void RecordingCanvas::DrawImage(const PixelRect& rect, const RasterImage& image) {
  AppendItem("image", rect.Left, rect.Top, rect.Right, rect.Bottom);
  text_ += ' ';
  AppendInt(image.Width);
  text_ += ' ';
  AppendInt(image.Height);
  text_ += ' ';
  const uint64_t digest = ImageDigest(image);
  // High half first, so that the two eight-digit halves read as one 16-digit number.
  AppendColour(static_cast<uint32_t>(digest >> 32));
  AppendColour(static_cast<uint32_t>(digest));
  text_ += '\n';
  HandOn();
}

}  // namespace kalvor
