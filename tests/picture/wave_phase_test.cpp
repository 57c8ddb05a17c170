// The wave at a later phase: the same pass on the guide started φ/kz earlier; half a period on,
// every arrow of every view has turned round and the lines lie where the neighbouring node's did.
#include "model/wave_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

using test::DisplayList;
using test::ListLine;
using test::ParseDisplayList;

constexpr int32_t Width = 1000;
constexpr int32_t Height = 700;

SimulationState Guide(int32_t waveType, int32_t m, int32_t n) {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  s.Guide.WaveType = waveType;
  s.Guide.m = m;
  s.Guide.n = n;
  return s;
}

std::string Render(SimulationState s) {
  RecordingCanvas canvas(Width, Height);
  PaintPicture(canvas, s, PixelRect{0, 0, Width, Height});
  return canvas.Text();
}

TEST(WavePhase, PictureAtPhaseIsThePictureOfTheGuideStartedEarlier) {
  struct Case {
    int32_t waveType, m, n;
    double z0, phase;
  };
  const Case cases[] = {{0, 1, 1, 0.0, 1.0}, {0, 2, 3, 0.004, 2.5}, {0, 1, 0, -0.01, 5.9},
                        {1, 1, 1, 0.0, 1.0}, {1, 2, 1, 0.004, 2.5}, {1, 1, 2, 0.03, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.waveType) + " (" + std::to_string(c.m) + "," + std::to_string(c.n) + ") phase " +
                 std::to_string(c.phase));
    SimulationState s = Guide(c.waveType, c.m, c.n);
    s.Guide.z0 = c.z0;
    s.Display.Dependency = 1;
    // Cuts placed by a first pass, as in the window before the wave is set going.
    RecordingCanvas first(Width, Height);
    PaintPicture(first, s, PixelRect{0, 0, Width, Height});
    SimulationState earlier = s;
    earlier.Guide.z0 = c.z0 - c.phase / s.Guide.kz;
    const std::string atPhase = Render(StateAtPhase(s, c.phase));
    EXPECT_TRUE(atPhase == Render(earlier));  // not EXPECT_EQ: its diff of megabytes of text
    EXPECT_FALSE(atPhase == Render(s));
  }
}

TEST(WavePhase, UnusableWaveNumberOrPhaseLeavesTheStateAlone) {
  for (double kz : {0.0, double(INFINITY), double(NAN)}) {
    SimulationState s = Guide(0, 1, 1);
    s.Guide.kz = kz;
    s.Guide.z0 = 0.002;
    EXPECT_EQ(StateAtPhase(s, 1.0).Guide.z0, 0.002);
  }
  EXPECT_EQ(StateAtPhase(Guide(0, 1, 1), NAN).Guide.z0, 0.0);
}

TEST(WavePhase, PhaseFollowsTheClockWithinOnePeriod) {
  const SimulationState s = MakeDefaultState();
  EXPECT_DOUBLE_EQ(PhaseAfter(s, 0.5, 0.5), StoredPi / 2);
  EXPECT_DOUBLE_EQ(PhaseAfter(s, 0.5, 2.5), StoredPi / 2);  // a whole period later
  EXPECT_EQ(PhaseAfter(s, 0.5, 4.0), 0.0);
  EXPECT_EQ(PhaseAfter(s, INFINITY, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(PhaseFromDegrees(s, 90.0), StoredPi / 2);
}

// An arrowhead: two strokes from one tip; it points along 2·tip − end1 − end2.
struct Head {
  int32_t X, Y;
  int32_t Dx, Dy;
};

constexpr int32_t BigArrow = 40;

bool IsStroke(const ListLine& l) {
  const double length = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
  return length > BigArrow - 2 && length < BigArrow + 2;
}

void Split(const DisplayList& list, std::vector<Head>& heads, std::vector<ListLine>& segments) {
  const std::vector<ListLine>& lines = list.Lines;
  for (size_t k = 0; k < lines.size(); ++k) {
    const ListLine& a = lines[k];
    if (k + 1 < lines.size() && IsStroke(a) && IsStroke(lines[k + 1]) && lines[k + 1].X1 == a.X1 &&
        lines[k + 1].Y1 == a.Y1) {
      const ListLine& b = lines[k + 1];
      heads.push_back({a.X1, a.Y1, 2 * a.X1 - a.X2 - b.X2, 2 * a.Y1 - a.Y2 - b.Y2});
      ++k;
    } else {
      segments.push_back(a);
    }
  }
}

bool Inside(const PixelRect& view, const Head& h) {
  return h.X >= view.Left - 1 && h.X <= view.Right + 1 && h.Y >= view.Top - 1 && h.Y <= view.Bottom + 1;
}

struct Picture {
  std::vector<Head> Heads;
  std::vector<ListLine> Segments;
  ViewLayout Layout;
};

Picture Draw(SimulationState s) {
  RecordingCanvas canvas(Width, Height);
  PaintPicture(canvas, s, PixelRect{0, 0, Width, Height});
  Picture p;
  Split(ParseDisplayList(canvas.Text()), p.Heads, p.Segments);
  p.Layout = s.Layout;
  return p;
}

std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> HeadsIn(const Picture& p, const PixelRect& view) {
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> heads;
  for (const Head& h : p.Heads) {
    if (Inside(view, h)) heads.emplace_back(h.X, h.Y, h.Dx, h.Dy);
  }
  std::sort(heads.begin(), heads.end());
  return heads;
}

TEST(WavePhase, HalfAPeriodOnEveryArrowIsReversedAndTheNodesMovedHalfAGuideWavelength) {
  struct Case {
    int32_t waveType, m, n;
  };
  const Case cases[] = {{0, 1, 1}, {0, 2, 1}, {0, 1, 2}, {1, 1, 1}, {1, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.waveType) + " (" + std::to_string(c.m) + "," + std::to_string(c.n) + ")");
    SimulationState s = Guide(c.waveType, c.m, c.n);
    s.Display.Legend = 0;
    s.Display.ArrowSize = BigArrow;
    s.Display.Dependency = 1;
    {
      RecordingCanvas first(Width, Height);
      PaintPicture(first, s, PixelRect{0, 0, Width, Height});  // places the cuts
    }
    const Picture before = Draw(s);
    const Picture after = Draw(StateAtPhase(s, s.Derived.Pi));

    // Side and top views: the nodes lie λg/2 apart, so the lines of the node λg/2 further
    // back now lie where the next node's lay, with every arrow at the same tip turned round.
    for (const PixelRect& view : {before.Layout.ViewYZ, before.Layout.ViewXZ}) {
      const auto was = HeadsIn(before, view);
      auto now = HeadsIn(after, view);
      ASSERT_GT(was.size(), 4u);
      for (auto& [x, y, dx, dy] : now) {
        dx = -dx;
        dy = -dy;
      }
      std::sort(now.begin(), now.end());
      EXPECT_EQ(now, was);
    }
    auto key = [](const ListLine& l) { return std::make_tuple(l.X1, l.Y1, l.X2, l.Y2, l.Color); };
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, uint32_t>> a, b;
    for (const ListLine& l : before.Segments) a.insert(key(l));
    for (const ListLine& l : after.Segments) b.insert(key(l));
    EXPECT_EQ(a, b);

    // Cross-section: the wave at the cut is the one that stood λg/2 further along, where the
    // field is reversed; its arrows mark the other end of each line.
    SimulationState further = s;
    further.Cuts.IntersectionZ += s.Derived.Pi / s.Guide.kz;
    const auto now = HeadsIn(after, before.Layout.ViewXY);
    EXPECT_EQ(now, HeadsIn(Draw(further), before.Layout.ViewXY));
    EXPECT_NE(now, HeadsIn(before, before.Layout.ViewXY));
  }
}

TEST(WavePhase, PatternTravelsTowardPlusZ) {
  for (int32_t waveType : {0, 1}) {
    SCOPED_TRACE(waveType);
    SimulationState s = Guide(waveType, 1, 1);
    s.Display.Legend = 0;
    s.Display.ArrowSize = BigArrow;
    const double phase = 0.3;
    const Picture before = Draw(s);
    const Picture after = Draw(StateAtPhase(s, phase));
    const double shift = phase / s.Guide.kz * before.Layout.Scale;  // Units: pixels
    ASSERT_GT(shift, 10.0);
    int32_t checked = 0;
    for (const PixelRect& view : {before.Layout.ViewYZ, before.Layout.ViewXZ}) {
      for (const Head& h : before.Heads) {
        if (!Inside(view, h) || h.X + shift > view.Right - 2) continue;
        bool moved = false;
        for (const Head& g : after.Heads) {
          moved = moved || (g.Y == h.Y && std::abs(g.X - (h.X + shift)) <= 1.0 && g.Dx == h.Dx && g.Dy == h.Dy);
        }
        EXPECT_TRUE(moved) << "arrow at " << h.X << "," << h.Y << " did not move right by " << shift;
        ++checked;
      }
    }
    EXPECT_GT(checked, 8);
  }
}

}  // namespace
}  // namespace kalvor
