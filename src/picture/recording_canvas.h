// A Canvas that writes every drawing call as one line of the display list, the exact,
// font-free text form of a picture that tests compare.
#pragma once

#include <functional>
#include <string>

#include "picture/canvas.h"

namespace kalvor {

class RecordingCanvas : public Canvas {
 public:
  // Starts the list with "size W H". Without a measure, text is 8 pixels a character wide
  // and 16 high, so that the list does not depend on any font.
  RecordingCanvas(int32_t width, int32_t height, TextMeasure measure = {});

  void LineTo(int32_t x, int32_t y) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void DrawText(std::string_view text, const PixelRect& rect, uint32_t flags) override;
  // "image L T R B W H DIGEST": the target rectangle, the image's size and its ImageDigest.
  void DrawImage(const PixelRect& rect, const RasterImage& image) override;

  // The list drawn so far, or, once streaming, the part not yet handed on.
  const std::string& Text() const { return text_; }

  // Hands the list on in blocks of about 64 KiB as it is drawn, so that memory stays bounded
  // whatever the picture; Finish hands on the rest. The bytes are the same as Text() would
  // hold.
  using Output = std::function<void(std::string_view)>;
  void StreamTo(Output output);
  void Finish();

 private:
  void AppendInt(int64_t v);
  // A word and four numbers: "line x0 y0 x1 y1", "rect l t r b", "text l t r b".
  void AppendItem(const char* word, int64_t a, int64_t b, int64_t c, int64_t d);
  void AppendColour(uint32_t colour);
  void AppendPen();
  void HandOn();

  std::string text_;
  Output output_;
};

}  // namespace kalvor
