// The arrowheads show the field's direction at the absolute position z0 + IntersectionZ of the
// cut, so moving the start z0 of the shown length by half a guide wavelength reverses them just
// as moving the cut does, and a whole guide wavelength changes nothing.
#include <gtest/gtest.h>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

struct Head {
  int32_t X, Y;
  Pointing Direction;
  friend bool operator==(const Head&, const Head&) = default;
};

std::vector<Head> Heads(Renderer renderer, const SimulationState& state) {
  std::vector<Head> heads;
  for (const ArrowHead& a : ArrowHeads(renderer, state)) heads.push_back(Head{a.X, a.Y, Classify(a)});
  return heads;
}

TEST(StartPhase, HalfAGuideWavelengthOfStartReversesTheArrowsLikeMovingTheCut) {
  struct Case {
    const char* name;
    Renderer renderer;
    int32_t waveType, m, n;
  };
  const Case cases[] = {
      {"TE E", RenderTeE_XY, 0, 1, 1},
      {"TE H", RenderTeH_XY, 0, 2, 1},
      {"TM E", RenderTmE_XY, 1, 1, 1},
      {"TM H", RenderTmH_XY, 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SimulationState base = Prepared(ModeState(c.waveType, c.m, c.n));
    const double half = HalfGuideWavelength(base);

    SimulationState startMoved = base;
    startMoved.Guide.z0 = half;
    const SimulationState cutMoved = WithZCutMovedBy(base, half);

    const std::vector<Head> atStart = Heads(c.renderer, base);
    ASSERT_FALSE(atStart.empty());
    EXPECT_EQ(Heads(c.renderer, startMoved), Heads(c.renderer, cutMoved));
    EXPECT_NE(Heads(c.renderer, startMoved), atStart);

    SimulationState wholeWavelength = base;
    wholeWavelength.Guide.z0 = 2 * half;
    EXPECT_EQ(Heads(c.renderer, wholeWavelength), atStart);
  }
}

TEST(StartPhase, IntensitiesFollowTheAbsolutePhaseLikeTheArrows) {
  // With the overall reference every segment's colour comes from the wave at z0 + the cut:
  // starting the shown length 0.3 guide wavelengths later gives the picture of the cut moved by
  // as much, to the byte.
  struct Case {
    const char* name;
    Renderer renderer;
    int32_t waveType, m, n;
  };
  const Case cases[] = {
      {"TE E", RenderTeE_XY, 0, 1, 1},
      {"TE H", RenderTeH_XY, 0, 1, 1},
      {"TE H, two families", RenderTeH_XY, 0, 2, 1},
      {"TE(1,0) H", RenderTeH_XY, 0, 1, 0},
      {"TM E", RenderTmE_XY, 1, 1, 1},
      {"TM E, two families", RenderTmE_XY, 1, 2, 3},
      {"TM H", RenderTmH_XY, 1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState base = ModeState(c.waveType, c.m, c.n);
    base.Display.Dependency = 1;
    const double shift = 0.6 * HalfGuideWavelength(base);

    SimulationState startMoved = base;
    startMoved.Guide.z0 = shift;
    const std::vector<std::string> fromStart = RenderAlone(c.renderer, startMoved).List.Raw;
    ASSERT_FALSE(fromStart.empty());
    EXPECT_EQ(fromStart, RenderAlone(c.renderer, WithZCutMovedBy(base, shift)).List.Raw);
    EXPECT_NE(fromStart, RenderAlone(c.renderer, base).List.Raw);
  }
}

}  // namespace
}  // namespace kalvor::test
