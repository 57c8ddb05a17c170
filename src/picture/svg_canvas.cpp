/*
 * Writes a picture as an SVG document, element by element, into text_. The constructor opens the
 * svg element and a group with the shared stroke and font attributes, the Emit methods append to
 * that group, and Finish closes both. With an Output set, MaybeDrain passes the text on between
 * elements once it is large enough; otherwise the document stays in text_. After Finish the Emit
 * methods write nothing, and a failed sink is remembered in failed_ until Finish reports it.
 */
#include "picture/svg_canvas.h"

#include <algorithm>
#include <charconv>

#include "picture/raster_image.h"

namespace kalvor {

namespace {

// Pieces handed to a sink at a time.
constexpr size_t DrainSize = size_t{1} << 20;

// The screen's dash-dot-dot pattern in pen widths: dash 4, gap 2, dot 1, gap 2, dot 1, gap 2.
constexpr int64_t DashPattern[] = {4, 2, 1, 2, 1, 2};

// Widths of 0 and below count as one pixel, so the callers can compare with 1 and multiply dashes
// by the result.
int32_t PenWidth(const Pen& pen) {
  return pen.Width < 1 ? 1 : pen.Width;
}

// The decimal point counts too, because a digit written straight after it would join the same
// number.
bool IsDigit(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

// The base is initialised before options_, so options.Measure is read while options is still
// whole, ahead of the move.
SvgCanvas::SvgCanvas(int32_t width, int32_t height, Options options)
    : VectorCanvas(options.Measure), options_(std::move(options)) {
  if (options_.LeaveOutOverdraw) LeaveOutOverdraw(width, height);
  // With a sink the buffer is emptied soon after it reaches DrainSize; the extra 4096 bytes leave
  // room for the element that crosses the mark.
  text_.reserve(options_.Output ? DrainSize + 4096 : 1 << 16);
  text_ +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  AppendInt(width);
  text_ += "px\" height=\"";
  AppendInt(height);
  text_ += "px\" viewBox=\"0 0 ";
  AppendInt(width);
  text_ += ' ';
  AppendInt(height);
  // One-pixel lines end square: each covers its end pixels whole, as the screen's pixels are,
  // so that lines drawn over each other do not let what lies below show through their
  // smoothed half-pixel ends.
  text_ += "\" xml:space=\"preserve\">\n<g fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"square\" "
           "font-family=\"";
  // The name stands inside a quoted attribute, where a bare quote would end the value early.
  AppendEscaped(options_.FontFamily);
  text_ += "\" font-size=\"";
  AppendInt(options_.FontPixelSize);
  text_ += "px\">\n";
}

void SvgCanvas::AppendInt(int64_t v) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  text_.append(buffer, result.ptr);
}

// Leaves the element open, so that the caller can add a fill and must close it.
void SvgCanvas::AppendRect(int64_t x, int64_t y, int64_t w, int64_t h) {
  text_ += "<rect x=\"";
  AppendInt(x);
  text_ += "\" y=\"";
  AppendInt(y);
  AppendSize(w, h);
}

// Starts with the quote that closes the attribute value before it, so it must directly follow such
// a value.
void SvgCanvas::AppendSize(int64_t w, int64_t h) {
  text_ += "\" width=\"";
  AppendInt(w);
  text_ += "\" height=\"";
  AppendInt(h);
  text_ += '"';
}

// Writes v + 0.5 without floating point. Below zero the whole part moves towards zero: -3 gives
// -2.5, and -1 gives -0.5, whose sign would be lost if the 0 were written as a plain integer.
void SvgCanvas::AppendCentre(int64_t v) {
  if (v >= 0) {
    AppendInt(v);
  } else {
    text_ += '-';
    AppendInt(-(v + 1));
  }
  text_ += ".5";
}

void SvgCanvas::AppendColour(uint32_t colour) {
  static const char digits[] = "0123456789abcdef";
  // Swaps red and blue and drops the top byte: 0x00123456 becomes #563412.
  const uint32_t rgb = ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
  char buffer[7] = {'#'};
  for (int i = 0; i < 6; ++i) buffer[1 + i] = digits[(rgb >> (20 - 4 * i)) & 0xF];
  text_.append(buffer, 7);
}

void SvgCanvas::AppendStroke(const Pen& pen) {
  text_ += " stroke=\"";
  AppendColour(pen.Color);
  text_ += '"';
  const int32_t width = PenWidth(pen);
  if (width != 1) {
    // Wider pens are round at their ends on screen.
    text_ += " stroke-width=\"";
    AppendInt(width);
    text_ += "\" stroke-linecap=\"round\"";
  }
  // A wide pen already has its stroke-linecap from above, and XML allows an attribute only once
  // per element, so the butt ends are written for width 1 alone.
  if (pen.Style == PenStyle::DashDotDot) {
    // Square ends would lengthen every dash.
    if (width == 1) text_ += " stroke-linecap=\"butt\"";
    text_ += " stroke-dasharray=\"";
    for (size_t i = 0; i < std::size(DashPattern); ++i) {
      if (i > 0) text_ += ' ';
      // Width 3 gives 12 6 3 6 3 6.
      AppendInt(DashPattern[i] * width);
    }
    text_ += '"';
  }
}

void SvgCanvas::AppendEscaped(std::string_view text) {
  // UTF-8 through, with XML's special characters as entities; bytes that are no UTF-8 and
  // control characters XML cannot hold become U+FFFD.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      if (c == '&') {
        text_ += "&amp;";
      } else if (c == '<') {
        text_ += "&lt;";
      } else if (c == '>') {
        text_ += "&gt;";
      } else if (c == '"') {
        text_ += "&quot;";
      } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        text_ += "\xEF\xBF\xBD";
      } else {
        text_ += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07u;
    }
    // A byte that cannot start a sequence leaves length at 0 and fails here, as does a sequence
    // cut off by the end of the text, before any byte past it is read.
    bool valid = length > 0 && i + length <= n;
    for (size_t k = 1; valid && k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) valid = false;
      // Each following byte adds six bits: C3 A9 gives 3, then 0xE9.
      code = (code << 6) | (s[i + k] & 0x3Fu);
    }
    // Overlong forms, surrogates, beyond U+10FFFF and the two non-characters XML forbids.
    if (valid) {
      const uint32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
      if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF)
        valid = false;
    }
    if (!valid) {
      text_ += "\xEF\xBF\xBD";
      // Only one byte is skipped, so valid text right after a broken sequence survives: E2 82 41
      // gives two replacement characters and then A.
      ++i;
      continue;
    }
    text_.append(text.data() + i, length);
    i += length;
  }
}

void SvgCanvas::MaybeDrain() {
  if (!options_.Output || text_.size() < DrainSize) return;
  // After a failure the sink is not called again, but the text is still dropped, so memory does
  // not grow while drawing goes on.
  if (!failed_ && !options_.Output(text_)) failed_ = true;
  text_.clear();
}

// Needs at least one point. The points (2,3), (5,3), (9,3), (9,1) become M2.5 3.5h3 4v-2: the
// second h is left out, and the minus sign itself separates numbers.
void SvgCanvas::EmitPath(const Pen& pen, const std::vector<PathPoint>& points) {
  if (finished_) return;
  text_ += "<path";
  AppendStroke(pen);
  text_ += " d=\"M";
  AppendCentre(points[0].X);
  text_ += ' ';
  AppendCentre(points[0].Y);
  // Differs from h, v and l, so the first step writes its letter; bare numbers after M would be
  // read as absolute points.
  char command = 'M';
  // Relative steps, each command letter written once for a run of the same kind.
  auto number = [&](int64_t v) {
    if (v >= 0 && IsDigit(text_.back())) text_ += ' ';
    AppendInt(v);
  };
  for (size_t i = 1; i < points.size(); ++i) {
    const int64_t dx = points[i].X - points[i - 1].X;
    const int64_t dy = points[i].Y - points[i - 1].Y;
    // A step of no length counts as h and writes h0.
    const char next = dy == 0 ? 'h' : dx == 0 ? 'v' : 'l';
    if (next != command) {
      text_ += next;
      command = next;
    }
    if (next == 'h') {
      number(dx);
    } else if (next == 'v') {
      number(dy);
    } else {
      number(dx);
      number(dy);
    }
  }
  text_ += "\"/>\n";
  MaybeDrain();
}

void SvgCanvas::EmitRectangle(const PixelRect& rect) {
  if (finished_) return;
  // Widened first, since the difference of two 32-bit edges can overflow 32 bits.
  const int64_t w = static_cast<int64_t>(rect.Right) - rect.Left;
  const int64_t h = static_cast<int64_t>(rect.Bottom) - rect.Top;
  AppendRect(rect.Left, rect.Top, w, h);
  text_ += " fill=\"";
  AppendColour(brush_.Color);
  text_ += "\"/>\n";
  if (w >= 2 && h >= 2 && OutlineShows(pen_, brush_)) {
    // Through the centres of the outermost pixels.
    text_ += "<rect x=\"";
    AppendCentre(rect.Left);
    text_ += "\" y=\"";
    AppendCentre(rect.Top);
    // One less than the fill: for edges 10 and 20 the outline runs from 10.5 to 19.5, and a
    // one-pixel stroke then covers exactly 10 to 20.
    AppendSize(w - 1, h - 1);
    AppendStroke(pen_);
    text_ += "/>\n";
  }
  MaybeDrain();
}

// Sets the text as a single line, measured after its line breaks became spaces. Centring wins over
// right or bottom alignment when both flags are set. Text wider than the box gets a negative
// offset and hangs over on both sides: width 16 in a box from 0 to 10 starts at -3.
SvgTextPlacement SvgCanvas::DefaultLayout(std::string_view text, const PixelRect& box, uint32_t flags) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  const TextExtent extent = GetTextExtent(line);
  const int64_t w = static_cast<int64_t>(box.Right) - box.Left;
  const int64_t h = static_cast<int64_t>(box.Bottom) - box.Top;
  int64_t left = box.Left;
  if (flags & TextCenter) {
    left += (w - extent.Width) / 2;
  } else if (flags & TextRight) {
    left = box.Right - static_cast<int64_t>(extent.Width);
  }
  int64_t top = box.Top;
  if (flags & TextVCenter) {
    top += (h - extent.Height) / 2;
  } else if (flags & TextBottom) {
    top = box.Bottom - static_cast<int64_t>(extent.Height);
  }
  auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  SvgTextPlacement placement;
  placement.Bounds = PixelRect{clamp(left), clamp(top), clamp(left + extent.Width), clamp(top + extent.Height)};
  // The baseline is taken a quarter of the height above the bottom: 12 pixels below the top for a
  // height of 16.
  placement.Lines.push_back(SvgTextLine{clamp(left), clamp(top + extent.Height - extent.Height / 4), std::move(line)});
  return placement;
}

void SvgCanvas::EmitText(std::string_view text, const PixelRect& box, uint32_t flags) {
  if (finished_) return;
  const int64_t w = static_cast<int64_t>(box.Right) - box.Left;
  const int64_t h = static_cast<int64_t>(box.Bottom) - box.Top;
  // The screen draws nothing into an empty or absurd box.
  if (w <= 0 || h <= 0 || w > (1 << 24) || h > (1 << 24)) return;
  const SvgTextPlacement placement =
      options_.Layout ? options_.Layout(text, box, flags) : DefaultLayout(text, box, flags);

  // The background as far as the box lets it show.
  const PixelRect& b = placement.Bounds;
  const PixelRect fill{std::max(b.Left, box.Left), std::max(b.Top, box.Top), std::min(b.Right, box.Right),
                       std::min(b.Bottom, box.Bottom)};
  if (fill.Right > fill.Left && fill.Bottom > fill.Top) {
    AppendRect(fill.Left, fill.Top, static_cast<int64_t>(fill.Right) - fill.Left,
               static_cast<int64_t>(fill.Bottom) - fill.Top);
    text_ += " fill=\"";
    AppendColour(backColour_);
    text_ += "\"/>\n";
  }

  // Text reaching out of its box is cut at the box, as on screen.
  const bool clipped = !(fill == b);
  if (clipped) {
    // Counted up before use, so the ids c1, c2 and so on are unique in the document and each group
    // refers to its own path.
    ++clipCount_;
    text_ += "<clipPath id=\"c";
    AppendInt(clipCount_);
    text_ += "\">";
    AppendRect(box.Left, box.Top, w, h);
    text_ += "/></clipPath>\n<g clip-path=\"url(#c";
    AppendInt(clipCount_);
    text_ += ")\">\n";
  }
  for (const SvgTextLine& line : placement.Lines) {
    if (line.Text.empty()) continue;
    text_ += "<text x=\"";
    AppendInt(line.X);
    text_ += "\" y=\"";
    AppendInt(line.Baseline);
    text_ += "\" fill=\"";
    AppendColour(textColour_);
    text_ += "\">";
    AppendEscaped(line.Text);
    text_ += "</text>\n";
  }
  if (clipped) text_ += "</g>\n";
  MaybeDrain();
}

// The image is embedded in the document and stretched to the rectangle, with hard pixel edges and
// without keeping its proportions.
void SvgCanvas::EmitImage(const PixelRect& rect, const RasterImage& image) {
  if (finished_) return;
  text_ += "<image x=\"";
  AppendInt(rect.Left);
  text_ += "\" y=\"";
  AppendInt(rect.Top);
  AppendSize(static_cast<int64_t>(rect.Right) - rect.Left, static_cast<int64_t>(rect.Bottom) - rect.Top);
  // xlink:href, declared here, is what SVG 1.1 readers know; browsers take it too.
  text_ +=
      " preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"data:image/png;base64,";
  // Base64 uses no character that is special in XML, so it needs no escaping.
  text_ += Base64(EncodePng(image));
  text_ += "\"/>\n";
  MaybeDrain();
}

bool SvgCanvas::Finish() {
  if (finished_) return !failed_;
  // Must come before finished_ is set, because EmitPath drops every path after that.
  FlushPath();
  finished_ = true;
  text_ += "</g>\n</svg>\n";
  if (options_.Output) {
    // Hands on the rest whatever its size. A repeated Finish returns above and does not send the
    // closing tags twice.
    if (!failed_ && !options_.Output(text_)) failed_ = true;
    text_.clear();
  }
  return !failed_;
}

}  // namespace kalvor
