// What the four cross-section renderers share: arrow selection, pauses, empty and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

// Runs one set of tests over four renderers, with a table row giving each its wave type, its field
// and its expected arrowhead count. CaseState turns a row into a simulation state, the support
// helpers render it into a display list, and the tests count arrowheads, lines and pauses in the
// result. Unusable states and sizes must leave that list empty.
struct RendererCase {
  const char* name;
  Renderer render;
  int32_t waveType;
  bool electric;          // E lines (LineNumberExy, ArrowExy) or H lines
  size_t headsOfLineTwo;  // arrowheads of line 2 of five with the default cut
  friend void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }
};

// The names become part of the test names below, so they must be unique and hold only characters
// allowed there. The head counts belong to the mode and five lines that the arrow test uses.
const RendererCase AllRenderers[] = {
    {"TeE", RenderTeE_XY, 0, true, 4},
    {"TeH", RenderTeH_XY, 0, false, 2},
    {"TmE", RenderTmE_XY, 1, true, 4},
    {"TmH", RenderTmH_XY, 1, false, 2},
};

// Sets line count and arrow mode only for the field this renderer draws; the other field keeps
// what ModeState gave it.
SimulationState CaseState(const RendererCase& rc, int32_t lines, int32_t arrowMode) {
  SimulationState state = ModeState(rc.waveType, 1, 1);
  (rc.electric ? state.Display.LineNumberExy : state.Display.LineNumberHxy) = lines;
  (rc.electric ? state.Display.ArrowExy : state.Display.ArrowHxy) = arrowMode;
  return state;
}

class EveryRenderer : public ::testing::TestWithParam<RendererCase> {};

TEST_P(EveryRenderer, ArrowModeSelectsAllLinesLineNOverTwoOrNone) {
  const RendererCase rc = GetParam();
  const size_t all = ArrowHeads(rc.render, CaseState(rc, 5, 0)).size();
  EXPECT_GT(all, rc.headsOfLineTwo);
  EXPECT_EQ(ArrowHeads(rc.render, CaseState(rc, 5, 1)).size(), rc.headsOfLineTwo);
  EXPECT_EQ(ArrowHeads(rc.render, CaseState(rc, 5, 2)).size(), 0u);
  // A mode outside 0 to 2 counts as no arrows.
  EXPECT_EQ(ArrowHeads(rc.render, CaseState(rc, 5, 7)).size(), 0u);
  // N = 1: N/2 is 0, no line.
  EXPECT_GT(ArrowHeads(rc.render, CaseState(rc, 1, 0)).size(), 0u);
  EXPECT_EQ(ArrowHeads(rc.render, CaseState(rc, 1, 1)).size(), 0u);
}

TEST_P(EveryRenderer, TEPausesOncePerStepAndTMNeverPauses) {
  const RendererCase rc = GetParam();
  SimulationState state = CaseState(rc, 5, 2);
  // TM must not wait even with the longest pause; TE gets a tiny one.
  state.Display.WaitingPeriod = rc.waveType == 0 ? 0.001 : 100.0;
  const Rendered r = RenderAlone(rc.render, state);
  // Without this an empty drawing would pass the TE check below, as 0 equals 0 * 4.
  ASSERT_FALSE(r.List.Lines.empty());
  if (rc.waveType == 0) {
    // Ten pauses, for example, must go with exactly 40 line segments.
    EXPECT_EQ(r.List.Lines.size(), static_cast<size_t>(r.Pauses) * 4);  // one cell, four images a step
  } else {
    EXPECT_EQ(r.Pauses, 0);
  }
}

TEST_P(EveryRenderer, NoLinesDrawNothingAndMakeNoPause) {
  const RendererCase rc = GetParam();
  // A negative count must behave like zero.
  for (const int32_t lines : {0, -3}) {
    SimulationState state = CaseState(rc, lines, 0);
    state.Display.WaitingPeriod = 0.001;
    const Rendered r = RenderAlone(rc.render, state);
    EXPECT_TRUE(r.List.Raw.empty()) << lines;
    EXPECT_EQ(r.Pauses, 0) << lines;
  }
}

// States a settings file can carry but the dialogs refuse, and arguments the pass never
// gives: the renderers end at once and draw nothing.
TEST_P(EveryRenderer, UnusableInputDrawsNothingAndEnds) {
  const RendererCase rc = GetParam();
  struct Bad {
    std::string what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*apply)(SimulationState&);
  };
  const Bad bads[] = {
      {"Precision 0", [](SimulationState& s) { s.Display.Precision = 0; }},
      {"Precision -2", [](SimulationState& s) { s.Display.Precision = -2; }},
      {"m 0 and n 0",
       [](SimulationState& s) {
         s.Guide.m = 0;
         s.Guide.n = 0;
       }},
      {"m -1", [](SimulationState& s) { s.Guide.m = -1; }},
      {"n -1", [](SimulationState& s) { s.Guide.n = -1; }},
  };
  for (const Bad& bad : bads) {
    // The state is prepared while still valid and spoiled afterwards, so this preparation does not
    // see the bad value.
    SimulationState state = Prepared(CaseState(rc, 5, 0));
    bad.apply(state);
    state.Display.WaitingPeriod = 0.001;
    const Rendered r = RenderAlone(rc.render, state);
    EXPECT_TRUE(r.List.Raw.empty()) << bad.what;
    EXPECT_EQ(r.Pauses, 0) << bad.what;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each pair spoils one half size and leaves the other usable. 1e300 is finite, so a test for NaN
  // and infinity alone would let it through, yet it is far beyond any int32_t coordinate.
  const std::pair<double, double> halves[] = {{nan, 117}, {175.5, nan}, {inf, 117}, {175.5, inf}, {175.5, 1e300}};
  for (const auto& [hx, hy] : halves) {
    SimulationState state = Prepared(CaseState(rc, 5, 0));
    PauseCountingCanvas canvas;
    // Called directly because RenderAlone takes no half sizes.
    RunRenderer(rc.render, canvas, state, hx, hy, 0.0);
    EXPECT_TRUE(ParseDisplayList(canvas.Text()).Raw.empty()) << hx << " " << hy;
  }
}

TEST(RenderTmXY, TMWithoutRowsDrawsNothing) {
  for (const Renderer render : {RenderTmE_XY, RenderTmH_XY}) {
    SimulationState state = Prepared(ModeState(1, 1, 1));
    // Only n is zero here, unlike the case above with m and n both zero.
    state.Guide.n = 0;
    EXPECT_TRUE(RenderAlone(render, state).List.Raw.empty());
  }
}

// Names each instance after its renderer, so a failure reads TeE rather than an index.
INSTANTIATE_TEST_SUITE_P(CrossSection, EveryRenderer, ::testing::ValuesIn(AllRenderers),
                         [](const ::testing::TestParamInfo<RendererCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor::test
