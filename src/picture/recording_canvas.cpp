#include "picture/recording_canvas.h"

#include <charconv>

namespace kalvor {

RecordingCanvas::RecordingCanvas(int32_t width, int32_t height, TextMeasure measure) : measure_(std::move(measure)) {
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
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  text_.append(buffer, result.ptr);
}

void RecordingCanvas::AppendColour(uint32_t colour) {
  static const char digits[] = "0123456789abcdef";
  char buffer[8];
  for (int i = 7; i >= 0; --i) {
    buffer[i] = digits[colour & 0xF];
    colour >>= 4;
  }
  text_.append(buffer, 8);
}

void RecordingCanvas::AppendPen() {
  text_ += pen_.Style == PenStyle::DashDotDot ? " dashdotdot " : " solid ";
  AppendInt(pen_.Width);
  text_ += ' ';
  AppendColour(pen_.Color);
}

Pen RecordingCanvas::SelectPen(const Pen& pen) {
  const Pen previous = pen_;
  pen_ = pen;
  return previous;
}

Brush RecordingCanvas::SelectBrush(const Brush& brush) {
  const Brush previous = brush_;
  brush_ = brush;
  return previous;
}

void RecordingCanvas::MoveTo(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
}

void RecordingCanvas::LineTo(int32_t x, int32_t y) {
  text_ += "line ";
  AppendInt(x_);
  text_ += ' ';
  AppendInt(y_);
  text_ += ' ';
  AppendInt(x);
  text_ += ' ';
  AppendInt(y);
  AppendPen();
  text_ += '\n';
  x_ = x;
  y_ = y;
  HandOn();
}

void RecordingCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  text_ += "rect ";
  AppendInt(left);
  text_ += ' ';
  AppendInt(top);
  text_ += ' ';
  AppendInt(right);
  text_ += ' ';
  AppendInt(bottom);
  AppendPen();
  text_ += ' ';
  AppendColour(brush_.Color);
  text_ += '\n';
  HandOn();
}

void RecordingCanvas::DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) {
  text_ += "text ";
  AppendInt(rect.Left);
  text_ += ' ';
  AppendInt(rect.Top);
  text_ += ' ';
  AppendInt(rect.Right);
  text_ += ' ';
  AppendInt(rect.Bottom);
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

TextExtent RecordingCanvas::GetTextExtent(std::string_view text) {
  if (measure_) return measure_(text);
  int32_t characters = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++characters;  // count UTF-8 code points, not bytes
  }
  return TextExtent{8 * characters, 16};
}

uint32_t RecordingCanvas::SetBkColor(uint32_t color) {
  const uint32_t previous = backColour_;
  backColour_ = color;
  return previous;
}

uint32_t RecordingCanvas::SetTextColor(uint32_t color) {
  const uint32_t previous = textColour_;
  textColour_ = color;
  return previous;
}

}  // namespace kalvor
