// The RGBA canvas on its own, without Qt (its pixel identity with the Qt canvas is tested
// beside the Qt canvas): lines far beyond the buffer, empty buffers and the kept texts.
#include "picture/rgba_canvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvor {
namespace {

constexpr uint32_t Red = 0x000000FF;

bool IsRed(const RgbaCanvas& c, int32_t x, int32_t y) {
  const uint8_t* p = &c.Pixels()[(static_cast<size_t>(y) * c.Width() + x) * 4];
  return p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255;
}

int32_t RedCount(const RgbaCanvas& c) {
  int32_t n = 0;
  for (int32_t y = 0; y < c.Height(); ++y)
    for (int32_t x = 0; x < c.Width(); ++x) n += IsRed(c, x, y);
  return n;
}

TEST(RgbaCanvas, LinesFromFarBeyondTheBufferCrossItWhole) {
  constexpr int32_t Big = std::numeric_limits<int32_t>::max();
  RgbaCanvas c(20, 10);
  c.SelectPen(Pen{PenStyle::Solid, 1, Red});
  c.MoveTo(-Big, 5);
  c.LineTo(Big, 5);
  for (int32_t x = 0; x < 20; ++x) EXPECT_TRUE(IsRed(c, x, 5)) << x;
  EXPECT_EQ(RedCount(c), 20);

  RgbaCanvas wide(20, 10);
  wide.SelectPen(Pen{PenStyle::Solid, 3, Red});
  wide.MoveTo(7, -Big);
  wide.LineTo(7, Big);
  for (int32_t y = 0; y < 10; ++y) EXPECT_TRUE(IsRed(wide, 6, y) && IsRed(wide, 7, y) && IsRed(wide, 8, y)) << y;
  EXPECT_EQ(RedCount(wide), 30);

  // Wholly outside, in every direction, with every pen: nothing drawn.
  RgbaCanvas outside(20, 10);
  for (const Pen pen :
       {Pen{PenStyle::Solid, 1, Red}, Pen{PenStyle::DashDotDot, 1, Red}, Pen{PenStyle::Solid, 3, Red}}) {
    outside.SelectPen(pen);
    outside.MoveTo(-Big, -Big);
    outside.LineTo(-5, Big);
    outside.MoveTo(30, -3);
    outside.LineTo(Big, Big);
    outside.Rectangle(-Big, -Big, 0, Big);
  }
  EXPECT_EQ(RedCount(outside), 0);
}

TEST(RgbaCanvas, EmptyBufferDrawsNothingAndKeepsTexts) {
  RgbaCanvas c(0, -4);
  EXPECT_EQ(c.Width(), 0);
  EXPECT_EQ(c.Height(), 0);
  EXPECT_TRUE(c.Pixels().empty());
  c.SelectPen(Pen{PenStyle::Solid, 3, Red});
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  c.Rectangle(0, 0, 5, 5);
  c.SetTextColor(0x00112233);
  c.SetBkColor(0x00445566);
  c.DrawText("Höhe", PixelRect{1, 2, 3, 4}, TextRight | TextSingleLine);
  ASSERT_EQ(c.Texts().size(), 1u);
  const RgbaCanvas::TextItem& t = c.Texts()[0];
  EXPECT_EQ(t.Text, "Höhe");
  EXPECT_EQ(t.Rect, (PixelRect{1, 2, 3, 4}));
  EXPECT_EQ(t.Flags, TextRight | TextSingleLine);
  EXPECT_EQ(t.TextColour, 0x00112233u);
  EXPECT_EQ(t.BackColour, 0x00445566u);
  // Without a measure each code point is 8 pixels wide, as in the recording canvas.
  EXPECT_EQ(c.GetTextExtent("Höhe").Width, 32);
  RgbaCanvas measured(1, 1, [](std::string_view text) { return TextExtent{static_cast<int32_t>(text.size()), 7}; });
  EXPECT_EQ(measured.GetTextExtent("Höhe").Width, 5);
  EXPECT_EQ(measured.GetTextExtent("Höhe").Height, 7);
}

}  // namespace
}  // namespace kalvor
