// The picture taken out of the program: SVG and gzip-compressed SVG with the screen's font
// metrics, and the helpers the window and the render tool share.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/simulation_state.h"
#include "picture/picture_texts.h"
#include "picture/svg_canvas.h"

namespace kalvor {

// Texts placed by the font the screen draws them in (PictureFont).
SvgTextPlacement LayoutPictureText(std::string_view text, const PixelRect& box, uint32_t flags);

// SVG options that measure and place texts as the screen does.
SvgCanvas::Options PictureSvgOptions();

// The picture of a client area of width × height as an SVG document, drawn on a copy of
// state without pauses.
std::string PictureSvg(const SimulationState& state, int32_t width, int32_t height, const PictureTexts& texts = {});

// The picture of a client area of width × height on the image canvas, pixel for pixel the
// window's, drawn on a copy of state without pauses; a null image when it cannot be made.
QImage PictureImage(const SimulationState& state, int32_t width, int32_t height, const PictureTexts& texts = {});

// Takes a piece of a file; false stops the writing.
using ByteOutput = std::function<bool(std::string_view)>;

// Compresses what is added into the gzip format, handing the result to out piece by piece.
class GzipStream {
 public:
  explicit GzipStream(ByteOutput out);
  ~GzipStream();
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;

  // False once zlib or the output failed.
  bool Add(std::string_view data);
  bool Finish();

 private:
  bool Run(std::string_view data, bool finish);

  ByteOutput out_;
  struct State;
  State* state_;
  bool ok_ = true;
};

// data in the gzip format; nothing when zlib fails.
std::optional<std::string> GzipBytes(std::string_view data);

enum class ExportFormat { Png, Svg, Svgz, Pdf };

// The format a file name's extension names (case does not matter), if any.
std::optional<ExportFormat> ExportFormatFromFileName(const QString& fileName);

// Writes the picture in format to out, SVG as it is drawn; false when it could not be made
// or out refused a piece.
bool WritePictureFile(const SimulationState& state, int32_t width, int32_t height, ExportFormat format,
                      const ByteOutput& out, const PictureTexts& texts = {});

// The file's bytes for the picture in format; empty when it cannot be made.
std::string PictureFileBytes(const SimulationState& state, int32_t width, int32_t height, ExportFormat format,
                             const PictureTexts& texts = {});

}  // namespace kalvor
