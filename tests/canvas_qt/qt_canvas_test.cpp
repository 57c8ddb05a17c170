#include "canvas_qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "model/derivation.h"
#include "picture/picture_pass.h"

namespace kalvor {
namespace {

// The raster rules the picture was designed for, checked pixel by pixel on an image.
class QtCanvasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_canvas_qt";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
  }

  QtCanvasTest() : image_(20, 20, QImage::Format_RGB32) { image_.fill(Qt::white); }

  QRgb At(int x, int y) const { return image_.pixel(x, y) & 0xFFFFFF; }

  static QGuiApplication* app_;
  QImage image_;
};
QGuiApplication* QtCanvasTest::app_ = nullptr;

constexpr QRgb WhiteRgb = 0xFFFFFF;

TEST_F(QtCanvasTest, LineToLeavesOutItsEndPointAndUsesTheColourOrder) {
  {
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    canvas.SelectPen(Pen{PenStyle::Solid, 1, 0x000000FF});  // red in 0x00BBGGRR
    canvas.MoveTo(2, 5);
    canvas.LineTo(8, 5);
    canvas.MoveTo(10, 10);
    canvas.LineTo(10, 10);  // same pixel: nothing
  }
  for (int x = 2; x < 8; ++x) EXPECT_EQ(At(x, 5), 0xFF0000u) << x;
  EXPECT_EQ(At(8, 5), WhiteRgb);
  EXPECT_EQ(At(1, 5), WhiteRgb);
  EXPECT_EQ(At(10, 10), WhiteRgb);
}

TEST_F(QtCanvasTest, RectangleCoversLeftToRightMinusOne) {
  {
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    canvas.SelectPen(Pen{PenStyle::Solid, 1, 0x00FF0000});  // blue outline
    canvas.SelectBrush(Brush{0x0000FF00});                  // green inside
    canvas.Rectangle(1, 1, 6, 5);
  }
  EXPECT_EQ(At(1, 1), 0x0000FFu);  // outline
  EXPECT_EQ(At(5, 4), 0x0000FFu);  // outline at right − 1, bottom − 1
  EXPECT_EQ(At(3, 2), 0x00FF00u);  // inside
  EXPECT_EQ(At(6, 2), WhiteRgb);   // column right is not covered
  EXPECT_EQ(At(3, 5), WhiteRgb);   // row bottom is not covered
}

TEST_F(QtCanvasTest, WidePensAndDashesDrawNoAntialiasedPixels) {
  {
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    canvas.SelectPen(Pen{PenStyle::Solid, 3, 0x00000000});
    canvas.MoveTo(3, 3);
    canvas.LineTo(15, 3);
    canvas.SelectPen(Pen{PenStyle::DashDotDot, 1, 0x0000FF00});
    canvas.MoveTo(0, 10);
    canvas.LineTo(19, 10);
  }
  for (int y = 2; y <= 4; ++y) EXPECT_EQ(At(8, y), 0x000000u) << y;
  int green = 0, white = 0;
  for (int x = 0; x < 19; ++x) {
    const QRgb c = At(x, 10);
    if (c == 0x00FF00u)
      ++green;
    else if (c == WhiteRgb)
      ++white;
    else
      ADD_FAILURE() << "blended pixel at " << x;
  }
  EXPECT_GT(green, 0);
  EXPECT_GT(white, 0);  // the pattern has gaps
}

TEST_F(QtCanvasTest, TextIsOpaqueOnTheBackgroundColour) {
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetBkColor(0x00FFFF00);    // cyan background
    canvas.SetTextColor(0x000000FF);  // red text
    canvas.DrawText("H-Feldlinien", PixelRect{0, 0, 200, 40}, TextRight);
    EXPECT_EQ(canvas.GetTextExtent("H-Feldlinien").Height, MeasurePictureText("H-Feldlinien").Height);
  }
  int red = 0, cyan = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      red += c == 0xFF0000u;
      cyan += c == 0x00FFFFu;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(cyan, 20);
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, WhiteRgb);  // right-aligned: the left stays clear
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

// The painter's own one-pixel pen, which the canvas's lines must match.
QPen ReferencePen(uint32_t colour, PenStyle style) {
  QPen pen(ToQColor(colour));
  pen.setWidth(0);
  pen.setCapStyle(Qt::FlatCap);
  pen.setStyle(style == PenStyle::Solid ? Qt::SolidLine : Qt::DashDotDotLine);
  return pen;
}

// Whatever shortcut the canvas takes, its pixels must be those of QPainter drawing every
// segment on its own: random short, long and far-reaching segments, all directions, solid and
// dashed, also across the edges.
TEST_F(QtCanvasTest, SegmentsMatchQPainterDrawingEachLineOnItsOwn) {
  for (const PenStyle style : {PenStyle::Solid, PenStyle::DashDotDot}) {
    QImage viaCanvas(40, 30, QImage::Format_RGB32);
    QImage viaPainter(40, 30, QImage::Format_RGB32);
    viaCanvas.fill(Qt::white);
    viaPainter.fill(Qt::white);
    uint32_t seed = 12345;
    auto next = [&seed](int32_t range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    {
      QPainter canvasPainter(&viaCanvas);
      QtCanvas canvas(canvasPainter);
      QPainter reference(&viaPainter);
      reference.setRenderHint(QPainter::Antialiasing, false);
      for (int i = 0; i < 20000; ++i) {
        const uint32_t colour = static_cast<uint32_t>(next(1 << 24));
        const int32_t x0 = next(44) - 2, y0 = next(34) - 2;
        const int32_t kind = next(8);  // mostly neighbouring pixels, as along a field line
        const int32_t reach = kind < 5 ? 1 : kind < 7 ? 12 : 200;
        const int32_t x1 = x0 + next(2 * reach + 1) - reach, y1 = y0 + next(2 * reach + 1) - reach;
        canvas.SelectPen(Pen{style, 1, colour});
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
        if (x0 == x1 && y0 == y1) continue;
        reference.setPen(ReferencePen(colour, style));
        reference.drawLine(QPoint(x0, y0), QPoint(x1, y1));
      }
    }
    int differing = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) differing += viaCanvas.pixel(x, y) != viaPainter.pixel(x, y);
    EXPECT_EQ(differing, 0) << (style == PenStyle::Solid ? "solid" : "dash-dot-dot");
  }
}

// Each line on its own against QPainter: from points inside, on the corners and outside the
// image to every end point around them, and between far-off points up to the ends of the
// coordinate range; solid and dashed.
TEST_F(QtCanvasTest, EveryLineFromAFewPointsMatchesQPainter) {
  int differing = 0;
  auto compare = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, PenStyle style) {
    QImage viaCanvas(30, 25, QImage::Format_RGB32);
    QImage viaPainter(30, 25, QImage::Format_RGB32);
    viaCanvas.fill(Qt::white);
    viaPainter.fill(Qt::white);
    {
      QPainter painter(&viaCanvas);
      QtCanvas canvas(painter);
      canvas.SelectPen(Pen{style, 1, 0x00336699});
      canvas.MoveTo(x0, y0);
      canvas.LineTo(x1, y1);
    }
    if (x1 != x0 || y1 != y0) {
      QPainter reference(&viaPainter);
      reference.setPen(ReferencePen(0x00336699, style));
      reference.drawLine(QPoint(x0, y0), QPoint(x1, y1));
    }
    if (viaCanvas != viaPainter && ++differing <= 5) ADD_FAILURE() << x0 << "," << y0 << " -> " << x1 << "," << y1;
  };
  const int32_t starts[][2] = {{15, 12}, {0, 0}, {29, 24}, {-3, 10}, {10, 27}, {28, 1}};
  const int32_t far[] = {INT32_MIN, -1000000000, -40000, -1, 0, 7, 29, 40000, 1000000000, INT32_MAX};
  for (const PenStyle style : {PenStyle::Solid, PenStyle::DashDotDot}) {
    for (const auto& start : starts)
      for (int32_t x1 = -45; x1 <= 75; ++x1)
        for (int32_t y1 = -40; y1 <= 65; ++y1) compare(start[0], start[1], x1, y1, style);
    for (const int32_t x0 : far)
      for (const int32_t y0 : far)
        for (const int32_t x1 : far)
          for (const int32_t y1 : far) compare(x0, y0, x1, y1, style);
  }
  EXPECT_EQ(differing, 0);
}

// The same canvas handed every line, as the display list is.
class EveryLineCanvas : public QtCanvas {
 public:
  using QtCanvas::QtCanvas;
  bool WantsEmptyLines() const override { return true; }
};

TEST_F(QtCanvasTest, LeavingOutEmptyLinesChangesNoPixel) {
  // High Precision makes most steps shorter than a pixel; TE and TM cover all three drawings.
  for (const int32_t waveType : {0, 1}) {
    SimulationState state = MakeDefaultState();
    state.Guide.Type = 1;
    state.Guide.WaveType = waveType;
    state.Guide.m = 2;
    state.Guide.n = 1;
    state.Display.Precision = 20;
    DeriveFromKz(state);
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
      images[i] = QImage(640, 450, QImage::Format_RGB32);
      QPainter painter(&images[i]);
      SimulationState copy = state;
      if (i == 0) {
        QtCanvas canvas(painter);
        ASSERT_FALSE(canvas.WantsEmptyLines());
        PaintPicture(canvas, copy, PixelRect{0, 0, 640, 450});
      } else {
        EveryLineCanvas canvas(painter);
        PaintPicture(canvas, copy, PixelRect{0, 0, 640, 450});
      }
    }
    EXPECT_TRUE(images[0] == images[1]) << "wave type " << waveType;
  }
}

}  // namespace
}  // namespace kalvor
