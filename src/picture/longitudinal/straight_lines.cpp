// Straight field lines across the guide in the side and top views: the TE electric field and
// the TM magnetic field, which point straight across the guide there. Around every node of
// sin(kz·z) N lines stand on each side within a quarter guide wavelength, crowding toward the
// antinodes; each is a column of short segments grown from both edges of every mode cell.
#include <cmath>
#include <vector>

#include "model/field_functions.h"
#include "model/truncate.h"
#include "picture/drawing.h"
#include "picture/longitudinal/longitudinal_view.h"
#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor {

namespace {

using longitudinal::ViewGeometry;

// TE electric lines: cos across the guide, sine cut factor, steps up to h, arrows at h/2 in
// pairs, pause after each step. TM magnetic lines: sin across, cosine cut factor, steps up to
// h + 1, one arrow at h where the two pieces of a cell meet, no pause.
struct StraightField {
  bool Te = true;
  int32_t LineCount = 0;
  int32_t ArrowMode = 0;
  uint32_t Colour = 0;
  // A TE(m,0) side view: the field does not vary across the height, one line spans it.
  bool FullHeightWhenUniform = false;
  // The drawn component has a positive amplitude (Ex, Hx of the top view) rather than a
  // negative one (Ey, Hy of the side view): a positive product of its factors then points
  // down the screen, toward +x, instead of up.
  bool PositiveAmplitude = false;
};

// One copy of a line: its column and whether sin(kz·z) is ≥ 0 there.
struct LineCopy {
  int32_t X;
  bool ZFactorNonNegative;
};

void DrawStraightLines(const RenderContext& context, const StraightField& field, const ViewGeometry& view) {
  Canvas& canvas = context.canvas;
  const SimulationState& state = context.state;
  const double zOffset = context.zOffset;
  const int32_t count = field.LineCount;
  if (count < 1 || !longitudinal::CanDraw(state, view, zOffset)) return;

  const DisplaySettings& display = state.Display;
  const double pi = state.Derived.Pi;
  const double kz = state.Guide.kz;
  const double scale = view.Scale;
  const double h = view.HalfCell;
  const double top = view.Rect.Top;
  const double left = view.Rect.Left;
  const bool te = field.Te;
  const bool fullHeight = field.FullHeightWhenUniform && view.Cells == 0;
  const int32_t cells = view.Cells;
  const bool pause = te && context.pause.Pauses();
  const bool keepEmpty = canvas.WantsEmptyLines();

  const double step = 1.0 / display.Precision;
  const double bound = te ? h : h + 1;
  const int32_t arrowRow = (te && !fullHeight) ? ToPixel(h / 2) : ToPixel(h);
  // Counted in steps rather than compared with the summed u, which may pass the row by
  // rounding just before it: the arrow step always runs.
  const int64_t arrowStep = static_cast<int64_t>(display.Precision) * arrowRow;

  const double cutPhase = longitudinal::CutPhase(state, view);
  const double cutFactor = display.Dependency != 0 ? (te ? std::sin(cutPhase) : std::cos(cutPhase)) : 1.0;
  const bool cutSign = te ? longitudinal::SineCutNonNegative(view) : longitudinal::CosineCutNonNegative(view);
  const double acrossPhase = view.Cells * pi;
  const double up = pi / 2;
  const double down = 3 * pi / 2;

  std::vector<double> nodes;
  longitudinal::NodePositions(state, zOffset, nodes);
  std::vector<double> nodePixels(nodes.size());
  for (size_t k = 0; k < nodes.size(); ++k) nodePixels[k] = nodes[k] * scale;

  // Per cell j = 1 … p: T + 2(j − 1)·h and 2j·h, and the arrow rows with u taken as the row.
  const size_t cellCount = cells > 0 ? static_cast<size_t>(cells) : 0;
  std::vector<double> cellTop(cellCount), cellSpan(cellCount);
  std::vector<int32_t> arrowUpper(cellCount), arrowLower(cellCount);
  for (size_t c = 0; c < cellCount; ++c) {
    const int64_t j = static_cast<int64_t>(c) + 1;
    cellTop[c] = top + static_cast<double>(2 * (j - 1)) * h;
    cellSpan[c] = static_cast<double>(2 * j) * h;
    arrowUpper[c] = ToPixel(cellTop[c] + arrowRow);
    arrowLower[c] = ToPixel(top - arrowRow + cellSpan[c]);
  }
  std::vector<longitudinal::CellRows> rows(cellCount);
  std::vector<LineCopy> copies;
  copies.reserve(2 * nodes.size());

  for (int32_t i = 1; i <= count && !WorkStopped(); ++i) {
    const double d = std::acos(longitudinal::LineShare(i, count)) / kz;
    const double e = d * scale;
    copies.clear();
    for (size_t k = 0; k < nodes.size(); ++k) {
      for (const double s : {-1.0, 1.0}) {
        const double x0 = s * e + nodePixels[k];
        if (x0 < 0 || x0 > view.Width) continue;
        // The sign of the wave at the copy is that of its absolute phase: the view-relative
        // position less zOffset (the same value when z0 is a whole number of guide wavelengths).
        copies.push_back({ToPixel(left + s * e + nodePixels[k]), std::sin(kz * (nodes[k] + s * d - zOffset)) >= 0});
      }
    }
    // Without anything to draw and without a pause the steps would leave no trace at all.
    if ((copies.empty() || (cellCount == 0 && !fullHeight)) && !pause) continue;
    const bool arrows = longitudinal::ArrowsOnLine(field.ArrowMode, i, count);

    double previous = 1.0;
    double u = 0.0;
    for (int64_t stepNumber = 0; u <= bound || stepNumber <= arrowStep; ++stepNumber) {
      const double across = (acrossPhase * (u / scale)) / view.Extent;
      const double intensity = Abs(cutFactor * (te ? std::cos(across) : std::sin(across)));
      const Pen pen{PenStyle::Solid, 1, ColorForIntensity(display, field.Colour, display.ColorBackground, intensity)};
      const bool arrowsNow = arrows && stepNumber == arrowStep;
      const double copyCount = static_cast<double>(copies.size());
      const double cellSegments = copyCount * static_cast<double>(cellCount) * 2;
      const double longPixels = copyCount * (static_cast<double>(view.Rect.Bottom) - view.Rect.Top);
      if (!(fullHeight ? ChargeStep(WorkKind::Straight, copyCount, longPixels)
                       : ChargeStep(WorkKind::Straight, cellSegments))) {
        break;
      }

      // One pen for the whole step: arrowheads restore it after their own.
      const ScopedPen selected(canvas, pen);
      if (fullHeight) {
        const int32_t arrowY = ToPixel(top + arrowRow);
        for (const LineCopy& copy : copies) {
          canvas.MoveTo(copy.X, ClampToInt32(static_cast<int64_t>(view.Rect.Bottom) - 1));
          canvas.LineTo(copy.X, ClampToInt32(static_cast<int64_t>(view.Rect.Top) + 1));
          if (arrowsNow) {
            DrawArrowHead(canvas, state, copy.X, arrowY, copy.ZFactorNonNegative == cutSign ? up : down, field.Colour);
          }
        }
      } else {
        for (size_t c = 0; c < cellCount; ++c) {
          rows[c] = {ToPixel(cellTop[c] + previous), ToPixel(cellTop[c] + u), ToPixel(top - previous + cellSpan[c]),
                     ToPixel(top - u + cellSpan[c])};
        }
        for (const LineCopy& copy : copies) {
          for (size_t c = 0; c < cellCount; ++c) {
            if (keepEmpty || rows[c].UpperFrom != rows[c].UpperTo) {
              canvas.MoveTo(copy.X, rows[c].UpperFrom);
              canvas.LineTo(copy.X, rows[c].UpperTo);
            }
            if (keepEmpty || rows[c].LowerFrom != rows[c].LowerTo) {
              canvas.MoveTo(copy.X, rows[c].LowerFrom);
              canvas.LineTo(copy.X, rows[c].LowerTo);
            }
            if (!arrowsNow) continue;
            // The across factor changes sign from cell to cell.
            const bool oddCell = c % 2 == 0;
            const bool pointsUp = ((copy.ZFactorNonNegative == cutSign) == oddCell) != field.PositiveAmplitude;
            if (te) {
              DrawArrowHead(canvas, state, copy.X, arrowUpper[c], pointsUp ? up : down, field.Colour);
              DrawArrowHead(canvas, state, copy.X, arrowLower[c], pointsUp ? down : up, field.Colour);
            } else {
              DrawArrowHead(canvas, state, copy.X, arrowUpper[c], pointsUp ? up : down, field.Colour);
            }
          }
        }
      }

      previous = u;
      if (te) {
        context.pause.AfterStep();
      } else {
        context.pause.CountStep();
      }
      const double next = u + step;
      if (!(next > u)) break;  // a step too small to advance u would never end
      u = next;
    }
  }
}

}  // namespace

void RenderTeE_YZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawStraightLines(context, {true, context.LineCount(), context.ArrowMode(), context.Colour(), true, false},
                    longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTmH_YZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawStraightLines(context, {false, context.LineCount(), context.ArrowMode(), context.Colour(), false, false},
                    longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTeE_XZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  // TE(m,0): Ex has the amplitude n·Pi/b = 0, there is no E field in an x–z plane to draw.
  if (state.Guide.n == 0) return;
  DrawStraightLines(context, {true, context.LineCount(), context.ArrowMode(), context.Colour(), false, true},
                    longitudinal::TopView(state, context.halfCellWidth));
}

void RenderTmH_XZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawStraightLines(context, {false, context.LineCount(), context.ArrowMode(), context.Colour(), false, true},
                    longitudinal::TopView(state, context.halfCellWidth));
}

}  // namespace kalvor
