// The picture as vector graphics on a QPainter of any device: PDF files, printers, print
// previews. The same paths, rectangles and texts as the SVG, drawn through QPainter.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>

#include "model/simulation_state.h"
#include "picture/picture_texts.h"
#include "picture/vector_canvas.h"

namespace kalvor {

// Paths are stroked through the pixel centres with a 1-pixel pen that scales with the
// painter's transform; texts in the picture's font, opaque on their background colour.
class PainterVectorCanvas : public VectorCanvas {
 public:
  // The painter must stay active for the canvas's lifetime; the canvas moves its origin by
  // half a pixel (PaintVectorPicture saves and restores the painter around it).
  explicit PainterVectorCanvas(QPainter& painter);

  // Draws what is still gathered; call after FlushPath once the pass has ended.
  void Finish();

 protected:
  void EmitPath(const Pen& pen, const std::vector<PathPoint>& points) override;
  void EmitRectangle(const PixelRect& rect) override;
  void EmitText(std::string_view text, const PixelRect& box, uint32_t flags) override;
  void EmitImage(const PixelRect& rect, const RasterImage& image) override;

 private:
  void DrawGathered();

  QPainter& painter_;
  Pen painterPen_;
  bool penSet_ = false;
  // Paths of one pen drawn one after the other are stroked as one path of many pieces: the
  // same pixels in the same order, at a fraction of the painter's cost per path.
  QPainterPath gathered_;
  Pen gatheredPen_;
  int gatheredPoints_ = 0;
};

// Runs the picture pass for a client area of width × height on painter, whose coordinates
// are taken as the picture's pixels. Draws on a copy of state, without pauses.
void PaintVectorPicture(QPainter& painter, const SimulationState& state, int32_t width, int32_t height,
                        const PictureTexts& texts = {});

// The picture as a one-page PDF whose page is the picture, a point to the pixel. Empty
// when the size is not at least 1 × 1.
QByteArray PicturePdf(const SimulationState& state, int32_t width, int32_t height, const PictureTexts& texts = {});

// The same PDF written to device as it is made; false when the size is not at least 1 × 1
// or the device refused the bytes.
bool WritePicturePdf(QIODevice& device, const SimulationState& state, int32_t width, int32_t height,
                     const PictureTexts& texts = {});

}  // namespace kalvor
