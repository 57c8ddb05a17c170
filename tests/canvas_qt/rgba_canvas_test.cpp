// The core's RGBA canvas against the Qt canvas, pixel for pixel: single lines of every kind
// and whole pictures with their text boxes masked out.
#include "picture/rgba_canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <random>

#include "canvas_qt/qt_canvas.h"
#include "model/derivation.h"
#include "picture/picture_pass.h"

namespace kalvor {
namespace {

// Replays the same drawing calls on a QtCanvas and an RgbaCanvas and compares the results pixel by
// pixel. CompareDrawings runs its callback twice, once for each canvas, so the callback has to
// make identical calls both times. The tests feed it random lines and rectangles, then whole
// pictures, for which TextBoxes first paints a separate RGBA canvas to learn which areas to mask.
// Each test begins with EnsureApplication, which creates the Qt application once and keeps it for
// the process; its arguments are static because Qt refers to them for as long as the application
// lives.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_canvas_qt";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

// Draws the same calls on both canvases; gives the first differing pixel as text, or "".
std::string CompareDrawings(int32_t width, int32_t height, const std::function<void(Canvas&)>& draw,
                            const std::vector<PixelRect>& masks = {}) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image's pixels are read.
    QPainter painter(&image);
    QtCanvas canvas(painter);
    draw(canvas);
  }
  // Both canvases measure text alike, so the text boxes fall on the same pixels.
  RgbaCanvas rgba(width, height, MeasurePictureText);
  draw(rgba);
  auto masked = [&](int x, int y) {
    // Right and Bottom are exclusive: a box from 10 to 20 masks columns 10 to 19.
    for (const PixelRect& r : masks)
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    return false;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (masked(x, y)) continue;
      // Format_RGB32 and qRgb both set the top byte to 0xFF; masking it off leaves plain 0xRRGGBB,
      // printed in decimal on a mismatch.
      const QRgb q = image.pixel(x, y) & 0xFFFFFF;
      // Four bytes a pixel, rows from the top: in a 48 pixel wide image, (2, 1) starts at byte (48
      // + 2) * 4 = 200.
      const uint8_t* p = &rgba.Pixels()[(static_cast<size_t>(y) * width + x) * 4];
      const QRgb r = qRgb(p[0], p[1], p[2]) & 0xFFFFFF;
      if (q != r || p[3] != 255)
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): Qt " + std::to_string(q) + ", RGBA " +
               std::to_string(r);
    }
  }
  return "";
}

struct LineKind {
  const char* name;
  Pen pen;
  bool axisAligned;
};

TEST(RgbaCanvas, SingleLinesMatchTheQtCanvas) {
  EnsureApplication();
  const LineKind kinds[] = {
      {"solid", Pen{PenStyle::Solid, 1, 0x00FF0000}, false},
      {"dash-dot-dot", Pen{PenStyle::DashDotDot, 1, 0x0000FF00}, false},
      {"wide walls", Pen{PenStyle::Solid, 3, 0x00000000}, true},
  };
  std::mt19937 random(4711);
  for (const LineKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    for (int i = 0; i < 3000; ++i) {
      // Mostly inside a 48×40 image, some beyond its edges, many short ones.
      std::uniform_int_distribution<int32_t> coordinate(-20, 60);
      std::uniform_int_distribution<int32_t> shortStep(-3, 3);
      const int32_t x0 = coordinate(random), y0 = coordinate(random);
      // Every third line ends at most 3 pixels from its start in each direction, and may have no
      // length at all.
      int32_t x1 = i % 3 == 0 ? x0 + shortStep(random) : coordinate(random);
      int32_t y1 = i % 3 == 0 ? y0 + shortStep(random) : coordinate(random);
      // Even i makes the line horizontal, odd i vertical. The random numbers are drawn before
      // this, so each kind uses up the same amount of them.
      if (kind.axisAligned) (i % 2 == 0 ? y1 : x1) = i % 2 == 0 ? y0 : x0;
      const std::string difference = CompareDrawings(48, 40, [&](Canvas& c) {
        c.SelectPen(kind.pen);
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
      });
      // Fresh canvases for each line pin a difference on that line alone; the first one ends the
      // whole test, later kinds included.
      ASSERT_EQ(difference, "") << "line " << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
  }
}

TEST(RgbaCanvas, LongLinesAndRectanglesMatchTheQtCanvas) {
  EnsureApplication();
  std::mt19937 random(99);
  std::uniform_int_distribution<int32_t> coordinate(-50, 450);
  for (int i = 0; i < 150; ++i) {
    const int32_t x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
    const PenStyle style = i % 2 == 0 ? PenStyle::Solid : PenStyle::DashDotDot;
    const std::string difference = CompareDrawings(400, 300, [&](Canvas& c) {
      // Rectangles as the picture fills its background: outline and inside in one colour.
      c.SelectPen(Pen{PenStyle::Solid, 1, 0x00654321});
      c.SelectBrush(Brush{0x00654321});
      // Halving gives corners from -25 to 225 in either order, so the full-length line drawn
      // afterwards can cross both the rectangle and bare white.
      c.Rectangle(x0 / 2, y0 / 2, x1 / 2, y1 / 2);
      c.SelectPen(Pen{style, 1, 0x00123456});
      c.MoveTo(x0, y0);
      c.LineTo(x1, y1);
    });
    ASSERT_EQ(difference, "") << "line " << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

// Text boxes of a pass, for masking: the Qt canvas fills behind its glyphs.
std::vector<PixelRect> TextBoxes(const SimulationState& state, int32_t width, int32_t height) {
  // The pass writes its layout into the state it is given, so it gets a copy.
  SimulationState copy = state;
  RgbaCanvas canvas(width, height, MeasurePictureText);
  PaintPicture(canvas, copy, PixelRect{0, 0, width, height});
  std::vector<PixelRect> boxes;
  for (const RgbaCanvas::TextItem& t : canvas.Texts()) boxes.push_back(t.Rect);
  return boxes;
}

TEST(RgbaCanvas, WholePicturesMatchTheQtCanvasOutsideTheTexts) {
  EnsureApplication();
  struct Picture {
    const char* name;
    int32_t waveType, m, n;
    int32_t width, height;
  };
  const Picture pictures[] = {
      {"default TE(1,1)", 0, 1, 1, 800, 600},
      {"TM(2,1)", 1, 2, 1, 800, 600},
      {"TE(1,0)", 0, 1, 0, 640, 400},
      {"TM(2,1) narrow", 1, 2, 1, 390, 700},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    SimulationState state = MakeDefaultState();
    state.Guide.Type = 1;
    state.Guide.WaveType = p.waveType;
    state.Guide.m = p.m;
    state.Guide.n = p.n;
    ASSERT_TRUE(AcceptGuideData(state).Ok);
    const std::vector<PixelRect> masks = TextBoxes(state, p.width, p.height);
    // Without boxes the glyphs themselves would be compared.
    ASSERT_FALSE(masks.empty());
    const std::string difference = CompareDrawings(
        p.width, p.height,
        [&](Canvas& c) {
          // This runs once per canvas; a new copy lets both passes start from the same state.
          SimulationState copy = state;
          PaintPicture(c, copy, PixelRect{0, 0, p.width, p.height});
        },
        masks);
    EXPECT_EQ(difference, "");
  }
}

}  // namespace
}  // namespace kalvor
