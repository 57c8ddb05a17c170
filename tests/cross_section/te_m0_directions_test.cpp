// TE(m,0) cross-sections against the field: Ey ∝ sin(kx·x) and Hx ∝ sin(kx·x) do not depend
// on y, change sign from column to column, and E × H points along +z, the way the side and
// top views show the wave travelling.
#include <gtest/gtest.h>

#include <limits>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

TEST(TeM0CrossSection, ArrowsPointAlongTheFieldAndEcrossHAlongPlusZ) {
  for (const int32_t m : {1, 2, 3}) {
    for (const double z0Share : {0.0, 0.37}) {
      for (const double cutShare : {0.0, 0.5}) {
        SCOPED_TRACE(::testing::Message()
                     << "TE(" << m << ",0) z0 " << z0Share << " λg, cut moved " << cutShare << " λg");
        SimulationState start = ModeState(0, m, 0);
        const double wavelength = 2 * HalfGuideWavelength(start);
        start.Guide.z0 = z0Share * wavelength;
        const SimulationState s = Prepared(WithZCutMovedBy(start, cutShare * wavelength));
        // The phase of the absolute cut position z0 + IntersectionZ.
        const double z = s.Cuts.IntersectionZ - ZOffset(s);

        const std::vector<ArrowHead> e = ArrowHeads(RenderTeE_XY, s);
        const std::vector<ArrowHead> h = ArrowHeads(RenderTeH_XY, s);
        ASSERT_EQ(e.size(), static_cast<size_t>(2 * s.Display.LineNumberExy * m));
        ASSERT_EQ(h.size(), static_cast<size_t>(2 * s.Display.LineNumberHxy * m));

        // Screen y grows down like the guide's y: an arrow pointing up shows Ey < 0.
        for (const ArrowHead& a : e) {
          const Tip t = GuidePoint(s, a);
          const double ey = TeEy(s, t.x, t.y, z);
          ASSERT_GT(std::abs(ey), 1.0) << a.X << "," << a.Y;
          EXPECT_EQ(Classify(a), ey > 0 ? Pointing::Down : Pointing::Up) << a.X << "," << a.Y;
        }
        for (const ArrowHead& a : h) {
          const Tip t = GuidePoint(s, a);
          const double hx = TeHx(s, t.x, t.y, z);
          ASSERT_GT(std::abs(hx), 1.0) << a.X << "," << a.Y;
          EXPECT_EQ(Classify(a), hx > 0 ? Pointing::Right : Pointing::Left) << a.X << "," << a.Y;
        }

        ExpectPowerAlongPlusZ(e, h);
      }
    }
  }
}

}  // namespace
}  // namespace kalvor::test
