// The field below cut-off in the side and top views, against its closed form: the level
// curves of g(u)·e^(−αz) and the lines at equal shares of e^(−αz), normalised at the view's
// left edge whatever z0 is; the field pulses in place, E and H a quarter period apart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "longitudinal/longitudinal_support.h"
#include "model/truncate.h"
#include "model/wave_phase.h"

namespace kalvor::test {
namespace {

// A mode of an a × b guide below its cut-off at frequency f (Hz), at phase degrees.
SimulationState Below(bool te, int32_t m, int32_t n, double a, double b, double f, double degrees) {
  SimulationState s = Mode(te, m, n);
  s.Guide.a = a;
  s.Guide.b = b;
  s.Guide.c = 0.03;
  s.Guide.BelowCutoff = 1;
  s.Guide.WaveParamSelect = 1;
  s.Guide.FreeWavelength = 299792458.0 / f;
  EXPECT_TRUE(AcceptGuideData(s).Ok);
  EXPECT_TRUE(IsEvanescent(s));
  return StateAtPhase(Prepared(s), PhaseFromDegrees(s, degrees));
}

struct Stroke {
  int32_t X, Y;
  double Dx, Dy;  // the way the arrowhead points on screen (y down)
};

// The arrowheads: the lines that are there with arrows on and not with arrows off, as pairs of
// strokes from a common tip.
std::vector<Stroke> ArrowsOf(Renderer draw, SimulationState s, int32_t DisplaySettings::*mode) {
  s.Display.*mode = 0;
  const std::vector<ListLine> all = Draw(draw, s).List.Lines;
  s.Display.*mode = 2;
  const std::vector<ListLine> plain = Draw(draw, s).List.Lines;
  std::vector<ListLine> extra;
  size_t j = 0;
  for (const ListLine& l : all) {
    if (j < plain.size() && l.X1 == plain[j].X1 && l.Y1 == plain[j].Y1 && l.X2 == plain[j].X2 && l.Y2 == plain[j].Y2) {
      ++j;
    } else {
      extra.push_back(l);
    }
  }
  std::vector<Stroke> arrows;
  EXPECT_EQ(extra.size() % 2, 0u);
  for (size_t i = 0; i + 1 < extra.size(); i += 2) {
    const ListLine& p = extra[i];
    const ListLine& q = extra[i + 1];
    EXPECT_TRUE(p.X1 == q.X1 && p.Y1 == q.Y1);
    arrows.push_back({p.X1, p.Y1, 2.0 * p.X1 - p.X2 - q.X2, 2.0 * p.Y1 - p.Y2 - q.Y2});
  }
  return arrows;
}

struct LevelCase {
  const char* name;
  Renderer draw;
  bool te, side;
  int32_t m, n;
  double a, b, f;
};

const LevelCase LevelCases[] = {
    {"TE11 side, start-up guide, 15 GHz", RenderTeH_YZ_Below, true, true, 1, 1, 0.015, 0.01, 15e9},
    {"TE01 side, start-up guide, 12 GHz", RenderTeH_YZ_Below, true, true, 0, 1, 0.015, 0.01, 12e9},
    {"TE02 side, start-up guide, 20 GHz", RenderTeH_YZ_Below, true, true, 0, 2, 0.015, 0.01, 20e9},
    {"TE10 top, WR-90, 5 GHz", RenderTeH_XZ_Below, true, false, 1, 0, 0.02286, 0.01016, 5e9},
    {"TE21 top, WR-90, 12 GHz", RenderTeH_XZ_Below, true, false, 2, 1, 0.02286, 0.01016, 12e9},
    {"TM11 side, WR-90, 10 GHz", RenderTmE_YZ_Below, false, true, 1, 1, 0.02286, 0.01016, 10e9},
    {"TM21 top, start-up guide, 20 GHz", RenderTmE_XZ_Below, false, false, 2, 1, 0.015, 0.01, 20e9},
};

// Every segment of a curved view lies, within a pixel, on one of the levels (2i − 1)/(2N) of
// g(u)·e^(−αz), z from the view's left edge.
TEST(BelowCutoff, LevelCurvesLieOnTheirLevels) {
  for (const LevelCase& c : LevelCases) {
    SCOPED_TRACE(c.name);
    SimulationState s = Below(c.te, c.m, c.n, c.a, c.b, c.f, 45);
    s.Display.ArrowHyz = s.Display.ArrowHxz = s.Display.ArrowEyz = s.Display.ArrowExz = 2;
    const PixelRect view = c.side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const double scale = s.Layout.Scale;
    const double alpha = s.Derived.Alpha;
    const int32_t across = c.side ? c.n : c.m;
    const double extent = c.side ? c.b : c.a;
    const double k = across * StoredPi / extent;
    const int32_t lines = c.side ? (c.te ? s.Display.LineNumberHyz : s.Display.LineNumberEyz)
                                 : (c.te ? s.Display.LineNumberHxz : s.Display.LineNumberExz);
    // Across the guide the cells are laid out on the view's own pixel height, as in every view.
    const double acrossScale = (view.Bottom - view.Top) / extent;
    const auto psi = [&](double px, double py) {
      const double z = (px - view.Left) / scale;
      const double u = (py - view.Top) / acrossScale;
      return std::abs(c.te ? std::sin(k * u) : std::cos(k * u)) * std::exp(-alpha * z);
    };
    const std::vector<ListLine> segments = Draw(c.draw, s).List.Lines;
    ASSERT_GT(segments.size(), 200u);
    size_t checked = 0;
    for (const ListLine& l : segments) {
      for (const auto& [x, y] : {std::pair{l.X1, l.Y1}, std::pair{l.X2, l.Y2}}) {
        // The pixel holds the curve's point: ψ over the pixel, widened by half a pixel, must
        // reach a level.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (double dx : {-0.5, 0.5, 1.5}) {
          for (double dy : {-0.5, 0.5, 1.5}) {
            const double v = psi(x + dx, y + dy);
            lo = std::min(lo, v), hi = std::max(hi, v);
          }
        }
        bool onLevel = false;
        for (int32_t i = 1; i <= lines; ++i) {
          const double level = (2.0 * i - 1) / (2.0 * lines);
          onLevel = onLevel || (level >= lo && level <= hi);
        }
        EXPECT_TRUE(onLevel) << x << "," << y << " ψ " << lo << " … " << hi;
        ++checked;
      }
    }
    EXPECT_GT(checked, 400u);
  }
}

// The lines across the guide stand where e^(−α·z_i) = 1 − (2i − 1)/(2N)·(1 − e^(−α·c)).
TEST(BelowCutoff, LinesAcrossAtEqualSharesOfTheDecay) {
  struct Case {
    const char* name;
    Renderer draw;
    bool te, side;
    int32_t m, n;
  };
  const Case cases[] = {{"TE10 side", RenderTeE_YZ_Below, true, true, 1, 0},
                        {"TE11 top", RenderTeE_XZ_Below, true, false, 1, 1},
                        {"TE01 top", RenderTeE_XZ_Below, true, false, 0, 1},
                        {"TM11 side", RenderTmH_YZ_Below, false, true, 1, 1},
                        {"TM21 top", RenderTmH_XZ_Below, false, false, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = Below(c.te, c.m, c.n, 0.02286, 0.01016, 5e9, 30);
    s.Display.ArrowEyz = s.Display.ArrowExz = s.Display.ArrowHyz = s.Display.ArrowHxz = 2;
    const PixelRect view = c.side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
    const double alpha = s.Derived.Alpha;
    const double length = s.Guide.c;
    const int32_t lines = c.te ? (c.side ? s.Display.LineNumberEyz : s.Display.LineNumberExz)
                               : (c.side ? s.Display.LineNumberHyz : s.Display.LineNumberHxz);
    std::set<int32_t> expected;
    for (int32_t i = 1; i <= lines; ++i) {
      const double share = (2.0 * i - 1) / (2.0 * lines);
      const double z = -std::log(1 - share * (1 - std::exp(-alpha * length))) / alpha;
      expected.insert(ToPixel(view.Left + z * s.Layout.Scale));
    }
    std::set<int32_t> columns;
    for (const ListLine& l : Draw(c.draw, s).List.Lines) {
      EXPECT_EQ(l.X1, l.X2);
      columns.insert(l.X1);
    }
    EXPECT_EQ(columns, expected);
  }
}

// Normalised at the left edge of the shown length, the picture does not depend on z0.
TEST(BelowCutoff, SamePictureWhateverTheStart) {
  SimulationState s = Below(true, 1, 1, 0.015, 0.01, 15e9, 60);
  SimulationState moved = s;
  moved.Guide.z0 = 0.01;
  for (const RendererRow& row : RendererTable()) {
    if (!row.BelowCutoff || row.Wave != WaveKind::TE) continue;
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Draw(row.Draw, s).List.Raw, Draw(row.Draw, moved).List.Raw);
  }
}

// The field pulses in place, E and H a quarter period apart: every arrowhead of every view
// points along its field at its tip at the instant drawn (E ∝ −sin φ, H ∝ cos φ, so the E
// arrows turn at 0° and 180°, the H arrows at 90° and 270°), and at φ = 0 there is no E at all,
// at 90° no H.
TEST(BelowCutoff, ArrowsFollowTheFieldAtEveryInstant) {
  enum class Where { CrossSection, Side, Top };
  struct Field {
    const char* name;
    Renderer draw;
    int32_t DisplaySettings::*arrows;
    bool electric;
    Where where;
  };
  const Field fields[] = {
      {"E cross-section", RenderTeE_XY_Below, &DisplaySettings::ArrowExy, true, Where::CrossSection},
      {"E side", RenderTeE_YZ_Below, &DisplaySettings::ArrowEyz, true, Where::Side},
      {"E top", RenderTeE_XZ_Below, &DisplaySettings::ArrowExz, true, Where::Top},
      {"H cross-section", RenderTeH_XY_Below, &DisplaySettings::ArrowHxy, false, Where::CrossSection},
      {"H side", RenderTeH_YZ_Below, &DisplaySettings::ArrowHyz, false, Where::Side},
      {"H top", RenderTeH_XZ_Below, &DisplaySettings::ArrowHxz, false, Where::Top}};
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    for (const double degrees : {10.0, 80.0, 100.0, 170.0, 190.0, 260.0, 280.0, 350.0}) {
      SCOPED_TRACE(degrees);
      const SimulationState s = Below(true, 1, 1, 0.015, 0.01, 15e9, degrees);
      SimulationState shape = s;  // the z component's amplitude takes α for kz
      shape.Guide.kz = s.Derived.Alpha;
      const double phase = degrees * StoredPi / 180;
      const double time = field.electric ? -std::sin(phase) : std::cos(phase);
      const std::vector<Stroke> arrows = ArrowsOf(field.draw, s, field.arrows);
      ASSERT_GT(arrows.size(), 4u);
      const double scale = s.Layout.Scale;
      for (const Stroke& a : arrows) {
        double right = 0, down = 0;  // the field on the screen
        if (field.where == Where::CrossSection) {
          const double x = (a.X + 0.5 - s.Layout.ViewXY.Left) / scale, y = (a.Y + 0.5 - s.Layout.ViewXY.Top) / scale;
          right = field.electric ? TeEx(shape, x, y, -1) : TeHx(shape, x, y, -1);
          down = field.electric ? TeEy(shape, x, y, -1) : TeEx(shape, x, y, -1);
        } else if (field.where == Where::Side) {
          const PixelRect& v = s.Layout.ViewYZ;
          const double y = (a.Y + 0.5 - v.Top) * s.Guide.b / (v.Bottom - v.Top);
          const double x = s.Cuts.IntersectionX;
          right = field.electric ? 0 : TeHz(shape, x, y, -1);
          down = field.electric ? TeEy(shape, x, y, -1) : TeEx(shape, x, y, -1);
        } else {
          const PixelRect& v = s.Layout.ViewXZ;
          const double x = (a.Y + 0.5 - v.Top) * s.Guide.a / (v.Bottom - v.Top);
          const double y = s.Cuts.IntersectionY;
          right = field.electric ? 0 : TeHz(shape, x, y, -1);
          down = field.electric ? TeEx(shape, x, y, -1) : TeHx(shape, x, y, -1);
        }
        EXPECT_GT((a.Dx * right + a.Dy * down) * time, 0) << a.X << "," << a.Y;
      }
    }
    // The field that vanishes at this instant draws nothing.
    SimulationState s = Below(true, 1, 1, 0.015, 0.01, 15e9, field.electric ? 0 : 90);
    s.Display.WaitingPeriod = 0.001;
    const Drawn none = Draw(field.draw, s);
    EXPECT_TRUE(none.List.Raw.empty());
    EXPECT_EQ(none.Pauses, 0);
  }
}

// In the top view of TE10 (where the drawn lines are the true field lines) every arrowhead of
// the level curves points along the field (Hz, Hx) at its tip.
TEST(BelowCutoff, ArrowsAlongTheFieldAtTheirTips) {
  for (const double degrees : {30.0, 150.0}) {
    SCOPED_TRACE(degrees);
    const SimulationState s = Below(true, 1, 0, 0.02286, 0.01016, 5e9, degrees);
    const PixelRect view = s.Layout.ViewXZ;
    const double kx = StoredPi / s.Guide.a;
    const double alpha = s.Derived.Alpha;
    const double time = std::cos(degrees * StoredPi / 180);
    const std::vector<Stroke> arrows = ArrowsOf(RenderTeH_XZ_Below, s, &DisplaySettings::ArrowHxz);
    ASSERT_EQ(arrows.size(), static_cast<size_t>(2 * s.Display.LineNumberHxz));
    for (const Stroke& a : arrows) {
      const double x = (a.Y + 0.5 - view.Top) / s.Layout.Scale;
      // Hx = (α·kx/kc²)·sin(kx·x), Hz = cos(kx·x), both times cos φ·e^(−αz); screen x is z, y is x.
      const double hz = std::cos(kx * x) * time;
      const double hx = alpha / kx * std::sin(kx * x) * time;
      const double cosine = (a.Dx * hz + a.Dy * hx) / (std::hypot(a.Dx, a.Dy) * std::hypot(hz, hx));
      EXPECT_GT(cosine, std::cos(10 * StoredPi / 180)) << a.X << "," << a.Y;
    }
  }
}

// Far below cut-off (α·c up to 1e4), exactly at cut-off (α = 0) and with a huge index the
// whole picture ends, with every point in the client area.
TEST(BelowCutoff, ExtremesEndInsideTheClient) {
  struct Case {
    const char* name;
    bool te;
    int32_t m, n;
    double f;  // Units: Hz; 0: exactly at cut-off
  };
  const Case cases[] = {{"α·c = 1e4", true, 1, 1061, 1e9}, {"TM α·c = 1e4", false, 2, 1061, 1e9},
                        {"at cut-off", true, 1, 1, 0},     {"TM at cut-off", false, 1, 1, 0},
                        {"huge n", true, 0, 100000, 30e9}, {"TE10 at cut-off", true, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s = Mode(c.te, c.m, c.n);
    s.Guide.Type = 1;
    s.Guide.c = 0.03;
    s.Guide.BelowCutoff = 1;
    s.Guide.WaveParamSelect = 1;
    DeriveFromKz(s);
    s.Guide.FreeWavelength = c.f == 0 ? s.Derived.CutoffWavelength : 299792458.0 / c.f;
    ASSERT_TRUE(AcceptGuideData(s).Ok);
    s = StateAtPhase(s, PhaseFromDegrees(s, 45));
    RecordingCanvas canvas(1000, 700);
    PaintPicture(canvas, s, PixelRect{0, 0, 1000, 700});
    const DisplayList list = ParseDisplayList(canvas.Text());
    size_t inside = 0;
    for (const ListLine& l : list.Lines) {
      EXPECT_TRUE(l.X1 >= -8 && l.X1 <= 1008 && l.Y1 >= -8 && l.Y1 <= 708) << l.X1 << "," << l.Y1;
      EXPECT_TRUE(l.X2 >= -8 && l.X2 <= 1008 && l.Y2 >= -8 && l.Y2 <= 708) << l.X2 << "," << l.Y2;
      ++inside;
    }
    EXPECT_GT(inside, 20u);
  }
}

}  // namespace
}  // namespace kalvor::test
