// The wall layers read back from their display lists and checked against the picture's own
// field functions: the current lines of the unrolled walls lie on their level curves, every
// arrowhead points along J = n × H at its tip, TM currents run straight along z, and the marks
// and arrows along the side and top views' borders follow the charge and the axial current.
#include "picture/longitudinal/wall_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "longitudinal_support.h"
#include "model/truncate.h"
#include "model/wall_currents.h"
#include "model/wave_phase.h"
#include "picture/work_budget.h"

namespace kalvor {
namespace {

constexpr uint32_t Current = 0x00006400;

struct ModeCase {
  const char* Name;
  bool Te;
  int32_t m, n;
  double Kz;
};
const ModeCase Modes[] = {{"TE10", true, 1, 0, 400}, {"TE20", true, 2, 0, 500}, {"TE01", true, 0, 1, 400},
                          {"TE11", true, 1, 1, 500}, {"TE21", true, 2, 1, 700}, {"TM11", false, 1, 1, 500},
                          {"TM21", false, 2, 1, 700}};
struct GuideCase {
  const char* Name;
  double a, b, c;
};
const GuideCase Guides[] = {{"default", 0.015, 0.01, 0.015}, {"WR-90", 0.02286, 0.01016, 0.04}};
const double PhasesDegrees[] = {0, 60, 120};

SimulationState StateOf(const ModeCase& mode, const GuideCase& guide, double degrees) {
  SimulationState s = test::Mode(mode.Te, mode.m, mode.n);
  s.Guide.a = guide.a, s.Guide.b = guide.b, s.Guide.c = guide.c, s.Guide.kz = mode.Kz;
  s.Display.WallView = 1;
  s.Display.ColorCurrent = Current;
  DeriveFromKz(s);
  return test::Prepared(StateAtPhase(s, PhaseFromDegrees(s, degrees)));
}

template <class Body>
void ForEachCase(Body&& body) {
  for (const GuideCase& guide : Guides) {
    for (const ModeCase& mode : Modes) {
      for (double degrees : PhasesDegrees) {
        SCOPED_TRACE(std::string(mode.Name) + " in " + guide.Name + " at " + std::to_string(degrees) + " degrees");
        body(mode, StateOf(mode, guide, degrees));
      }
    }
  }
}

Renderer StripOf(const SimulationState& s) {
  return s.Guide.WaveType == 0 ? RenderTeWallStrip : RenderTmWallStrip;
}

// A point of the strip, read back from pixels: which wall, how far along it and the absolute z.
struct StripPoint {
  Wall Which;
  double S;  // Units: metres along the wall
  double Z;  // absolute z of the (phase-shifted) state. Units: metres
};
StripPoint PointAt(const SimulationState& s, double x, double y) {
  const double along = (y - s.Layout.ViewWall.Top) / s.Layout.Scale;
  const double a = s.Guide.a, b = s.Guide.b;
  const double starts[] = {0, a, a + b, 2 * a + b};
  size_t w = 0;
  for (size_t k = 1; k < 4; ++k) {
    if (along >= starts[k]) w = k;
  }
  return {AllWalls[w], along - starts[w], s.Guide.z0 + (x - s.Layout.ViewWall.Left) / s.Layout.Scale};
}

// J = n × H in (along the perimeter, along z) from the picture's field functions: TE H is
// (TeHx, TeEx, TeHz), TM H is (TmHx, TmEx, 0), each times a positive factor.
struct Vec {
  double S, Z;
};
Vec CurrentFromFieldFunctions(const SimulationState& s, Wall which, double along, double z) {
  const WallPoint p = PointOnWall(MakeWallWave(s), which, along);
  const bool te = s.Guide.WaveType == 0;
  const double hx = te ? TeHx(s, p.x, p.y, z) : TmHx(s, p.x, p.y, z);
  const double hy = te ? TeEx(s, p.x, p.y, z) : TmEx(s, p.x, p.y, z);
  const double hz = te ? TeHz(s, p.x, p.y, z) : 0.0;
  switch (which) {
    case Wall::Top:
      return {hz, -hx};
    case Wall::Right:
      return {hz, -hy};
    case Wall::Bottom:
      return {hz, hx};
    case Wall::Left:
      return {hz, hy};
  }
  return {0, 0};
}

struct Head {
  int32_t X, Y;
  double Dx, Dy;  // where it points, on screen (y down)
};

bool IsCurrentStroke(const test::ListLine& l) {
  const double length = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
  return l.Color == Current && length > test::TestArrowSize - 2 && length < test::TestArrowSize + 1;
}

// Arrowheads are two consecutive strokes from one tip; everything else is a segment.
void Split(const test::DisplayList& list, std::vector<Head>& heads, std::vector<test::ListLine>& segments) {
  const auto& lines = list.Lines;
  for (size_t k = 0; k < lines.size(); ++k) {
    const test::ListLine& a = lines[k];
    if (k + 1 < lines.size() && IsCurrentStroke(a) && IsCurrentStroke(lines[k + 1]) && lines[k + 1].X1 == a.X1 &&
        lines[k + 1].Y1 == a.Y1) {
      const test::ListLine& b = lines[k + 1];
      // The strokes run back from the tip.
      heads.push_back({a.X1, a.Y1, -((a.X2 - a.X1) + (b.X2 - b.X1)) / 1.0, -((a.Y2 - a.Y1) + (b.Y2 - b.Y1)) / 1.0});
      ++k;
    } else {
      segments.push_back(a);
    }
  }
}

bool InStrip(const SimulationState& s, const test::ListLine& l) {
  const PixelRect& r = s.Layout.ViewWall;
  return l.Y1 >= r.Top && l.Y1 <= r.Bottom && l.Y2 >= r.Top && l.Y2 <= r.Bottom;
}

bool IsCurrentShade(const SimulationState& s, uint32_t colour) {
  return colour != s.Display.ColorE && colour != s.Display.ColorMetal && colour != s.Display.ColorBackground;
}

// Pixels from (x, y) to the nearest TE current line: the level curves
// |sin theta| = C·|cos(ks·s')|^(β²/kc²), C = (2i − 1)/(2N), theta = kz·z.
double DistanceToLevelCurves(const SimulationState& s, int32_t x, int32_t y) {
  const WallWave w = MakeWallWave(s);
  const double scale = s.Layout.Scale;
  const double p = w.Beta * w.Beta / w.Kc2;
  const StripPoint at = PointAt(s, x + 0.5, y + 0.5);
  const double ks = WallWaveNumber(w, at.Which);
  const double pi = s.Derived.Pi;
  const int32_t count = s.Display.LineNumberWall;
  double best = std::numeric_limits<double>::infinity();
  for (int32_t i = 1; i <= count; ++i) {
    const double level = (2.0 * i - 1) / (2.0 * count);
    // Along z at this row: the curve stands asin(C·|cos|^p)/kz from a node.
    const double e = std::asin(level * std::pow(std::abs(std::cos(ks * at.S)), p)) / w.Beta;
    const double node = std::round(at.Z * w.Beta / pi) * pi / w.Beta;
    for (double k : {-1.0, 0.0, 1.0}) {
      for (double side : {-1.0, 1.0}) {
        best = std::min(best, std::abs(at.Z - (node + k * pi / w.Beta + side * e)) * scale);
      }
    }
    // Across the wall at this z.
    const double sine = std::abs(std::sin(w.Beta * at.Z));
    if (ks > 0 && sine <= level) {
      const double d = std::acos(std::pow(sine / level, 1 / p)) / ks;  // from the nearest ridge
      const double period = pi / ks;
      const double ridge = std::round(at.S / period) * period;
      for (double k : {-1.0, 0.0, 1.0}) {
        for (double side : {-1.0, 1.0}) {
          best = std::min(best, std::abs(at.S - (ridge + k * period + side * d)) * scale);
        }
      }
    }
  }
  return best;
}

TEST(WallStrip, TeCurrentLinesLieOnTheirLevelCurves) {
  ForEachCase([](const ModeCase& mode, SimulationState s) {
    if (!mode.Te) return;
    s.Display.ArrowWall = 2;
    const test::Drawn drawn = test::Draw(StripOf(s), s);
    size_t checked = 0;
    for (const test::ListLine& l : drawn.List.Lines) {
      if (!InStrip(s, l) || !IsCurrentShade(s, l.Color)) continue;
      ++checked;
      const double off = std::max(DistanceToLevelCurves(s, l.X1, l.Y1), DistanceToLevelCurves(s, l.X2, l.Y2));
      ASSERT_LE(off, 1.5) << l.X1 << "," << l.Y1 << " -> " << l.X2 << "," << l.Y2;
    }
    EXPECT_GT(checked, 200u);
  });
}

TEST(WallStrip, EveryArrowheadPointsAlongTheCurrentAtItsTip) {
  ForEachCase([](const ModeCase&, SimulationState s) {
    const test::Drawn drawn = test::Draw(StripOf(s), s);
    std::vector<Head> heads;
    std::vector<test::ListLine> segments;
    Split(drawn.List, heads, segments);
    ASSERT_GT(heads.size(), 10u);
    for (const Head& h : heads) {
      // The tip is the pixel the exact point fell in: J somewhere in it has the head's direction,
      // and J at its middle at least the head's sense. On screen z runs right, the perimeter down.
      double best = -1, middle = 0;
      for (int32_t iu = 0; iu <= 8; ++iu) {
        for (int32_t iv = 0; iv <= 8; ++iv) {
          const double u = iu / 8.0, v = iv / 8.0;
          const StripPoint at = PointAt(s, h.X + u, h.Y + v);
          const Vec j = CurrentFromFieldFunctions(s, at.Which, at.S, at.Z);
          const double cosine = (h.Dx * j.Z + h.Dy * j.S) / (std::hypot(h.Dx, h.Dy) * std::hypot(j.Z, j.S));
          best = std::max(best, cosine);
          if (u == 0.5 && v == 0.5) middle = cosine;
        }
      }
      EXPECT_GT(best, 0.98) << "tip " << h.X << "," << h.Y;
      EXPECT_GT(middle, 0.5) << "tip " << h.X << "," << h.Y;
    }
  });
}

TEST(WallStrip, TmCurrentRunsStraightAlongZ) {
  ForEachCase([](const ModeCase& mode, SimulationState s) {
    if (mode.Te) return;
    s.Display.ArrowWall = 2;
    size_t checked = 0;
    for (const test::ListLine& l : test::Draw(StripOf(s), s).List.Lines) {
      if (!InStrip(s, l) || !IsCurrentShade(s, l.Color)) continue;
      ++checked;
      EXPECT_EQ(l.Y1, l.Y2);
    }
    EXPECT_GT(checked, 1000u);
  });
}

TEST(WallStrip, Te10CentreLineIsAxialAndNarrowWallsTransverse) {
  SimulationState s = StateOf(Modes[0], Guides[1], 0);
  s.Display.ArrowWall = 2;
  const PixelRect& r = s.Layout.ViewWall;
  const int32_t centre = ToPixel(r.Top + s.Guide.a / 2 * s.Layout.Scale);
  const int32_t rightWall = ToPixel(r.Top + s.Guide.a * s.Layout.Scale);
  const int32_t bottomWall = ToPixel(r.Top + (s.Guide.a + s.Guide.b) * s.Layout.Scale);
  size_t crossingCentre = 0, onNarrowWall = 0;
  for (const test::ListLine& l : test::Draw(RenderTeWallStrip, s).List.Lines) {
    if (!IsCurrentShade(s, l.Color)) continue;
    // Lines reach the centre line only in its sinks: none runs across it.
    if ((l.Y1 - centre) * (l.Y2 - centre) < 0) ++crossingCentre;
    if (l.Y1 >= rightWall && l.Y2 <= bottomWall && l.Y1 <= bottomWall && l.Y2 >= rightWall) {
      ++onNarrowWall;
      EXPECT_EQ(l.X1, l.X2);
    }
  }
  EXPECT_EQ(crossingCentre, 0u);
  EXPECT_GT(onNarrowWall, 0u);
}

// Marks and arrows along the borders: "+" has a vertical stroke, "−" none.
struct Mark {
  int32_t X, Y;
  bool Positive;
};
std::vector<Mark> MarksIn(const test::DisplayList& list, uint32_t colour) {
  std::vector<Mark> marks;
  const auto& lines = list.Lines;
  for (size_t k = 0; k < lines.size(); ++k) {
    const test::ListLine& l = lines[k];
    if (l.Color != colour || l.Y1 != l.Y2) continue;
    const bool plus = k + 1 < lines.size() && lines[k + 1].Color == colour && lines[k + 1].X1 == lines[k + 1].X2;
    marks.push_back({(l.X1 + l.X2 - 1) / 2, l.Y1, plus});
    if (plus) ++k;
  }
  return marks;
}

TEST(WallBorders, ChargeMarksAndAxialArrowsFollowTheFieldsAtTheWalls) {
  ForEachCase([](const ModeCase& mode, SimulationState s) {
    const bool te = mode.Te;
    for (bool side : {true, false}) {
      SCOPED_TRACE(side ? "side view" : "top view");
      const Renderer r = side ? (te ? RenderTeWall_YZ : RenderTmWall_YZ) : (te ? RenderTeWall_XZ : RenderTmWall_XZ);
      const test::Drawn drawn = test::Draw(r, s);
      const wall::Borders borders = wall::BordersOf(s, side);
      const double scale = s.Layout.Scale;
      const double left = s.Layout.ViewYZ.Left;
      const double xc = s.Cuts.IntersectionX, yc = s.Cuts.IntersectionY;
      // E and n·E at the two borders from the field functions (positive factors left out).
      auto normalE = [&](bool upper, double z) {
        if (side) {
          const double ey = upper ? (te ? TeEy(s, xc, 0, z) : TmEy(s, xc, 0, z))
                                  : -(te ? TeEy(s, xc, s.Guide.b, z) : TmEy(s, xc, s.Guide.b, z));
          return ey;
        }
        return upper ? (te ? TeEx(s, 0, yc, z) : TmEx(s, 0, yc, z))
                     : -(te ? TeEx(s, s.Guide.a, yc, z) : TmEx(s, s.Guide.a, yc, z));
      };
      size_t marks = 0;
      for (const Mark& m : MarksIn(drawn.List, s.Display.ColorE)) {
        const bool upper = m.Y == borders.Upper.MarkY;
        ASSERT_TRUE(upper || m.Y == borders.Lower.MarkY) << m.Y;
        const double e = normalE(upper, s.Guide.z0 + (m.X - left) / scale);
        EXPECT_EQ(m.Positive, e > 0) << "mark at " << m.X << "," << m.Y;
        ++marks;
      }
      std::vector<Head> heads;
      std::vector<test::ListLine> segments;
      Split(drawn.List, heads, segments);
      for (const Head& h : heads) {
        const bool upper = h.Y == borders.Upper.CurrentY;
        ASSERT_TRUE(upper || h.Y == borders.Lower.CurrentY);
        const double z = s.Guide.z0 + (h.X - (h.Dx > 0 ? wall::ShaftHalf : -wall::ShaftHalf) - left) / scale;
        const Wall which = upper ? borders.Upper.Which : borders.Lower.Which;
        const double along = upper ? borders.Upper.S : borders.Lower.S;
        EXPECT_EQ(h.Dy, 0.0);
        EXPECT_EQ(h.Dx > 0, CurrentFromFieldFunctions(s, which, along, z).Z > 0) << "arrow at " << h.X;
      }
      // TE(m,0) has neither charge nor axial current on the narrow walls (the top view's
      // borders), TE(0,n) none on the broad walls (the side view's).
      if (te && (side ? mode.m == 0 : mode.n == 0)) {
        EXPECT_EQ(marks, 0u);
        EXPECT_TRUE(heads.empty());
      } else {
        EXPECT_GT(marks, 0u);
      }
    }
  });
}

TEST(WallLayers, WorkEstimateCoversWhatTheyDo) {
  ForEachCase([](const ModeCase&, SimulationState s) {
    for (const RendererRow& row : RendererTable()) {
      if (row.Field != FieldKind::WallCurrent || (row.Wave == WaveKind::TE) != (s.Guide.WaveType == 0)) continue;
      SCOPED_TRACE(row.Name);
      const WorkCounts expected =
          row.View == ViewPlane::Wall ? wall::StripCounts(s, ZOffset(s)) : wall::BorderCounts(s);
      WorkMeter meter;
      {
        const ScopedWorkMeter metered(meter);
        meter.BeginRenderer(1e9);
        test::Draw(row.Draw, s);
      }
      EXPECT_LE(meter.Steps(), expected.steps);
      EXPECT_GE(meter.Steps(), 0.3 * expected.steps);
      EXPECT_LE(meter.ArrowHeads(), expected.arrowHeads);
      EXPECT_GT(row.Estimate(row, s, HalfCellWidth(s), HalfCellHeight(s), ZOffset(s)), 0.0);
    }
  });
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

TEST(WallLayers, WholePictureMakesRoomAndDrawsWithinTheWorkLimit) {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  s.Display.WallCurrentsYZ = s.Display.WallCurrentsXZ = s.Display.WallView = 1;
  RecordingCanvas canvas(1000, 700);
  PaintPicture(canvas, s, PixelRect{0, 0, 1000, 700});
  const test::DisplayList list = test::ParseDisplayList(canvas.Text());
  const PixelRect& wall = s.Layout.ViewWall;
  // Under the top view, as wide as it, 2(a + b) high, inside the window.
  EXPECT_EQ(wall.Left, s.Layout.ViewXZ.Left);
  EXPECT_EQ(wall.Right, s.Layout.ViewXZ.Right);
  EXPECT_GT(wall.Top, s.Layout.ViewXZ.Bottom);
  EXPECT_NEAR(wall.Bottom - wall.Top, 2 * (s.Guide.a + s.Guide.b) * s.Layout.Scale, 1.0);
  EXPECT_LT(wall.Bottom, 700);
  std::vector<std::string> texts;
  for (const test::ListText& t : list.Texts) texts.push_back(t.Text);
  for (const char* name : {"oben", "rechts", "unten", "links", "Wände, von außen gesehen"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
  }
  EXPECT_EQ(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Zu viele"); }),
            texts.end());
  // The z cut runs on through the unrolled walls.
  const int32_t zx = ToPixel(s.Cuts.IntersectionZ * s.Layout.Scale + s.Layout.ViewYZ.Left);
  EXPECT_NE(std::find_if(list.Lines.begin(), list.Lines.end(),
                         [&](const test::ListLine& l) {
                           return l.Style == "dashdotdot" && l.X1 == zx && l.X2 == zx && l.Y2 == wall.Bottom + 5;
                         }),
            list.Lines.end());

  // Off again: the three views take the window as before, and the list is the one of a state
  // that never had them.
  SimulationState off = s, never = MakeDefaultState();
  off.Display.WallCurrentsYZ = off.Display.WallCurrentsXZ = off.Display.WallView = 0;
  off.Display.ColorCurrent = 0x00FF00FF;
  never.Guide.Type = 1;
  never.Cuts = off.Cuts;
  RecordingCanvas a(1000, 700), b(1000, 700);
  PaintPicture(a, off, PixelRect{0, 0, 1000, 700});
  PaintPicture(b, never, PixelRect{0, 0, 1000, 700});
  EXPECT_EQ(a.Text(), b.Text());
  EXPECT_EQ(off.Layout.ViewWall, PixelRect{});
}

}  // namespace
}  // namespace kalvor
