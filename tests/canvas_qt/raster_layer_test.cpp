// The raster layer on the Qt side: the core's PNG read back by Qt's decoder, and an image drawn
// on the Qt canvas (straight into the image and through the painter), on the RGBA canvas, in
// an SVG and in a PDF, which must all show the same pixels.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <random>

#include "canvas_qt/qt_canvas.h"
#include "picture/raster_image.h"
#include "picture/rgba_canvas.h"
#include "picture/svg_canvas.h"

namespace kalvor {
namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_canvas_qt";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

uint32_t Colour(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

RasterImage Smooth(int32_t width, int32_t height) {
  RasterImage image{width, height, {}};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t r = static_cast<uint32_t>(x * 255 / std::max(1, width - 1));
      const uint32_t g = static_cast<uint32_t>(y * 255 / std::max(1, height - 1));
      image.Pixels.push_back(r | (g << 8) | ((r ^ g) << 16));
    }
  }
  return image;
}

RasterImage Noise(int32_t width, int32_t height, uint32_t seed) {
  std::mt19937 random(seed);
  RasterImage image{width, height, {}};
  for (int64_t i = 0; i < int64_t{width} * height; ++i) image.Pixels.push_back(random() & 0x00FFFFFF);
  return image;
}

// A map of a few flat bands, as the underlays draw: long runs the deflate must match.
RasterImage Bands(int32_t width, int32_t height) {
  RasterImage image{width, height, {}};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) image.Pixels.push_back(0x00F0E0D0u + static_cast<uint32_t>((x / 37 + y / 23) % 5));
  }
  return image;
}

TEST(RasterLayerTest, PngDecodesToTheSamePixels) {
  EnsureApplication();
  const struct {
    const char* name;
    RasterImage image;
  } cases[] = {{"1x1", Smooth(1, 1)},        {"3x2", Smooth(3, 2)},         {"wide row", Smooth(700, 1)},
               {"gradient", Smooth(257, 31)}, {"noise", Noise(64, 48, 7)}, {"bands", Bands(400, 300)}};
  for (const auto& c : cases) {
    const std::string png = EncodePng(c.image);
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    ASSERT_FALSE(decoded.isNull()) << c.name;
    ASSERT_EQ(decoded.width(), c.image.Width) << c.name;
    ASSERT_EQ(decoded.height(), c.image.Height) << c.name;
    for (int32_t y = 0; y < c.image.Height; ++y) {
      for (int32_t x = 0; x < c.image.Width; ++x) {
        ASSERT_EQ(Colour(decoded.pixelColor(x, y)), c.image.Pixels[static_cast<size_t>(y) * c.image.Width + x])
            << c.name << " at " << x << "," << y;
      }
    }
  }
  // Flat bands compress to a small fraction of their raw three bytes a pixel.
  EXPECT_LT(EncodePng(Bands(400, 300)).size(), 400u * 300u * 3u / 20u);
  EXPECT_TRUE(EncodePng(RasterImage{0, 0, {}}).empty());
  EXPECT_TRUE(EncodePng(RasterImage{2, 2, {1, 2, 3}}).empty());  // fewer pixels than its size
}

struct Placement {
  const char* name;
  PixelRect rect;
  RasterImage image;
};

std::vector<Placement> Placements() {
  return {{"one to one", {10, 7, 50, 37}, Smooth(40, 30)},
          {"stretched", {3, 4, 10, 9}, Noise(3, 2, 3)},
          {"shrunk", {20, 20, 27, 25}, Noise(20, 11, 5)},
          {"past the corner", {-5, 50, 13, 70}, Noise(18, 20, 9)},
          {"empty rect", {30, 30, 30, 40}, Smooth(4, 4)}};
}

// Qt canvas on the image, then on a painter that must draw it (a clip defeats the direct path),
// then the RGBA canvas: all the same pixels.
TEST(RasterLayerTest, QtAndRgbaCanvasesAgree) {
  EnsureApplication();
  constexpr int32_t W = 64, H = 64;
  for (const Placement& p : Placements()) {
    for (const bool direct : {true, false}) {
      QImage image(W, H, QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        if (!direct) painter.setClipRect(QRect(0, 0, W, H));
        QtCanvas canvas(painter);
        canvas.DrawImage(p.rect, p.image);
      }
      RgbaCanvas rgba(W, H);
      rgba.DrawImage(p.rect, p.image);
      for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
          const uint8_t* q = &rgba.Pixels()[(static_cast<size_t>(y) * W + x) * 4];
          const uint32_t expected = q[0] | (q[1] << 8) | (q[2] << 16);
          ASSERT_EQ(Colour(image.pixelColor(x, y)), expected) << p.name << (direct ? " direct" : " painter") << " at " << x << "," << y;
        }
      }
    }
  }
}

// The rule itself on a case worked by hand: 2 × 1 pixels over 5 columns give 0, 0, 0, 1, 1
// (x·2 div 5), and nothing outside the rectangle changes.
TEST(RasterLayerTest, StretchRuleByHand) {
  RgbaCanvas rgba(8, 3);
  rgba.DrawImage(PixelRect{1, 1, 6, 2}, RasterImage{2, 1, {0x000000FFu, 0x00FF0000u}});
  auto red = [&](int x, int y) { return rgba.Pixels()[(static_cast<size_t>(y) * 8 + x) * 4]; };
  auto blue = [&](int x, int y) { return rgba.Pixels()[(static_cast<size_t>(y) * 8 + x) * 4 + 2]; };
  const int expectedRed[8] = {255, 255, 255, 255, 0, 0, 255, 255};
  const int expectedBlue[8] = {255, 0, 0, 0, 255, 255, 255, 255};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(red(x, 1), expectedRed[x]) << x;
    EXPECT_EQ(blue(x, 1), expectedBlue[x]) << x;
    EXPECT_EQ(red(x, 0), 255);
    EXPECT_EQ(blue(x, 2), 255);
  }
}

// The SVG's embedded PNG, rendered by Qt's SVG renderer, lands on the same pixels.
TEST(RasterLayerTest, SvgEmbedsTheImage) {
  EnsureApplication();
  constexpr int32_t W = 80, H = 60;
  const Placement placement{"svg", {12, 9, 52, 39}, Smooth(40, 30)};
  SvgCanvas svg(W, H);
  svg.MoveTo(0, 0);
  svg.LineTo(5, 0);  // a path collected before the image must be written before it
  svg.DrawImage(placement.rect, placement.image);
  ASSERT_TRUE(svg.Finish());
  const std::string& text = svg.Text();
  ASSERT_NE(text.find("<path"), std::string::npos);
  ASSERT_LT(text.find("<path"), text.find("<image"));
  EXPECT_NE(text.find("data:image/png;base64,"), std::string::npos);

  QSvgRenderer renderer(QByteArray::fromStdString(text));
  ASSERT_TRUE(renderer.isValid());
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, W, H));
  }
  for (int32_t y = placement.rect.Top; y < placement.rect.Bottom; ++y) {
    for (int32_t x = placement.rect.Left; x < placement.rect.Right; ++x) {
      const uint32_t expected =
          placement.image.Pixels[static_cast<size_t>(y - placement.rect.Top) * 40 + (x - placement.rect.Left)];
      ASSERT_EQ(Colour(image.pixelColor(x, y)), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(Colour(image.pixelColor(60, 50)), 0x00FFFFFFu);
}

TEST(RasterLayerTest, Base64) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) EXPECT_EQ(Base64(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kalvor
