/*
 * Checks how a field intensity becomes a colour, which two strokes form an arrow head, and how
 * fractions of a millisecond add up over several pauses. Arrow heads go to a recording canvas and
 * are read back from its text. Pauses are judged by the carry left in the state and by a canvas
 * that counts them.
 */
#include "picture/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/simulation_state.h"
#include "picture/recording_canvas.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

constexpr uint32_t White = 0x00FFFFFF, Red = 0x000000FF, Blue = 0x00FF0000;

TEST(ColorForIntensity, GradedExamples) {
  DisplaySettings d;
  d.DisplayType = 0;
  // Both shares of the red byte are cut to whole numbers before they are added, so 127 + 127 gives
  // FE and not FF. At 0.25 the shares are 63 and 191, which is FE again.
  EXPECT_EQ(ColorForIntensity(d, Red, White, 0.5), 0x007F7FFEu);
  EXPECT_EQ(ColorForIntensity(d, Red, White, 0.25), 0x00BFBFFEu);
  EXPECT_EQ(ColorForIntensity(d, Blue, White, 0.5), 0x00FF7F7Fu);
}

TEST(ColorForIntensity, EndsOfTheScaleForEveryDisplayType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int32_t type : {0, 1, 2, 3, -1}) {
    SCOPED_TRACE(type);
    DisplaySettings d;
    d.DisplayType = type;
    // Type 3 yields 0 for 0.5 in the next test but the full colour here, so the ends of the scale
    // must be settled before the type is looked at.
    EXPECT_EQ(ColorForIntensity(d, Red, White, 1.0), Red);
    EXPECT_EQ(ColorForIntensity(d, Red, White, nan), Red);
    EXPECT_EQ(ColorForIntensity(d, Red, White, 0.0), White);
  }
}

TEST(ColorForIntensity, ThresholdFullAndUnknownTypes) {
  DisplaySettings d;
  d.DisplayType = 1;
  d.Threshold = 20;
  // The threshold is a percentage and reaching it is enough: 20 lets 0.2 through.
  EXPECT_EQ(ColorForIntensity(d, Red, White, 0.2), Red);
  EXPECT_EQ(ColorForIntensity(d, Red, White, 0.1999), White);
  d.DisplayType = 2;
  EXPECT_EQ(ColorForIntensity(d, Red, White, 1e-300), Red);
  EXPECT_EQ(ColorForIntensity(d, Red, White, -0.5), White);
  d.DisplayType = 3;
  EXPECT_EQ(ColorForIntensity(d, Red, White, 0.5), 0u);
  EXPECT_EQ(ColorForIntensity(d, Red, White, -0.5), 0u);
}

test::DisplayList ArrowStrokes(int32_t size, double angleInPi) {
  SimulationState s = MakeDefaultState();
  s.Display.ArrowSize = size;
  RecordingCanvas canvas(100, 100);
  DrawArrowHead(canvas, s, 50, 50, s.Derived.Pi * angleInPi, 0x00123456);
  return test::ParseDisplayList(canvas.Text());
}

// Size 7 at 45 degrees gives 7 · 0.707 = 4.95, cut toward zero to 4 before it is added to the tip.
// Cutting the sum instead would give 45 on one side and 54 on the other.
TEST(DrawArrowHead, StrokesRunBackFromTheTipAtFortyFiveDegrees) {
  struct {
    int32_t size;
    double angleInPi;
    int32_t x1, y1, x2, y2;
  } cases[] = {
      {7, 0.0, 46, 54, 46, 46},  // pointing right
      {7, 1.5, 46, 46, 54, 46},  // pointing down
      {7, 0.5, 54, 54, 46, 54},  // pointing up
      {7, 1.0, 54, 46, 54, 54},  // pointing left
      {0, 0.0, 50, 50, 50, 50},  // zero-length strokes are still drawn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angleInPi);
    const test::DisplayList list = ArrowStrokes(c.size, c.angleInPi);
    ASSERT_EQ(list.Lines.size(), 2u);
    EXPECT_EQ(list.Lines[0].X1, 50);
    EXPECT_EQ(list.Lines[0].Y1, 50);
    EXPECT_EQ(list.Lines[0].X2, c.x1);
    EXPECT_EQ(list.Lines[0].Y2, c.y1);
    EXPECT_EQ(list.Lines[1].X2, c.x2);
    EXPECT_EQ(list.Lines[1].Y2, c.y2);
    EXPECT_EQ(list.Lines[1].Color, 0x00123456u);
    EXPECT_EQ(list.Lines[1].Width, 1);
    EXPECT_EQ(list.Lines[1].Style, "solid");
  }
}

class PauseCounter : public RecordingCanvas {
 public:
  PauseCounter() : RecordingCanvas(1, 1) {}
  void AfterPause() override { ++pauses; }
  int pauses = 0;
};

TEST(PaceDelay, FractionsAddUpAcrossCalls) {
  SimulationState s = MakeDefaultState();
  PauseCounter canvas;
  PaceDelay(canvas, s, 0.4);
  EXPECT_NEAR(s.DelayCarry, 0.4, 1e-15);
  PaceDelay(canvas, s, 0.4);
  EXPECT_NEAR(s.DelayCarry, 0.8, 1e-15);
  const int64_t before = MonotonicMilliseconds();
  PaceDelay(canvas, s, 0.4);  // 1.2: waits one millisecond, carries 0.2
  EXPECT_GE(MonotonicMilliseconds() - before, 1);
  EXPECT_NEAR(s.DelayCarry, 0.2, 1e-15);
  // The first two calls waited nothing and still reported a pause to the canvas.
  EXPECT_EQ(canvas.pauses, 3);
}

TEST(PaceDelay, ZeroAndNaNReturnAtOnceAndNegativeShortensLaterPauses) {
  SimulationState s = MakeDefaultState();
  PauseCounter canvas;
  s.DelayCarry = 0.3;
  PaceDelay(canvas, s, 0.0);
  PaceDelay(canvas, s, std::numeric_limits<double>::quiet_NaN());
  // Compared exactly, because neither call may touch the carry; adding NaN would spoil it for
  // good.
  EXPECT_EQ(s.DelayCarry, 0.3);
  EXPECT_EQ(canvas.pauses, 0);
  PaceDelay(canvas, s, -2.5);  // −2.2: waits nothing, carries −0.2
  EXPECT_NEAR(s.DelayCarry, -0.2, 1e-15);
}

}  // namespace
}  // namespace kalvor
