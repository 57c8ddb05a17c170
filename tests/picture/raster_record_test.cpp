// The display list's image record: its form, and a digest that tells pictures apart by every
// pixel and by their shape.
#include <gtest/gtest.h>

#include "picture/raster_image.h"
#include "picture/recording_canvas.h"
#include "picture/svg_canvas.h"

namespace kalvor {
namespace {

TEST(RasterRecordTest, ImageRecordGivesRectangleSizeAndDigest) {
  RecordingCanvas canvas(20, 10);
  // Red and blue; the digest was worked out by a separate FNV-1a over the bytes
  // 02 00 00 00 01 00 00 00 ff 00 00 00 00 00 ff 00.
  canvas.DrawImage(PixelRect{-3, 4, 17, 9}, RasterImage{2, 1, {0x000000FFu, 0x00FF0000u}});
  EXPECT_EQ(canvas.Text(), "size 20 10\nimage -3 4 17 9 2 1 7d6b5b54fc15332e\n");
}

TEST(RasterRecordTest, DigestFollowsEveryPixelAndTheShape) {
  const RasterImage base{3, 2, {1, 2, 3, 4, 5, 6}};
  const uint64_t digest = ImageDigest(base);
  for (size_t i = 0; i < base.Pixels.size(); ++i) {
    RasterImage changed = base;
    changed.Pixels[i] ^= 0x00010000u;  // one level of blue
    EXPECT_NE(ImageDigest(changed), digest) << i;
  }
  EXPECT_NE(ImageDigest(RasterImage{2, 3, base.Pixels}), digest);
  EXPECT_EQ(ImageDigest(RasterImage{3, 2, base.Pixels}), digest);
}

// The vector canvases leave out segments that change no pixel; over an image a line in the
// background colour does change pixels and must be written, while the same line beside the
// image, on the background, is left out.
TEST(RasterRecordTest, OverdrawFilterSeesTheImage) {
  SvgCanvas svg(40, 20);
  svg.LeaveOutOverdraw(40, 20);
  svg.SelectBrush(Brush{0x00FFFFFF});
  svg.SelectPen(Pen{PenStyle::Solid, 1, 0x00FFFFFF});
  svg.Rectangle(0, 0, 40, 20);
  svg.DrawImage(PixelRect{0, 0, 20, 20}, RasterImage{1, 1, {0x00808080u}});
  svg.MoveTo(2, 5);
  svg.LineTo(15, 5);  // over the image
  svg.MoveTo(25, 9);
  svg.LineTo(35, 9);  // on the white background
  ASSERT_TRUE(svg.Finish());
  const std::string& text = svg.Text();
  EXPECT_NE(text.find("M2.5 5.5"), std::string::npos) << text;
  EXPECT_EQ(text.find("M25.5 9.5"), std::string::npos) << text;
  EXPECT_EQ(svg.SegmentsLeftOut(), 1);
}

}  // namespace
}  // namespace kalvor
