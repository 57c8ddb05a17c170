// A Canvas that writes the picture as an SVG document: the display list's geometry in the
// display list's order, lines through the pixel centres the screen draws, 1 pixel wide with
// square ends that cover the end pixels whole (dashed ones flat), 3-pixel pens round as on screen, the cut lines in
// the screen's dash-dot-dot pattern, and texts as real text. Plain text output; no Qt.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/vector_canvas.h"

namespace kalvor {

// Where one line of a text goes: its left end and its baseline. Units: pixels
struct SvgTextLine {
  int32_t X = 0;
  int32_t Baseline = 0;
  std::string Text;
};

// A text laid out in its box: Bounds is the area the text covers, filled with the text
// background colour (as far as it lies inside the box), Lines what is written.
struct SvgTextPlacement {
  PixelRect Bounds;
  std::vector<SvgTextLine> Lines;
};

class SvgCanvas : public VectorCanvas {
 public:
  using TextLayout = std::function<SvgTextPlacement(std::string_view text, const PixelRect& box, uint32_t flags)>;
  // Takes a piece of the document; false stops the writing.
  using Sink = std::function<bool(std::string_view)>;

  struct Options {
    // Text measure and layout of the font the screen uses; without them, text is 8 pixels a
    // character wide, 16 high, with the baseline 12 below its top.
    TextMeasure Measure;
    TextLayout Layout;
    std::string FontFamily = "DejaVu Sans";
    int32_t FontPixelSize = 12;
    // Without a sink the whole document stays in Text().
    Sink Output;
    // Segments that change no pixel of the picture are left out (VectorCanvas).
    bool LeaveOutOverdraw = true;
  };

  SvgCanvas(int32_t width, int32_t height, Options options);
  SvgCanvas(int32_t width, int32_t height) : SvgCanvas(width, height, Options{}) {}

  // Ends the document. False when the sink refused a piece.
  bool Finish();
  // The document (without a sink), or what has not yet gone to the sink.
  const std::string& Text() const { return text_; }

 protected:
  void EmitPath(const Pen& pen, const std::vector<PathPoint>& points) override;
  void EmitRectangle(const PixelRect& rect) override;
  void EmitText(std::string_view text, const PixelRect& box, uint32_t flags) override;
  // An <image> with the picture as an embedded PNG, drawn without smoothing.
  void EmitImage(const PixelRect& rect, const RasterImage& image) override;

 private:
  SvgTextPlacement DefaultLayout(std::string_view text, const PixelRect& box, uint32_t flags);
  void AppendInt(int64_t v);
  // `<rect x="x" y="y" width="w" height="h"`, the element left open for more attributes.
  void AppendRect(int64_t x, int64_t y, int64_t w, int64_t h);
  // ` width="w" height="h"` after an open attribute value, which it closes.
  void AppendSize(int64_t w, int64_t h);
  // v + 0.5: the centre of pixel v.
  void AppendCentre(int64_t v);
  void AppendColour(uint32_t colour);
  void AppendStroke(const Pen& pen);
  void AppendEscaped(std::string_view text);
  void MaybeDrain();

  Options options_;
  std::string text_;
  bool finished_ = false;
  bool failed_ = false;
  int64_t clipCount_ = 0;
};

}  // namespace kalvor
