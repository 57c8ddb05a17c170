// Helpers for the side- and top-view tests: a state prepared as the picture pass prepares it,
// one renderer drawn alone into a display list, and the arrowheads and segments read back.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "model/derivation.h"
#include "model/field_functions.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "picture/renderers.h"
#include "support/display_list.h"

namespace kalvor::test {

// Arrow strokes of this length are 28 pixels in x and y, far longer than any segment.
inline constexpr int32_t TestArrowSize = 40;
inline constexpr int32_t ArrowStroke = 28;

// Layout, normalisation and cuts as the picture pass sets them before the renderers run.
inline SimulationState Prepared(SimulationState s, int32_t width = 1000, int32_t height = 700) {
  s.Guide.Type = 1;
  s.Display.ArrowSize = TestArrowSize;
  DeriveFromKz(s);
  ComputeLayout(s, width, height);
  ComputeNormalisation(s);
  PlaceCutsIfUnplaced(s);
  return s;
}

inline SimulationState Mode(bool te, int32_t m, int32_t n) {
  SimulationState s = MakeDefaultState();
  s.Guide.WaveType = te ? 0 : 1;
  s.Guide.m = m;
  s.Guide.n = n;
  return s;
}

// Counts the pauses PaceDelay makes.
class PauseCountingCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void AfterPause() override { ++Pauses; }
  int64_t Pauses = 0;
};

struct Drawn {
  DisplayList List;
  int64_t Pauses = 0;
};

// One renderer alone, with the arguments the pass would hand it (zOffset may be overridden).
inline Drawn Draw(Renderer renderer, SimulationState& s, double zOffset) {
  PauseCountingCanvas canvas(1000, 700);
  RunRenderer(renderer, canvas, s, HalfCellWidth(s), HalfCellHeight(s), zOffset);
  return {ParseDisplayList(canvas.Text()), canvas.Pauses};
}
inline Drawn Draw(Renderer renderer, SimulationState& s) {
  return Draw(renderer, s, ZOffset(s));
}

enum class Direction { Right, Left, Up, Down };

struct Arrow {
  int32_t X, Y;
  Direction Points;
  uint32_t Colour;
};

inline bool IsStroke(const ListLine& l) {
  return std::abs(l.X2 - l.X1) == ArrowStroke && std::abs(l.Y2 - l.Y1) == ArrowStroke;
}

// Arrowheads are two consecutive strokes from the same tip; the other lines are segments.
inline void Split(const DisplayList& list, std::vector<Arrow>& arrows, std::vector<ListLine>& segments) {
  const std::vector<ListLine>& lines = list.Lines;
  for (size_t k = 0; k < lines.size(); ++k) {
    const ListLine& a = lines[k];
    if (k + 1 < lines.size() && IsStroke(a) && IsStroke(lines[k + 1]) && lines[k + 1].X1 == a.X1 &&
        lines[k + 1].Y1 == a.Y1) {
      const ListLine& b = lines[k + 1];
      const int32_t dx = a.X2 - a.X1;
      const int32_t dy = a.Y2 - a.Y1;
      Direction d;
      if (dx == b.X2 - b.X1) {
        d = dx < 0 ? Direction::Right : Direction::Left;  // the strokes run back from the tip
      } else {
        d = dy > 0 ? Direction::Up : Direction::Down;
      }
      arrows.push_back({a.X1, a.Y1, d, a.Color});
      ++k;
    } else {
      segments.push_back(a);
    }
  }
}

inline std::vector<Arrow> Arrows(const DisplayList& list) {
  std::vector<Arrow> arrows;
  std::vector<ListLine> segments;
  Split(list, arrows, segments);
  return arrows;
}

inline std::vector<ListLine> Segments(const DisplayList& list) {
  std::vector<Arrow> arrows;
  std::vector<ListLine> segments;
  Split(list, arrows, segments);
  return segments;
}

inline bool Opposite(Direction a, Direction b) {
  return (a == Direction::Left && b == Direction::Right) || (a == Direction::Right && b == Direction::Left) ||
         (a == Direction::Up && b == Direction::Down) || (a == Direction::Down && b == Direction::Up);
}

}  // namespace kalvor::test

namespace kalvor::test {

// Keeps only the arrow strokes, for pictures with millions of segments.
class StrokeCanvas : public Canvas {
 public:
  void LineTo(int32_t x, int32_t y) override {
    const ListLine line{x_, y_, x, y, "solid", pen_.Width, pen_.Color};
    if (IsStroke(line)) Strokes.Lines.push_back(line);
    ++LineCount;
    MoveTo(x, y);
  }
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void DrawText(std::string_view, const PixelRect&, uint32_t) override {}
  void DrawImage(const PixelRect&, const RasterImage&) override {}
  TextExtent GetTextExtent(std::string_view) override { return {}; }

  DisplayList Strokes;
  int64_t LineCount = 0;
};

}  // namespace kalvor::test
