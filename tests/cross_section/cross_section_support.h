// Test support for the cross-section renderers: a state prepared as the picture pass leaves it,
// one renderer drawn alone on a recording canvas that counts pauses, and the display list
// read back as traced curves and arrowheads.
#pragma once

// The WebAssembly build of the scenario tool shares the pictures' set-up without gtest.
#if __has_include(<gtest/gtest.h>)
#include <gtest/gtest.h>
#define KALVOR_CROSS_SECTION_EXPECTATIONS 1
#endif

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/simulation_state.h"
#include "model/truncate.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "picture/renderers.h"
#include "support/display_list.h"

namespace kalvor::test {

inline constexpr int32_t ClientWidth = 1000;
inline constexpr int32_t ClientHeight = 700;

// Defaults with the waveguide selected and the given mode, derived from kz.
inline SimulationState ModeState(int32_t waveType, int32_t m, int32_t n) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  state.Guide.WaveType = waveType;
  state.Guide.m = m;
  state.Guide.n = n;
  DeriveFromKz(state);
  return state;
}

// What the picture pass computes before the renderers run.
inline void PrepareLikePass(SimulationState& state) {
  ComputeLayout(state, ClientWidth, ClientHeight);
  ComputeNormalisation(state);
  PlaceCutsIfUnplaced(state);
}

inline SimulationState Prepared(SimulationState state) {
  PrepareLikePass(state);
  return state;
}

// Places the cuts as the first pass would, with the z cut moved by dz metres.
inline SimulationState WithZCutMovedBy(SimulationState state, double dz) {
  PlaceCutsIfUnplaced(state);
  state.Cuts.IntersectionZ += dz;
  return state;
}

// Half a guide wavelength, Pi/kz. Units: metres
inline double HalfGuideWavelength(const SimulationState& state) {
  return state.Derived.Pi / state.Guide.kz;
}

class PauseCountingCanvas : public RecordingCanvas {
 public:
  PauseCountingCanvas() : RecordingCanvas(ClientWidth, ClientHeight) {}
  void AfterPause() override { ++Pauses; }
  int32_t Pauses = 0;
};

struct Rendered {
  DisplayList List;
  int32_t Pauses = 0;
};

// Runs one renderer alone with the arguments the pass would give it.
inline Rendered RenderAlone(Renderer renderer, SimulationState state) {
  PrepareLikePass(state);
  PauseCountingCanvas canvas;
  RunRenderer(renderer, canvas, state, HalfCellWidth(state), HalfCellHeight(state), ZOffset(state));
  return Rendered{ParseDisplayList(canvas.Text()), canvas.Pauses};
}

inline bool SameLine(const ListLine& a, const ListLine& b) {
  return std::tie(a.X1, a.Y1, a.X2, a.Y2, a.Color) == std::tie(b.X1, b.Y1, b.X2, b.Y2, b.Color);
}

// The field-line segments: the picture drawn without any arrowheads.
inline std::vector<ListLine> Segments(Renderer renderer, SimulationState state) {
  state.Display.ArrowExy = 2;
  state.Display.ArrowHxy = 2;
  return RenderAlone(renderer, state).List.Lines;
}

struct ArrowHead {
  int32_t X, Y;   // tip. Units: pixels
  double Dx, Dy;  // direction it points on screen (y down), not normalised
};

enum class Pointing { Up, Down, Left, Right, Oblique };

inline Pointing Classify(const ArrowHead& a) {
  if (std::abs(a.Dx) < 1e-9 && a.Dy < 0) return Pointing::Up;
  if (std::abs(a.Dx) < 1e-9 && a.Dy > 0) return Pointing::Down;
  if (std::abs(a.Dy) < 1e-9 && a.Dx < 0) return Pointing::Left;
  if (std::abs(a.Dy) < 1e-9 && a.Dx > 0) return Pointing::Right;
  return Pointing::Oblique;
}

// The arrowheads a reader sees: the lines of the picture that are not there when the arrows
// are switched off, taken as stroke pairs from a common tip.
inline std::vector<ArrowHead> ArrowHeads(Renderer renderer, const SimulationState& state) {
  const std::vector<ListLine> all = RenderAlone(renderer, state).List.Lines;
  const std::vector<ListLine> plain = Segments(renderer, state);
  std::vector<ListLine> strokes;
  size_t j = 0;
  for (const ListLine& line : all) {
    if (j < plain.size() && SameLine(line, plain[j])) {
      ++j;
    } else {
      strokes.push_back(line);
    }
  }
  std::vector<ArrowHead> heads;
  for (size_t i = 0; i + 1 < strokes.size(); i += 2) {
    const ListLine& s1 = strokes[i];
    const ListLine& s2 = strokes[i + 1];
    if (s1.X1 != s2.X1 || s1.Y1 != s2.Y1) return {};  // not a stroke pair: let the caller's checks fail
    heads.push_back(ArrowHead{s1.X1, s1.Y1, 2.0 * s1.X1 - s1.X2 - s2.X2, 2.0 * s1.Y1 - s1.Y2 - s2.Y2});
  }
  if (strokes.size() % 2 != 0) return {};
  return heads;
}

// The centre of an arrowhead's tip pixel in the guide's coordinates. Units: metres
struct Tip {
  double x, y;
};
inline Tip GuidePoint(const SimulationState& s, const ArrowHead& h) {
  const PixelRect& v = s.Layout.ViewXY;
  return {(h.X + 0.5 - v.Left) / s.Layout.Scale, (h.Y + 0.5 - v.Top) / s.Layout.Scale};
}

#ifdef KALVOR_CROSS_SECTION_EXPECTATIONS
// (E × H)·z = Ex·Hy − Ey·Hx of each E arrowhead with its nearest H arrowhead is positive (the
// screen's x and y are the guide's): the power flows along +z.
inline void ExpectPowerAlongPlusZ(const std::vector<ArrowHead>& e, const std::vector<ArrowHead>& h) {
  for (const ArrowHead& a : e) {
    const ArrowHead* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const ArrowHead& b : h) {
      const double d = std::hypot(b.X - a.X, b.Y - a.Y);
      if (d < best) best = d, nearest = &b;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_GT(a.Dx * nearest->Dy - a.Dy * nearest->Dx, 0) << a.X << "," << a.Y;
  }
}
#endif

struct Point {
  int32_t X, Y;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Curve {
  std::vector<Point> Points;     // start, then the end of every segment
  std::vector<uint32_t> Colors;  // colour of each segment
};

// Chains the segments into the curves a reader sees. Each step draws slotsPerStep segments
// (the mirror images in all cells, in a fixed order); a curve in one slot continues as long as
// each segment starts where the previous one in that slot ended.
inline std::vector<Curve> Curves(const std::vector<ListLine>& segments, size_t slotsPerStep) {
  std::vector<Curve> finished;
  std::map<size_t, Curve> open;
  for (size_t t = 0; t < segments.size(); ++t) {
    const ListLine& s = segments[t];
    const size_t slot = t % slotsPerStep;
    auto it = open.find(slot);
    if (it != open.end() && !(it->second.Points.back() == Point{s.X1, s.Y1})) {
      finished.push_back(std::move(it->second));
      open.erase(it);
      it = open.end();
    }
    if (it == open.end()) it = open.emplace(slot, Curve{{Point{s.X1, s.Y1}}, {}}).first;
    it->second.Points.push_back(Point{s.X2, s.Y2});
    it->second.Colors.push_back(s.Color);
  }
  for (auto& [slot, curve] : open) finished.push_back(std::move(curve));
  return finished;
}

// The curves of one slot (slot 0: the top-left image in cell (1, 1)), in drawing order.
inline std::vector<Curve> SlotCurves(const std::vector<ListLine>& segments, size_t slotsPerStep, size_t slot) {
  std::vector<ListLine> picked;
  for (size_t t = slot; t < segments.size(); t += slotsPerStep) picked.push_back(segments[t]);
  return Curves(picked, 1);
}

}  // namespace kalvor::test
