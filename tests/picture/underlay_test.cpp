// The field-strength underlays: the maps carry the power and energy the closed forms give,
// they sit under everything without changing a line, follow the wave's phase where the
// quantity does, and the work limit keeps a huge map out.
#include "picture/underlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/readouts.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

struct ModeCase {
  const char* name;
  int32_t wave, m, n;
  double a, b, kz;
};

const ModeCase Modes[] = {
    {"TE11 default guide", 0, 1, 1, 0.015, 0.01, 500},
    {"TE10 WR-90 10 GHz", 0, 1, 0, 0.02286, 0.01016, 158.2383},
    {"TM11 default guide", 1, 1, 1, 0.015, 0.01, 500},
    {"TE21", 0, 2, 1, 0.015, 0.01, 900},
    {"TM23", 1, 2, 3, 0.03, 0.02, 300},
};

SimulationState Prepared(const ModeCase& c, int32_t width = 1000, int32_t height = 700) {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  s.Guide.WaveType = c.wave;
  s.Guide.m = c.m;
  s.Guide.n = c.n;
  s.Guide.a = c.a;
  s.Guide.b = c.b;
  s.Guide.kz = c.kz;
  EXPECT_TRUE(DeriveFromKz(s).Ok) << c.name;
  ComputeLayout(s, width, height);
  ComputeNormalisation(s);
  PlaceCutsIfUnplaced(s);
  return s;
}

// Σ value·ΔA over the view's pixels, and the smallest value.
std::pair<double, double> Integral(const DensityMap& map) {
  std::vector<double> row(static_cast<size_t>(map.Width()));
  double sum = 0, least = INFINITY;
  for (int32_t j = 0; j < map.Height(); ++j) {
    map.Row(j, row.data());
    for (const double v : row) {
      sum += v * map.PixelArea();
      least = std::min(least, v);
    }
  }
  return {sum, least};
}

TEST(Underlay, CrossSectionCarriesOneWattAndEnergyAtTheGroupVelocity) {
  for (const ModeCase& c : Modes) {
    SCOPED_TRACE(c.name);
    const SimulationState s = Prepared(c);
    const DensityMap power(s, ViewPlane::CrossSection, DensityQuantity::PowerFlow, ZOffset(s));
    ASSERT_TRUE(power.Valid());
    const auto [p, least] = Integral(power);
    EXPECT_NEAR(p, 1.0, 0.005);  // the closed form sets 1 W
    EXPECT_GE(least, 0.0);
    // W′ = ∫⟨w⟩ dA; P/W′ is the group velocity c0²·β/ω.
    const DensityMap energy(s, ViewPlane::CrossSection, DensityQuantity::MeanEnergyDensity, ZOffset(s));
    const double w = Integral(energy).first;
    const ModeAmplitude amp = AmplitudeForOneWatt(s);
    const double vg = SpeedOfLight * SpeedOfLight * amp.Beta / amp.Omega;
    EXPECT_NEAR(p / w / vg, 1.0, 0.005);
  }
}

// In a filled guide the power still comes out at 1 W and the energy moves at the filled
// guide's group velocity, as the readouts give it.
TEST(Underlay, FilledGuideCarriesOneWattAtItsGroupVelocity) {
  for (const ModeCase& c : Modes) {
    SCOPED_TRACE(c.name);
    SimulationState s = Prepared(c);
    s.Guide.EpsilonR = 2.08;
    ASSERT_TRUE(DeriveFromKz(s).Ok);
    const DensityMap power(s, ViewPlane::CrossSection, DensityQuantity::PowerFlow, ZOffset(s));
    ASSERT_TRUE(power.Valid());
    const double p = Integral(power).first;
    EXPECT_NEAR(p, 1.0, 0.005);
    const DensityMap energy(s, ViewPlane::CrossSection, DensityQuantity::MeanEnergyDensity, ZOffset(s));
    const double vg = ComputeReadouts(s).GroupVelocityRatio * SpeedOfLight;
    EXPECT_NEAR(p / Integral(energy).first / vg, 1.0, 0.005);
  }
}

// The time-averaged quantities hold still while the wave moves; the instantaneous ones repeat
// every half guide wavelength and change in between.
TEST(Underlay, FollowsThePhaseWhereTheQuantityDoes) {
  const SimulationState base = Prepared(Modes[0]);
  const double lambda = 2 * base.Derived.Pi / base.Guide.kz;
  auto image = [&](ViewPlane view, DensityQuantity q, double shift) {
    SimulationState s = base;
    s.Guide.z0 = shift;
    return MakeUnderlayPicture(DensityMap(s, view, q, ZOffset(s)), true).Image.Pixels;
  };
  for (const ViewPlane view : {ViewPlane::CrossSection, ViewPlane::Side, ViewPlane::Top}) {
    EXPECT_EQ(image(view, DensityQuantity::PowerFlow, 0), image(view, DensityQuantity::PowerFlow, lambda / 4));
    EXPECT_EQ(image(view, DensityQuantity::MeanEnergyDensity, 0),
              image(view, DensityQuantity::MeanEnergyDensity, lambda / 3));
    for (const DensityQuantity q :
         {DensityQuantity::ElectricSquared, DensityQuantity::MagneticSquared, DensityQuantity::EnergyDensity}) {
      EXPECT_NE(image(view, q, 0), image(view, q, lambda / 4)) << static_cast<int>(q);
    }
  }
  // Half a wavelength on, the side view's |E|² is the same map up to rounding: compare levels.
  const auto now = image(ViewPlane::Side, DensityQuantity::ElectricSquared, 0);
  const auto later = image(ViewPlane::Side, DensityQuantity::ElectricSquared, lambda / 2);
  size_t differing = 0;
  for (size_t i = 0; i < now.size(); ++i) differing += now[i] != later[i];
  EXPECT_LT(differing, now.size() / 100);
}

// TE10: the power map reaches the top of the scale on x = a/2, is the same on both sides of
// it, and constant down each column.
TEST(Underlay, Te10PowerMapPeaksOnTheMiddleAndIsSymmetric) {
  const SimulationState s = Prepared(Modes[1]);
  const UnderlayPicture picture =
      MakeUnderlayPicture(DensityMap(s, ViewPlane::CrossSection, DensityQuantity::PowerFlow, ZOffset(s)), false);
  const RasterImage& im = picture.Image;
  const auto& palette = UnderlayPalette();
  const int32_t w = im.Width;
  auto level = [&](uint32_t colour) { return std::find(palette.begin(), palette.end(), colour) - palette.begin(); };
  for (int32_t y = 0; y < im.Height; y += 7) {
    for (int32_t x = 0; x < w; ++x) {
      // Mirror pixels may fall on the two sides of a level's edge by rounding: one level apart.
      ASSERT_LE(std::abs(level(im.Pixels[static_cast<size_t>(y) * w + x]) -
                         level(im.Pixels[static_cast<size_t>(y) * w + (w - 1 - x)])),
                1)
          << x;
      ASSERT_EQ(im.Pixels[static_cast<size_t>(y) * w + x], im.Pixels[static_cast<size_t>(x)]);  // as row 0
    }
  }
  EXPECT_EQ(im.Pixels[static_cast<size_t>(w / 2)], palette.back());
  EXPECT_EQ(im.Pixels[0], palette.front());
}

test::DisplayList Picture(SimulationState s, int32_t width = 1000, int32_t height = 700) {
  RecordingCanvas canvas(width, height);
  PaintPicture(canvas, s, PixelRect{0, 0, width, height});
  return test::ParseDisplayList(canvas.Text());
}

// With every underlay on, the picture holds the same lines and rectangles in the same order;
// the maps come right after the background, one per view, over the view's rectangle, and each
// has its legend bar (a text and a bar image) in the caption band.
TEST(Underlay, LinesUnchangedMapsFirstLegendsInTheBand) {
  for (const ModeCase& c : Modes) {
    SCOPED_TRACE(c.name);
    SimulationState off = Prepared(c);
    off.Cuts = CutPositions{};
    SimulationState on = off;
    on.Display.UnderlayXY = 1;
    on.Display.UnderlayYZ = 2;
    on.Display.UnderlayXZ = 4;
    const test::DisplayList a = Picture(off), b = Picture(on);
    ASSERT_EQ(a.Lines.size(), b.Lines.size());
    for (size_t i = 0; i < a.Lines.size(); ++i) {
      const test::ListLine &x = a.Lines[i], &y = b.Lines[i];
      ASSERT_TRUE(x.X1 == y.X1 && x.Y1 == y.Y1 && x.X2 == y.X2 && x.Y2 == y.Y2 && x.Color == y.Color) << i;
    }
    ASSERT_EQ(a.Rects.size(), b.Rects.size());
    ASSERT_EQ(b.Texts.size(), a.Texts.size() + 3);
    EXPECT_EQ(std::count_if(a.Raw.begin(), a.Raw.end(), [](const std::string& r) { return r.rfind("image", 0) == 0; }), 0);

    // Background, then the three maps and bars, then the first wall.
    const PixelRect views[] = {on.Layout.ViewXY, on.Layout.ViewYZ, on.Layout.ViewXZ};
    ASSERT_GE(b.Raw.size(), 10u);
    EXPECT_EQ(b.Raw[0].rfind("rect 0 0 1000 700", 0), 0u);
    size_t row = 1;
    for (const PixelRect& v : views) {
      const std::string expected = "image " + std::to_string(v.Left) + " " + std::to_string(v.Top) + " " +
                                   std::to_string(v.Right) + " " + std::to_string(v.Bottom) + " " +
                                   std::to_string(v.Right - v.Left) + " " + std::to_string(v.Bottom - v.Top) + " ";
      EXPECT_EQ(b.Raw[row].rfind(expected, 0), 0u) << b.Raw[row];
      EXPECT_EQ(b.Raw[row + 1].rfind("text ", 0), 0u) << b.Raw[row + 1];
      EXPECT_EQ(b.Raw[row + 2].rfind("image " + std::to_string(on.Layout.ViewXY.Left) + " ", 0), 0u) << b.Raw[row + 2];
      row += 3;
    }
    EXPECT_EQ(b.Raw[row], a.Raw[1]);  // the first wall
  }
}

TEST(Underlay, LegendTextsNameQuantityViewRangeAndUnit) {
  EXPECT_EQ(UnderlayLegendText(DensityQuantity::PowerFlow, ViewPlane::CrossSection, 8611.1),
            "\u27E8Sz\u27E9 x,y: 0 \u2013 8610 W/m\u00B2 (1 W)");
  EXPECT_EQ(UnderlayLegendText(DensityQuantity::ElectricSquared, ViewPlane::Side, 1.234e8),
            "|E|\u00B2 y,z: 0 \u2013 1.23e+08 (V/m)\u00B2 (1 W)");
  EXPECT_EQ(UnderlayLegendText(DensityQuantity::MeanEnergyDensity, ViewPlane::Top, 2.5e-6),
            "\u27E8w\u27E9 x,z: 0 \u2013 2.50e-06 J/m\u00B3 (1 W)");
  EXPECT_EQ(UnderlayLegendText(DensityQuantity::Off, ViewPlane::Top, 1.0), "");
}

// "Gesamtbetrachtung" scales to the guide's maximum, "Einzelbetrachtungen" to the view's: the
// side view at x = a/4 of TE11 sees only part of the largest field, so only its own scale
// reaches the top colour.
TEST(Underlay, WholeGuideReferenceIsTheGuideMaximum) {
  SimulationState s = Prepared(Modes[0]);
  const DensityMap side(s, ViewPlane::Side, DensityQuantity::ElectricSquared, ZOffset(s));
  const UnderlayPicture whole = MakeUnderlayPicture(side, true);
  const UnderlayPicture own = MakeUnderlayPicture(side, false);
  EXPECT_EQ(whole.Reference, side.Terms().GuideMaximum);
  EXPECT_LE(own.Reference, whole.Reference);
  EXPECT_GT(own.Reference, 0.0);
  const auto& palette = UnderlayPalette();
  EXPECT_EQ(std::count(whole.Image.Pixels.begin(), whole.Image.Pixels.end(), palette.back()), 0);
  EXPECT_GT(std::count(own.Image.Pixels.begin(), own.Image.Pixels.end(), palette.back()), 0);
}

// The scale gets darker step by step, stays lighter than the line colours and holds no red or
// blue cast.
TEST(Underlay, PaletteFallsInBrightnessAndLeavesTheLinesReadable) {
  const auto& palette = UnderlayPalette();
  auto luma = [](uint32_t c) { return 0.299 * (c & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * ((c >> 16) & 0xFF); };
  for (size_t i = 1; i < palette.size(); ++i) EXPECT_LT(luma(palette[i]), luma(palette[i - 1])) << i;
  EXPECT_GT(luma(palette.back()), 120.0);
  EXPECT_GT(luma(palette.back()), 1.5 * luma(0x000000FF));  // red lines
  for (const uint32_t c : palette) EXPECT_LE(c >> 16 & 0xFF, c >> 8 & 0xFF);  // blue never above green
}

// A map of more pixels than the limit is left out whole, with the caption band's notice, and
// the rest of the picture is drawn.
TEST(Underlay, AHugeMapIsLeftOutByTheWorkLimit) {
  SimulationState s = Prepared(Modes[0], 20000, 14000);
  s.Cuts = CutPositions{};
  s.Display.UnderlayXY = 1;
  s.Display.LineNumberExy = s.Display.LineNumberHxy = 1;
  const test::DisplayList list = Picture(s, 20000, 14000);
  EXPECT_EQ(std::count_if(list.Raw.begin(), list.Raw.end(), [](const std::string& r) { return r.rfind("image", 0) == 0; }), 0);
  EXPECT_TRUE(std::any_of(list.Texts.begin(), list.Texts.end(),
                          [](const test::ListText& t) { return t.Text.rfind("Zu viele", 0) == 0; }));
  EXPECT_FALSE(list.Lines.empty());
}

}  // namespace
}  // namespace kalvor
