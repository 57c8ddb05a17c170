#include "picture/work_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/setting_limits.h"
#include "model/simulation_state.h"
#include "picture/drawing.h"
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
    // Finer steps compute more, but draw the same pixels: the steps grow with Precision,
    // the time by less.
    SimulationState finer = s;
    finer.Display.Precision = 20 * s.Display.Precision;
    EXPECT_GT(EstimateRendererCounts(finer, r, hx, hy, z).steps, 10 * EstimateRendererCounts(s, r, hx, hy, z).steps);
    EXPECT_GT(EstimateRendererWork(finer, r, hx, hy, z), 1.5 * base);
    SimulationState none = s;
    SetAllLineCounts(none, 0);
    EXPECT_EQ(EstimateRendererWork(none, r, hx, hy, z), 0);
  }
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

TEST(WorkBudget, ZOffsetStaysWithinOneGuideWavelengthWhereFloorSaturates) {
  struct Case {
    double kz, z0;
  };
  // z0·kz/2π beyond 2^31 either way, a wave number near the largest double, and tiny z0.
  const Case cases[] = {{500, 1e8},   {500, -1e8},  {500, 4.3e7},  {1e300, 0.001}, {1e300, -0.001},
                        {1e-3, 1e15}, {500, 1e300}, {500, -1e300}, {1e5, 1e-300}};
  for (const Case& c : cases) {
    SimulationState s = Waveguide(0, 1, 1);
    s.Guide.kz = c.kz;
    s.Guide.z0 = c.z0;
    const double lambda = 2 * s.Derived.Pi / c.kz;
    const double offset = ZOffset(s);
    EXPECT_LE(offset, 0.0) << c.kz << " " << c.z0;
    EXPECT_GT(offset, -lambda) << c.kz << " " << c.z0;
    if (std::fabs(c.z0) < 1e9 && c.kz < 1e4) {
      // z0 + ZOffset is a whole number of guide wavelengths, up to the rounding of z0.
      const double rest = std::remainder(c.z0 + offset, lambda);
      EXPECT_LT(std::fabs(rest), 1e-6 * lambda + 4 * std::fabs(c.z0) * 1e-16) << c.z0;
    }
  }
}

// Every renderer's estimate and expected counts are finite and not negative, whatever the
// state and the pass arguments.
TEST(WorkBudget, EstimatesAreFiniteAndNotNegativeForExtremeStates) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  using Edit = void (*)(SimulationState&);
  const std::pair<const char*, Edit> edits[] = {
      {"defaults", [](SimulationState&) {}},
      {"kz 1e300, z0 0.001", [](SimulationState& s) { s.Guide.kz = 1e300, s.Guide.z0 = 0.001; }},
      {"z0 1e8", [](SimulationState& s) { s.Guide.z0 = 1e8; }},
      {"kz tiny", [](SimulationState& s) { s.Guide.kz = 1e-300; }},
      {"kz 0", [](SimulationState& s) { s.Guide.kz = 0; }},
      {"kz negative", [](SimulationState& s) { s.Guide.kz = -500; }},
      {"kz NaN", [](SimulationState& s) { s.Guide.kz = std::numeric_limits<double>::quiet_NaN(); }},
      {"kz inf", [](SimulationState& s) { s.Guide.kz = std::numeric_limits<double>::infinity(); }},
      {"c huge", [](SimulationState& s) { s.Guide.c = 1e300; }},
      {"c NaN", [](SimulationState& s) { s.Guide.c = std::numeric_limits<double>::quiet_NaN(); }},
      {"a, b tiny", [](SimulationState& s) { s.Guide.a = s.Guide.b = 1e-300; }},
      {"m, n max", [](SimulationState& s) { s.Guide.m = s.Guide.n = std::numeric_limits<int32_t>::max(); }},
      {"m, n negative", [](SimulationState& s) { s.Guide.m = s.Guide.n = -5; }},
      {"TE n 0", [](SimulationState& s) { s.Guide.n = 0; }},
      {"Precision max", [](SimulationState& s) { s.Display.Precision = std::numeric_limits<int32_t>::max(); }},
      {"Precision 0", [](SimulationState& s) { s.Display.Precision = 0; }},
      {"Precision negative", [](SimulationState& s) { s.Display.Precision = -7; }},
      {"lines max", [](SimulationState& s) { SetAllLineCounts(s, std::numeric_limits<int32_t>::max()); }},
      {"lines negative", [](SimulationState& s) { SetAllLineCounts(s, -3); }},
      {"scale NaN", [](SimulationState& s) { s.Layout.Scale = std::numeric_limits<double>::quiet_NaN(); }},
      {"scale huge", [](SimulationState& s) { s.Layout.Scale = 1e300; }},
      {"pause", [](SimulationState& s) { s.Display.WaitingPeriod = 100; }},
  };
  struct Arguments {
    double hx, hy, zOffset;
  };
  const Arguments arguments[] = {{87.75, 117, 0},      {inf, inf, 0},        {nan, nan, nan}, {-5, -5, -inf},
                                 {1e300, 1e-300, 1e9}, {87.75, 117, -1e300}, {0, 0, 0},       {1e6, 1e6, inf}};
  for (int32_t waveType : {0, 1}) {
    for (const auto& [name, edit] : edits) {
      SimulationState s = Waveguide(waveType, 2, 1);
      ComputeLayout(s, 1000, 700);
      ComputeNormalisation(s);
      edit(s);
      for (const Arguments& a : arguments) {
        for (Renderer r : FieldRenderOrder(s)) {
          const double work = EstimateRendererWork(s, r, a.hx, a.hy, a.zOffset);
          EXPECT_TRUE(std::isfinite(work) && work >= 0) << name << " " << work << " " << a.hx << " " << a.zOffset;
          const WorkCounts counts = EstimateRendererCounts(s, r, a.hx, a.hy, a.zOffset);
          for (double v : {counts.steps, counts.segments, counts.longPixels, counts.checks, counts.nodes}) {
            EXPECT_TRUE(std::isfinite(v) && v >= 0) << name << " " << v;
          }
        }
      }
    }
  }
}

// Counts the segments a pass hands to the canvas and notes the notice.
class CountingCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void LineTo(int32_t, int32_t) override { ++lines; }
  double lines = 0;
};

class EstimateScale {
 public:
  explicit EstimateScale(double factor) { SetEstimateScaleForTesting(factor); }
  ~EstimateScale() { SetEstimateScaleForTesting(1.0); }
};

TEST(WorkBudget, TheCeilingStopsARendererWhoseEstimateIsFarTooLow) {
  // Millions of steps and about a billion segments: left out whole with the true estimate.
  SimulationState base = Waveguide(0, 3, 3);
  SetAllLineCounts(base, 0);
  base.Display.LineNumberHxy = 100;
  base.Display.Precision = 10000;
  const PixelRect client{0, 0, 1000, 700};
  {
    SimulationState s = base;
    CountingCanvas canvas(1000, 700);
    PaintPicture(canvas, s, client);
    EXPECT_TRUE(ShowsNotice(canvas.Text()));
    SimulationState decorations = base;
    SetAllLineCounts(decorations, 0);
    CountingCanvas plain(1000, 700);
    PaintPicture(plain, decorations, client);
    EXPECT_EQ(canvas.lines, plain.lines);  // nothing of the renderer was drawn
  }
  // Estimated a million times too low, it fits the budget, starts, and is stopped once its
  // counted work passes the ceiling: some tens of millions of segments of the billion and a half, and the notice.
  const EstimateScale tooLow(1e-6);
  SimulationState s = base;
  ComputeLayout(s, 1000, 700);
  const double hx = HalfCellWidth(s), hy = HalfCellHeight(s);
  const WorkCounts full = EstimateRendererCounts(s, RenderTeH_XY, hx, hy, 0);
  const double forced = EstimateRendererWork(s, RenderTeH_XY, hx, hy, 0);
  ASSERT_LT(forced, PassWorkBudget);
  const double ceiling = CeilingFactor * forced + CeilingSlack;
  const double perSegment = StepWork(WorkKind::CrossSection, 1) - StepWork(WorkKind::CrossSection, 0);
  CountingCanvas canvas(1000, 700);
  const Pen before = canvas.SelectPen(Pen{PenStyle::DashDotDot, 3, 0x123456});
  PaintPicture(canvas, s, client);
  EXPECT_TRUE(ShowsNotice(canvas.Text()));
  EXPECT_GT(canvas.lines, 1000);
  EXPECT_LT(canvas.lines, ceiling / perSegment + 1e4);
  EXPECT_LT(canvas.lines, full.segments / 20);
  // The stopped renderer's pens were given back.
  EXPECT_EQ(canvas.SelectPen(before), (Pen{PenStyle::DashDotDot, 3, 0x123456}));
}


TEST(WorkBudget, TheWholePictureLeavesNothingOutAndStopsNothing) {
  const PixelRect client{0, 0, 1000, 700};
  const auto list = [&](const SimulationState& state, bool whole) {
    SimulationState s = state;
    RecordingCanvas canvas(1000, 700);
    if (whole) {
      PaintWholePicture(canvas, s, client, PictureTexts{});
    } else {
      PaintPicture(canvas, s, client);
    }
    return canvas.Text();
  };
  // Within the budget the two are one picture.
  const SimulationState plain = Waveguide(0, 2, 1);
  const std::string limited = list(plain, false);
  ASSERT_FALSE(ShowsNotice(limited));
  EXPECT_EQ(list(plain, true), limited);
  {
    // Every estimate far beyond the budget: the window leaves all renderers out, the whole
    // picture draws them all.
    const EstimateScale tooHigh(1e9);
    EXPECT_TRUE(ShowsNotice(list(plain, false)));
    EXPECT_EQ(list(plain, true), limited);
  }
  // Estimates far too low: the meter stops a long renderer in the window's picture, never in
  // the whole one, which hands over every line the renderers draw.
  SimulationState heavy = Waveguide(0, 3, 3);
  SetAllLineCounts(heavy, 0);
  heavy.Display.LineNumberHxy = 100;
  heavy.Display.Precision = 1000;
  const PixelRect large{0, 0, 1600, 1000};
  const auto count = [&](bool whole) {
    SimulationState s = heavy;
    CountingCanvas canvas(1600, 1000);
    if (whole) {
      PaintWholePicture(canvas, s, large, PictureTexts{});
    } else {
      PaintPicture(canvas, s, large);
    }
    return std::make_pair(canvas.lines, ShowsNotice(canvas.Text()));
  };
  const auto truth = count(true);
  EXPECT_FALSE(truth.second);
  const EstimateScale tooLow(1e-9);
  const auto stopped = count(false);
  EXPECT_TRUE(stopped.second);
  EXPECT_LT(stopped.first, truth.first);
  EXPECT_EQ(count(true), truth);
}

// An arrowhead costs its two strokes' pixels as far as they can show: the meter charges what
// DrawArrowHead really strokes, and the estimate counts the same pixels.
TEST(WorkBudget, ArrowheadsArePricedByTheirLength) {
  const struct {
    int32_t size;
    double pixels;
  } cases[] = {{7, 14},
               {-7, 14},
               {0, 0},
               {100, 200},
               {-100, 200},
               {2147483647, 2 * (1000 + 700)},
               {-2147483647 - 1, 2 * (1000 + 700)}};
  for (const auto& c : cases) {
    SimulationState s = Waveguide(0, 1, 1);
    s.Display.ArrowSize = c.size;
    ComputeLayout(s, 1000, 700);
    EXPECT_EQ(ArrowHeadPixels(s), c.pixels) << c.size;
    const double hx = HalfCellWidth(s), hy = HalfCellHeight(s);
    EXPECT_EQ(EstimateRendererCounts(s, RenderTeE_XY, hx, hy, 0).arrowPixels, c.pixels) << c.size;
    WorkMeter meter(WorkSaturation);
    {
      const ScopedWorkMeter metered(meter);
      RecordingCanvas canvas(1000, 700);
      DrawArrowHead(canvas, s, 500, 350, 0.3, 0);
    }
    EXPECT_DOUBLE_EQ(meter.Used(), ArrowHeadWork(c.pixels)) << c.size;
  }
  // With the longest heads the dialog allows, a hundred cross-section lines cost half as much again.
  SimulationState small = Waveguide(0, 5, 5), large = small;
  SetAllLineCounts(small, 100);
  SetAllLineCounts(large, 100);
  large.Display.ArrowSize = limits::ArrowSize.Max;
  ComputeLayout(small, 1000, 700);
  ComputeLayout(large, 1000, 700);
  const double hx = HalfCellWidth(small), hy = HalfCellHeight(small);
  EXPECT_GT(EstimateRendererWork(large, RenderTeE_XY, hx, hy, 0),
            1.5 * EstimateRendererWork(small, RenderTeE_XY, hx, hy, 0));
}

// Long lines down an image whose rows lie a multiple of 4 KiB apart cost several times more.
TEST(WorkBudget, LongLinesCostMoreWherePictureRowsShareCacheSets) {
  const struct {
    int32_t width;
    double factor;
  } cases[] = {{1000, 1}, {1280, 1}, {1536, 1}, {1920, 1}, {16000, 1}, {0, 1},
               {1024, 4}, {2048, 4}, {4096, 4}, {3072, 4}, {8192, 7},  {16384, 7}};
  for (const auto& c : cases) {
    SimulationState s = Waveguide(0, 1, 1);
    ComputeLayout(s, c.width, 700);
    EXPECT_EQ(PixelCostFactor(s), c.factor) << c.width;
  }
  // The side view's full-height E lines of TE(1,0): the estimate follows the factor.
  SimulationState s = Waveguide(0, 1, 0);
  s.Guide.kz = 1e6;
  ComputeLayout(s, 1024, 700);
  const double hx = HalfCellWidth(s), hy = HalfCellHeight(s);
  const WorkCounts counts = EstimateRendererCounts(s, RenderTeE_YZ, hx, hy, 0);
  ASSERT_GT(counts.longPixels, 1e6);
  WorkCounts plain = counts;
  plain.pixelFactor = 1;
  EXPECT_GT(WorkSeconds(WorkKind::Straight, counts) - WorkSeconds(WorkKind::Straight, plain),
            2.9 * counts.longPixels * LongSegmentPixelCost);
}

// At the largest sizes the background and walls take their share of the budget: a pass whose
// field lines fit the budget alone is left out at 16384 × 16384, but not on a smaller picture
// of the same field-line work.
TEST(WorkBudget, TheBackgroundOfTheLargestPicturesTakesItsShareOfTheBudget) {
  EXPECT_GT(DecorationWork(16384, 16384), 0.4);
  EXPECT_LT(DecorationWork(1000, 700), 0.003);
  const double unbounded = DecorationWork(std::numeric_limits<double>::infinity(), 5);
  EXPECT_TRUE(std::isfinite(unbounded) && unbounded > PassWorkBudget);
  // TE(1,1) at Precision P: find one whose field lines fit the budget with little to spare.
  SimulationState found;
  bool ok = false;
  for (int32_t p = 1; p <= 10000 && !ok; p += p / 8 + 1) {
    SimulationState s = Waveguide(0, 1, 1);
    s.Display.Precision = p;
    const double estimate = PassEstimate(s, 16384, 16384);
    if (estimate > PassWorkBudget - 0.3 && estimate < PassWorkBudget) found = s, ok = true;
  }
  ASSERT_TRUE(ok);
  SimulationState s = found;
  CountingCanvas canvas(16384, 16384);
  PaintPicture(canvas, s, PixelRect{0, 0, 16384, 16384});
  EXPECT_TRUE(ShowsNotice(canvas.Text()));
}

// A pass drawn for another thread reports its counted work and stops at once when cancelled:
// the running renderer and every later one.
TEST(WorkBudget, ACancelledPassStopsAtTheNextStep) {
  SimulationState base = Waveguide(0, 3, 3);
  SetAllLineCounts(base, 50);
  const PixelRect client{0, 0, 1000, 700};
  double full = 0;
  {
    PassControl control;
    const ScopedPassControl scope(control);
    SimulationState s = base;
    CountingCanvas canvas(1000, 700);
    PaintPicture(canvas, s, client);
    full = canvas.lines;
    EXPECT_FALSE(ShowsNotice(canvas.Text()));
    EXPECT_GT(control.Done.load(), 0.001);
  }
  // Cancelled after the first thousand lines, as a window's Cancel button would.
  class CancellingCanvas : public CountingCanvas {
   public:
    CancellingCanvas(PassControl& control) : CountingCanvas(1000, 700), control_(control) {}
    void LineTo(int32_t x, int32_t y) override {
      CountingCanvas::LineTo(x, y);
      if (lines == 1000) control_.Cancel.store(true);
    }

   private:
    PassControl& control_;
  };
  PassControl control;
  const ScopedPassControl scope(control);
  SimulationState s = base;
  CancellingCanvas canvas(control);
  PaintPicture(canvas, s, client);
  ASSERT_GT(full, 100000);
  // What one step of a cross-section line hands the canvas after the flag: its copies in all cells.
  EXPECT_LT(canvas.lines, 1000 + 4 * 9 * 4);
}

}  // namespace
}  // namespace kalvor
