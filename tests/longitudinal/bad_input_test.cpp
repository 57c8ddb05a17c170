// Inputs the dialogs do not let through but a settings file or a direct call can: the side and
// top views must end, drawing nothing and pausing nowhere when the stepping has no footing.
#include <gtest/gtest.h>

#include <limits>

#include "longitudinal/longitudinal_support.h"

namespace kalvor::test {
namespace {

const Renderer AllEight[] = {RenderTeE_YZ, RenderTmH_YZ, RenderTeE_XZ, RenderTmH_XZ,
                             RenderTeH_YZ, RenderTmE_YZ, RenderTeH_XZ, RenderTmE_XZ};

TEST(BadInput, NoFiniteWaveNumberOrPrecisionBelowOneDrawsNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* Name;
    double Kz;
    int32_t Precision;
    double ZOffset;  // NaN: the one the pass would compute
  };
  const Case cases[] = {{"kz 0", 0.0, 2, 0.0},          {"kz 0, pass offset", 0.0, 2, nan},
                        {"kz inf", inf, 2, nan},        {"kz -500", -500.0, 2, nan},
                        {"kz NaN", nan, 2, nan},        {"kz 1e-320", 1e-320, 2, 0.0},
                        {"Precision 0", 500.0, 0, nan}, {"Precision -1", 500.0, -1, nan},
                        {"offset -inf", 500.0, 2, -inf}};
  for (const Case& c : cases) {
    for (int32_t n : {0, 1}) {
      SimulationState base = Prepared(Mode(true, 1, n));
      base.Guide.kz = c.Kz;
      base.Display.Precision = c.Precision;
      base.Display.WaitingPeriod = 1e-9;
      for (int32_t waveType : {0, 1}) {
        SCOPED_TRACE(std::string(c.Name) + " n " + std::to_string(n) + " wave " + std::to_string(waveType));
        SimulationState s = base;
        s.Guide.WaveType = waveType;
        for (Renderer r : AllEight) {
          const Drawn drawn = std::isnan(c.ZOffset) ? Draw(r, s) : Draw(r, s, c.ZOffset);
          EXPECT_TRUE(drawn.List.Lines.empty());
          EXPECT_EQ(drawn.Pauses, 0);
        }
      }
    }
  }
}

// Extreme values the dialogs accept, or a settings file sets, still end.
TEST(BadInput, ExtremeButFiniteStatesEnd) {
  struct Case {
    const char* Name;
    void (*Apply)(SimulationState&);
  };
  const Case cases[] = {
      {"negative n", [](SimulationState& s) { s.Guide.n = -2; }},
      {"TM n = 0",
       [](SimulationState& s) {
         s.Guide.WaveType = 1;
         s.Guide.n = 0;
       }},
      {"kz near cutoff", [](SimulationState& s) { s.Guide.kz = 0.5; }},
      {"huge line count", [](SimulationState& s) { s.Display.LineNumberEyz = s.Display.LineNumberHyz = 2000; }},
      {"negative sizes", [](SimulationState& s) { s.Guide.b = -0.01; }},
      {"zero scale", [](SimulationState& s) { s.Layout.Scale = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SimulationState s = Prepared(MakeDefaultState());
    c.Apply(s);
    for (Renderer r : AllEight) {
      StrokeCanvas canvas;
      RunRenderer(r, canvas, s, HalfCellWidth(s), HalfCellHeight(s), ZOffset(s));
    }
  }
}

}  // namespace
}  // namespace kalvor::test
