// The animated GIF of the render tool read back with giflib: one looping period whose frames
// are the PNG pictures of the same phases, fixed colours exact and graded shades rounded.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <set>

#include "tools/gif_writer.h"

namespace {

int Channel(uint32_t c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

bool RunRender(const QStringList& arguments) {
  QProcess render;
  render.start(QStringLiteral(KALVOR_RENDER_PATH), arguments);
  return render.waitForFinished(120000) && render.exitStatus() == QProcess::NormalExit && render.exitCode() == 0;
}

// Greys (background, walls, legend, text), the cut lines' green and the two full field
// colours of the default picture: the colours that must come back exactly.
bool Fixed(uint32_t c) {
  const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
  return (r == g && g == b) || c == 0x00FF00 || c == 0xFF0000 || c == 0x0000FF;
}

TEST(GifRoundTrip, EachFrameIsThePictureOfItsPhase) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const int frames = 6;
  const QString gif = directory.filePath(QStringLiteral("wave.gif"));
  ASSERT_TRUE(RunRender({"--size", "500x350", "--frames", QString::number(frames), "--gif", gif}));

  int error = 0;
  GifFileType* file = DGifOpenFileName(gif.toLocal8Bit().constData(), &error);
  ASSERT_NE(file, nullptr) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(file), GIF_OK) << GifErrorString(file->Error);
  EXPECT_EQ(file->SWidth, 500);
  EXPECT_EQ(file->SHeight, 350);
  ASSERT_EQ(file->ImageCount, frames);
  ASSERT_NE(file->SColorMap, nullptr);

  // Loops for ever: the application extension NETSCAPE2.0 with loop count 0.
  bool loops = false;
  const SavedImage& first = file->SavedImages[0];
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& e = first.ExtensionBlocks[i];
    if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
        std::string(reinterpret_cast<char*>(e.Bytes), 11) == "NETSCAPE2.0") {
      const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
      loops = data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
  }
  EXPECT_TRUE(loops);

  std::set<uint32_t> pictureColours;
  std::vector<std::vector<uint32_t>> decoded(frames);
  for (int k = 0; k < frames; ++k) {
    SCOPED_TRACE(k);
    const SavedImage& image = file->SavedImages[k];
    ASSERT_EQ(image.ImageDesc.Width, 500);
    ASSERT_EQ(image.ImageDesc.Height, 350);
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(file, k, &control), GIF_OK);
    EXPECT_GT(control.DelayTime, 0);
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;

    const QString png = directory.filePath(QStringLiteral("phase.png"));
    ASSERT_TRUE(RunRender({"--size", "500x350", "--phase", QString::number(360 * k / frames), "--png", png}));
    const QImage expected = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), QSize(500, 350));
    int64_t shades = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 500; ++x) {
        const uint32_t want = expected.pixel(x, y) & 0xFFFFFFu;
        const GifColorType& c = map->Colors[image.RasterBits[y * 500 + x]];
        const uint32_t got = (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
        decoded[k].push_back(got);
        pictureColours.insert(want);
        if (Fixed(want)) {
          ASSERT_EQ(got, want) << "at " << x << "," << y;
        } else {
          ++shades;
          // At least 100 kept shades per field: half a step of 255/99 plus the blend's own
          // truncation.
          for (int shift : {16, 8, 0}) ASSERT_LE(std::abs(Channel(got, shift) - Channel(want, shift)), 4);
        }
      }
    }
    EXPECT_GT(shades, 1000);
  }
  DGifCloseFile(file, &error);
  // More colours than a palette holds, and a wave that moves from frame to frame.
  EXPECT_GT(pictureColours.size(), 256u);
  EXPECT_NE(decoded[0], decoded[frames / 2]);
  EXPECT_NE(decoded[0], decoded[1]);
}

TEST(GifPalette, FixedColoursExactAndShadesOnEvenlySpacedLevels) {
  const uint32_t white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF;
  std::map<uint32_t, uint64_t> counts;
  for (uint32_t grey = 0; grey < 50; ++grey) counts[grey * 0x010101u] = 10;
  counts[0x00FF00] = 5;
  for (int v = 0; v < 255; ++v) {
    counts[0xFF0000u | (uint32_t(v) << 8) | uint32_t(v)] = 1;                        // red to white
    counts[(uint32_t(v) << 16) | (uint32_t(std::min(v + 1, 255)) << 8) | 0xFF] = 1;  // blue, one level off
  }
  const kalvor::GifPalette palette = kalvor::GifPalette::Build(counts, white, red, blue);
  EXPECT_GE(palette.ShadeLevels(), kalvor::GifPalette::MinShadeLevels);
  ASSERT_EQ(palette.Entries().size(), 256u);
  for (const auto& [colour, count] : counts) {
    const uint32_t got = palette.Entries()[palette.Index(colour)];
    const bool fixed = Channel(colour, 16) == Channel(colour, 8) && Channel(colour, 8) == Channel(colour, 0);
    if (fixed || colour == 0x00FF00 || colour == red || colour == blue) {
      EXPECT_EQ(got, colour);
    } else {
      for (int shift : {16, 8, 0}) EXPECT_LE(std::abs(Channel(got, shift) - Channel(colour, shift)), 3) << colour;
    }
  }
  // Too many fixed colours: the most frequent keep their values, the palette still fits.
  for (uint32_t c = 0; c < 100; ++c) counts[0x101000u + c] = 100 + c;
  const kalvor::GifPalette crowded = kalvor::GifPalette::Build(counts, white, red, blue);
  EXPECT_EQ(crowded.ShadeLevels(), kalvor::GifPalette::MinShadeLevels);
  EXPECT_EQ(crowded.Entries()[crowded.Index(0x101000u + 99)], 0x101000u + 99);
}

}  // namespace
