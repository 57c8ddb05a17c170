// The arrowheads of the side and top views point the way the field points: across the guide for
// the straight lines (y or x grows down the screen), along z at the nodes for the traced ones,
// at the absolute phase of the wave whatever z0 is.
#include <gtest/gtest.h>

#include "longitudinal/longitudinal_support.h"

namespace kalvor::test {
namespace {

using FieldAt = double (*)(const SimulationState&, double x, double y, double z);

struct DirectionCase {
  const char* Name;
  Renderer Draw;
  bool Te;
  bool Side;
  bool Along;     // the arrow shows the z component (traced lines) rather than the one across
  FieldAt Field;  // the component the arrow shows
};

// The y component of H has the shape of TmEx for a TM mode.
const DirectionCase Cases[] = {
    {"TeE_YZ", RenderTeE_YZ, true, true, false, TeEy},  {"TmH_YZ", RenderTmH_YZ, false, true, false, TmEx},
    {"TeE_XZ", RenderTeE_XZ, true, false, false, TeEx}, {"TmH_XZ", RenderTmH_XZ, false, false, false, TmHx},
    {"TeH_YZ", RenderTeH_YZ, true, true, true, TeHz},   {"TmE_YZ", RenderTmE_YZ, false, true, true, TmEz},
    {"TeH_XZ", RenderTeH_XZ, true, false, true, TeHz},  {"TmE_XZ", RenderTmE_XZ, false, false, true, TmEz},
};

TEST(ArrowDirections, ArrowsShowTheSignOfTheFieldAtEveryStartOfTheShownLength) {
  struct Mode {
    int32_t m, n;
  };
  const Mode modes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 3}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
  const double wavelength = 2 * StoredPi / 500;
  const double starts[] = {
      0.0, 0.3 * wavelength, 0.5 * wavelength, 0.8 * wavelength, -0.3 * wavelength, 7.55 * wavelength};
  for (const DirectionCase& c : Cases) {
    for (const Mode& mode : modes) {
      if (!c.Te && (mode.n == 0 || mode.m == 0)) continue;
      for (double z0 : starts) {
        SCOPED_TRACE(std::string(c.Name) + " (" + std::to_string(mode.m) + "," + std::to_string(mode.n) + ") z0 " +
                     std::to_string(z0 / wavelength) + " wavelengths");
        SimulationState start = MakeDefaultState();
        start.Guide.WaveType = c.Te ? 0 : 1;
        start.Guide.m = mode.m;
        start.Guide.n = mode.n;
        start.Guide.z0 = z0;
        start.Display.LineNumberEyz = start.Display.LineNumberExz = 3;
        start.Display.LineNumberHyz = start.Display.LineNumberHxz = 3;
        SimulationState s = Prepared(start);
        const PixelRect view = c.Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
        const double S = s.Layout.Scale;
        const double zOffset = ZOffset(s);
        const std::vector<Arrow> arrows = Arrows(Draw(c.Draw, s).List);
        int32_t checked = 0;
        for (const Arrow& a : arrows) {
          const double across = (a.Y + 0.5 - view.Top) / S;
          const double z = (a.X + 0.5 - view.Left) / S - zOffset;  // same phase as the absolute position
          const double value =
              c.Side ? c.Field(s, s.Cuts.IntersectionX, across, z) : c.Field(s, across, s.Cuts.IntersectionY, z);
          if (std::abs(value) < 1e-6) continue;  // TE(m,0) top view: no Ex at all, TE(0,n) side view no Ey
          ++checked;
          if (c.Along) {
            EXPECT_EQ(a.Points, value > 0 ? Direction::Right : Direction::Left) << a.X << "," << a.Y;
          } else {
            EXPECT_EQ(a.Points, value > 0 ? Direction::Down : Direction::Up) << a.X << "," << a.Y;
          }
        }
        const bool noField = c.Te && !c.Along && (c.Side ? mode.m == 0 : mode.n == 0);
        if (!noField) {
          EXPECT_GT(checked, 8);
        }
      }
    }
  }
}

// z0 = 0: the nodes are 0, Pi/kz, 2·Pi/kz, … by repeated addition, and the traced lines of
// neighbouring nodes start with arrows pointing opposite ways, over thirty nodes and more.
TEST(ArrowDirections, NeighbouringNodesOfTracedLinesPointOppositeWays) {
  for (double kz : {50.0, 137.0, 500.0, 2718.0, 5000.0}) {
    for (Renderer r : {RenderTeH_YZ, RenderTmE_XZ}) {
      SCOPED_TRACE(kz);
      SimulationState start = Mode(r == RenderTeH_YZ, 1, 1);
      start.Guide.kz = kz;
      start.Guide.c = 32 * StoredPi / kz;
      start.Display.LineNumberHyz = start.Display.LineNumberExz = 1;
      SimulationState s = Prepared(start, 3000, 700);
      std::map<int32_t, Direction> firstAt;
      for (const Arrow& a : Arrows(Draw(r, s).List)) firstAt.emplace(a.X, a.Points);
      ASSERT_GE(firstAt.size(), 31u);
      for (auto it = firstAt.begin(); std::next(it) != firstAt.end(); ++it) {
        EXPECT_TRUE(Opposite(it->second, std::next(it)->second)) << it->first;
      }
    }
  }
}

// Shifting the shown length by half a guide wavelength shows the opposite half wave: the same
// lines at the same places, every arrow reversed.
TEST(ArrowDirections, HalfAWavelengthFurtherEveryArrowIsReversed) {
  for (const DirectionCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    SimulationState start = Mode(c.Te, 2, 1);
    start.Guide.z0 = 0.0011;
    SimulationState a = Prepared(start);
    start.Guide.z0 = 0.0011 + StoredPi / 500;
    SimulationState b = Prepared(start);
    const std::vector<Arrow> before = Arrows(Draw(c.Draw, a).List);
    const std::vector<Arrow> after = Arrows(Draw(c.Draw, b).List);
    ASSERT_FALSE(before.empty());
    size_t matched = 0;
    for (const Arrow& x : before) {
      for (const Arrow& y : after) {
        if (std::abs(x.X - y.X) <= 1 && x.Y == y.Y) {
          EXPECT_TRUE(Opposite(x.Points, y.Points)) << x.X << "," << x.Y;
          ++matched;
          break;
        }
      }
    }
    EXPECT_GE(matched, before.size() * 9 / 10);
  }
}

}  // namespace
}  // namespace kalvor::test
