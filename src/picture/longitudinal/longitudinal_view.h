// What the side view (z–y, cut at x = IntersectionX) and the top view (z–x, cut at
// y = IntersectionY) have in common: their geometry, the nodes of the wave along z, and the
// sign rules that turn the cut position into arrow directions.
#pragma once

#include <cstdint>
#include <vector>

#include "model/simulation_state.h"
#include "model/truncate.h"
#include "picture/canvas.h"
#include "picture/renderers.h"

namespace kalvor::longitudinal {

enum class ViewKind { Side, Top };

// Everything that differs between the two views, read once per renderer call.
struct ViewGeometry {
  ViewKind Kind = ViewKind::Side;
  PixelRect Rect;          // the view's rectangle. Units: pixels
  int32_t Width = 0;       // width of ViewYZ, the horizontal range of both views. Units: pixels
  double Scale = 0.0;      // Units: pixels per metre
  double HalfCell = 0.0;   // h, half a mode cell across the guide. Units: pixels
  int32_t Cells = 0;       // mode index across the guide: n (side view) or m (top view)
  double Extent = 0.0;     // guide extent across: b (side view) or a (top view). Units: metres
  int32_t CutIndex = 0;    // mode index along the cut axis: m (side view) or n (top view)
  double CutPosition = 0;  // IntersectionX (side view) or IntersectionY (top view). Units: metres
  double CutExtent = 0.0;  // a (side view) or b (top view). Units: metres
};

// halfCellHeight and halfCellWidth as the picture pass hands them over. Units: pixels
ViewGeometry SideView(const SimulationState& state, double halfCellHeight);
ViewGeometry TopView(const SimulationState& state, double halfCellWidth);

// False when the stepping could not end or has nothing to stand on: kz not finite and > 0
// (also when Pi/kz overflows), Precision below 1, Scale not finite and > 0, or h, c or
// zOffset not finite. The renderers then draw nothing and do not pause.
bool CanDraw(const SimulationState& state, const ViewGeometry& view, double zOffset);

// The same for a field below cut-off, which has no wave number to step by: Precision ≥ 1,
// Scale finite and > 0, h finite, c finite and > 0.
bool CanDrawStanding(const SimulationState& state, const ViewGeometry& view);

// The nodes of sin(kz·z): zOffset, then each previous plus Pi/kz by repeated addition (the arrow
// directions of neighbouring nodes depend on exactly these sums), while ≤ c + 2·Pi/kz.
// Units: metres from the view's left edge. Stops early should the addition stop advancing.
void NodePositions(const SimulationState& state, double zOffset, std::vector<double>& nodes);

// cutIndex·Pi·cutPosition/cutExtent: the phase of the cut factor. Units: radians
double CutPhase(const SimulationState& state, const ViewGeometry& view);

// Floor(cutIndex·cutPosition/cutExtent) is even: the sign of the sine cut factor.
bool SineCutNonNegative(const ViewGeometry& view);

// (Floor(2·cutIndex·cutPosition/cutExtent) + 1) mod 4 ≤ 1, the remainder keeping the sign of
// the dividend: the sign of the cosine cut factor.
bool CosineCutNonNegative(const ViewGeometry& view);

// Arrow mode 0 puts arrows on every line, 1 on line count/2 only, anything else on none.
inline bool ArrowsOnLine(int32_t arrowMode, int32_t line, int32_t lineCount) {
  return arrowMode == 0 || (arrowMode == 1 && line == lineCount / 2);
}

// (2i − 1)/(2N): line i of N stands in the middle of the i-th of N equal shares.
inline double LineShare(int32_t line, int32_t lineCount) {
  return static_cast<double>(2 * static_cast<int64_t>(line) - 1) /
         static_cast<double>(2 * static_cast<int64_t>(lineCount));
}

// The pixel rows of the two mirrored pieces of one cell in one step: the upper piece grows
// from the cell's top edge, the lower one from its bottom edge.
struct CellRows {
  int32_t UpperFrom, UpperTo, LowerFrom, LowerTo;
};

// Per cell j = 1 … count across the guide: T + 2(j − 1)·h, where its upper piece grows from,
// and 2j·h, from which its lower piece is placed.
struct CellStack {
  std::vector<double> Top;
  std::vector<double> Span;

  CellStack(double top, double h, size_t count);
  size_t Count() const { return Top.size(); }
  // The rows of both pieces in every cell for a step from offset from to offset to (pixels
  // from the cell's edges).
  void Rows(double top, double from, double to, std::vector<CellRows>& rows) const {
    for (size_t c = 0; c < Top.size(); ++c) {
      rows[c] = {ToPixel(Top[c] + from), ToPixel(Top[c] + to), ToPixel(top - from + Span[c]),
                 ToPixel(top - to + Span[c])};
    }
  }
};

// The two pieces of one cell from column xFrom to column xTo. A canvas that does not want
// them is not handed pieces of a single point.
// Returns how many of the two pieces reach from one pixel to another (what the work meter
// prices as drawn), whatever the canvas is handed.
inline int32_t DrawCellPieces(Canvas& canvas, bool keepEmpty, int32_t xFrom, int32_t xTo, const CellRows& rows) {
  const bool sameColumn = xFrom == xTo;
  const bool upper = !sameColumn || rows.UpperFrom != rows.UpperTo;
  const bool lower = !sameColumn || rows.LowerFrom != rows.LowerTo;
  if (upper || keepEmpty) {
    canvas.MoveTo(xFrom, rows.UpperFrom);
    canvas.LineTo(xTo, rows.UpperTo);
  }
  if (lower || keepEmpty) {
    canvas.MoveTo(xFrom, rows.LowerFrom);
    canvas.LineTo(xTo, rows.LowerTo);
  }
  return static_cast<int32_t>(upper) + static_cast<int32_t>(lower);
}

// What both drawings read once per call: the view, the step, the pause, and the factor and
// sign of the field across the cut, a sine or a cosine of CutPhase.
struct Frame {
  Canvas& canvas;
  const SimulationState& state;
  const DisplaySettings& display;
  double pi;
  double kz;
  double scale;  // Units: pixels per metre
  double h;      // half a cell across the guide. Units: pixels
  double top;    // Units: pixels
  double left;   // Units: pixels
  double step;   // 1/Precision. Units: pixels
  bool te;       // TE lines pause after each step, TM lines do not
  bool pause;    // TE lines and a pause that waits
  bool keepEmpty;
  double cutFactor;  // with time dependency, else 1
  bool cutSign;      // the cut factor is ≥ 0

  // The step is done: a pause for TE lines, a count for TM lines.
  void StepDone(PauseKeeper& keeper) const {
    if (te) {
      keeper.AfterStep();
    } else {
      keeper.CountStep();
    }
  }
};
Frame MakeFrame(const RenderContext& context, const ViewGeometry& view, bool te, bool sineCut);

// The nodes (NodePositions) in metres and in pixels from the view's left edge.
struct Nodes {
  std::vector<double> Metres;
  std::vector<double> Pixels;
};
Nodes NodesInView(const SimulationState& state, double zOffset, double scale);

}  // namespace kalvor::longitudinal
