#include "picture/work_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/derivation.h"
#include "model/simulation_state.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

SimulationState Waveguide(int32_t waveType, int32_t m, int32_t n) {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  s.Guide.WaveType = waveType;
  s.Guide.m = m;
  s.Guide.n = n;
  EXPECT_TRUE(AcceptGuideData(s).Ok);
  return s;
}

void SetAllLineCounts(SimulationState& s, int32_t count) {
  auto& d = s.Display;
  d.LineNumberExy = d.LineNumberExz = d.LineNumberEyz = count;
  d.LineNumberHxy = d.LineNumberHxz = d.LineNumberHyz = count;
}

// Total estimated work of the six renderers of the pass for a client area.
double PassEstimate(SimulationState s, int32_t w, int32_t h) {
  ComputeLayout(s, w, h);
  const double hx = HalfCellWidth(s), hy = HalfCellHeight(s), zOffset = ZOffset(s);
  double total = 0;
  for (Renderer r : FieldRenderOrder(s)) total += EstimateRendererWork(s, r, hx, hy, zOffset);
  return total;
}

bool ShowsNotice(const std::string& list) {
  return list.find(std::string("Zu viele Berechnungen")) != std::string::npos;
}

TEST(WorkBudget, EveryModeUpToTwentyDrawsInFullAtDefaultsUpTo4K) {
  for (int32_t waveType : {0, 1}) {
    for (int32_t m = 1; m <= 20; ++m) {
      for (int32_t n = waveType == 0 ? 0 : 1; n <= 20; ++n) {
        const SimulationState s = Waveguide(waveType, m, n);
        for (auto [w, h] : {std::pair{3840, 2160}, std::pair{2160, 3840}, std::pair{1000, 700}}) {
          EXPECT_LE(PassEstimate(s, w, h), PassWorkBudget) << waveType << " " << m << " " << n << " " << w;
        }
      }
    }
  }
}

// Records the texts only: what the extreme states still draw within the budget is not what is
// tested here, and writing it out would take the test most of a minute.
class TextOnlyCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void LineTo(int32_t, int32_t) override {}
};

TEST(WorkBudget, StatesTheDialogsAcceptStillEndWithANotice) {
  struct Case {
    const char* name;
    int32_t waveType, m, n;
    void (*edit)(SimulationState&);
    int32_t w, h;
  };
  const Case cases[] = {
      {"m = n = 10000", 0, 10000, 10000, [](SimulationState&) {}, 1000, 700},
      {"TM m = n = 10000", 1, 10000, 10000, [](SimulationState&) {}, 1000, 700},
      {"finest steps, most lines, 4000x3000", 0, 1, 1,
       [](SimulationState& s) {
         s.Display.Precision = 10000;
         SetAllLineCounts(s, 100);
       },
       4000, 3000},
      {"a very short guide wavelength", 0, 1, 1,
       [](SimulationState& s) {
         s.Guide.kz = 1e9;
         (void)DeriveFromKz(s);
         // Its cross-section stays within the budget, and the TE renderers pause every step.
         s.Display.WaitingPeriod = 0.0;
       },
       1000, 700},
      {"a very long guide wavelength", 1, 1, 1,
       [](SimulationState& s) {
         s.Guide.kz = 1e-6;
         (void)DeriveFromKz(s);
         s.Display.Precision = 10000;
         // The cross-section fits the budget and would be drawn in full: millions of steps and
         // gigabytes of display list at this precision. Its line counts are not what is tested.
         s.Display.LineNumberExy = 0;
         s.Display.LineNumberHxy = 0;
       },
       1000, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = Waveguide(c.waveType, c.m, c.n);
    s.Display.WaitingPeriod = 100;  // the budget never counts the pause; what is left out never waits
    c.edit(s);
    EXPECT_GT(PassEstimate(s, c.w, c.h), PassWorkBudget);
    TextOnlyCanvas canvas(c.w, c.h);
    PaintPicture(canvas, s, PixelRect{0, 0, c.w, c.h});
    EXPECT_TRUE(ShowsNotice(canvas.Text()));
  }
}

TEST(WorkBudget, TheBoundaryIsTheEstimateOfTheWholePass) {
  SimulationState base = Waveguide(0, 2, 3);
  base.Display.LineNumberHxy = 0;  // one renderer without work: it never counts
  const double total = PassEstimate(base, 1000, 700);
  ASSERT_GT(total, 0);

  SimulationState fits = base;
  RecordingCanvas exact(1000, 700);
  FillBackground(exact, fits, PixelRect{0, 0, 1000, 700});
  DrawPicture(exact, fits, PixelRect{0, 0, 1000, 700}, total);
  EXPECT_FALSE(ShowsNotice(exact.Text()));

  SimulationState over = base;
  RecordingCanvas shortBy(1000, 700);
  DrawPicture(shortBy, over, PixelRect{0, 0, 1000, 700}, std::nextafter(total, 0.0));
  const test::DisplayList list = test::ParseDisplayList(shortBy.Text());
  ASSERT_TRUE(ShowsNotice(shortBy.Text()));
  // The notice stands in the caption band under the captions, wrapped to the band's width.
  const PixelRect& xy = over.Layout.ViewXY;
  int rows = 0;
  for (const test::ListText& t : list.Texts) {
    if (t.Text == "H-Feldlinien" || t.Text == "E-Feldlinien" || t.Text.size() == 1) continue;
    ++rows;
    EXPECT_EQ(t.L, xy.Left);
    EXPECT_EQ(t.R, xy.Right);
    EXPECT_GT(t.T, over.Layout.ViewXZ.Top);
    EXPECT_LE(static_cast<int32_t>(t.Text.size()) * 8, xy.Right - xy.Left) << t.Text;
  }
  EXPECT_GE(rows, 2);
}

TEST(WorkBudget, EstimatesGrowWithWhatCostsWork) {
  SimulationState s = Waveguide(0, 1, 1);
  ComputeLayout(s, 1000, 700);
  const double hx = HalfCellWidth(s), hy = HalfCellHeight(s), z = ZOffset(s);
  for (Renderer r : FieldRenderOrder(s)) {
    const double base = EstimateRendererWork(s, r, hx, hy, z);
    EXPECT_GT(base, 0);
    SimulationState finer = s;
    finer.Display.Precision = 20;
    EXPECT_GT(EstimateRendererWork(finer, r, hx, hy, z), 5 * base);
    SimulationState none = s;
    SetAllLineCounts(none, 0);
    EXPECT_EQ(EstimateRendererWork(none, r, hx, hy, z), 0);
  }
}

}  // namespace
}  // namespace kalvor
