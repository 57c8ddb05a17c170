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
  // A TE(m,0) side view or a TE(0,n) top view: the field does not vary across the guide, one
  // line spans it.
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
  const int32_t count = context.LineCount();
  if (count < 1 || !longitudinal::CanDraw(context.state, view, context.zOffset)) return;
  const bool te = field.Te;
  const longitudinal::Frame f = longitudinal::MakeFrame(context, view, te, te);
  Canvas& canvas = f.canvas;
  const SimulationState& state = f.state;
  const double zOffset = context.zOffset;
  const double kz = f.kz;
  const double top = f.top;
  const bool fullHeight = field.FullHeightWhenUniform && view.Cells == 0;
  const uint32_t colour = context.Colour();

  const double bound = te ? f.h : f.h + 1;
  const int32_t arrowRow = (te && !fullHeight) ? ToPixel(f.h / 2) : ToPixel(f.h);
  // Counted in steps rather than compared with the summed u, which may pass the row by
  // rounding just before it: the arrow step always runs.
  const int64_t arrowStep = static_cast<int64_t>(f.display.Precision) * arrowRow;
  const double acrossPhase = view.Cells * f.pi;
  const double up = f.pi / 2;
  const double down = 3 * f.pi / 2;

  const longitudinal::Nodes nodes = longitudinal::NodesInView(state, zOffset, f.scale);
  const longitudinal::CellStack cells(top, f.h, view.Cells > 0 ? static_cast<size_t>(view.Cells) : 0);
  const size_t cellCount = cells.Count();
  // The arrow rows of every cell, with u taken as the row.
  std::vector<longitudinal::CellRows> arrowRows(cellCount);
  cells.Rows(top, arrowRow, arrowRow, arrowRows);
  std::vector<longitudinal::CellRows> rows(cellCount);
  std::vector<LineCopy> copies;
  copies.reserve(2 * nodes.Metres.size());

  for (int32_t i = 1; i <= count && !WorkStopped(); ++i) {
    const double d = std::acos(longitudinal::LineShare(i, count)) / kz;
    const double e = d * f.scale;
    copies.clear();
    for (size_t k = 0; k < nodes.Metres.size(); ++k) {
      for (const double s : {-1.0, 1.0}) {
        const double x0 = s * e + nodes.Pixels[k];
        if (x0 < 0 || x0 > view.Width) continue;
        // The sign of the wave at the copy is that of its absolute phase: the view-relative
        // position less zOffset (the same value when z0 is a whole number of guide wavelengths).
        copies.push_back(
            {ToPixel(f.left + s * e + nodes.Pixels[k]), std::sin(kz * (nodes.Metres[k] + s * d - zOffset)) >= 0});
      }
    }
    ChargeCopies(2 * static_cast<double>(nodes.Pixels.size()), static_cast<double>(copies.size()));
    // Without anything to draw and without a pause the steps would leave no trace at all.
    if ((copies.empty() || (cellCount == 0 && !fullHeight)) && !f.pause) continue;
    const bool arrows = longitudinal::ArrowsOnLine(context.ArrowMode(), i, count);

    double previous = 1.0;
    double u = 0.0;
    for (int64_t stepNumber = 0; u <= bound || stepNumber <= arrowStep; ++stepNumber) {
      const double across = (acrossPhase * (u / f.scale)) / view.Extent;
      const double intensity = Abs(f.cutFactor * (te ? std::cos(across) : std::sin(across)));
      const Pen pen{PenStyle::Solid, 1, ColorForIntensity(f.display, colour, f.display.ColorBackground, intensity)};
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
            const bool pointsUp = (copy.ZFactorNonNegative == f.cutSign) != field.PositiveAmplitude;
            DrawArrowHead(canvas, state, copy.X, arrowY, pointsUp ? up : down, colour);
          }
        }
      } else {
        cells.Rows(top, previous, u, rows);
        ChargeCellRows(static_cast<double>(cellCount));
        int64_t drawn = 0;
        for (const LineCopy& copy : copies) {
          for (size_t c = 0; c < cellCount; ++c) {
            drawn += longitudinal::DrawCellPieces(canvas, f.keepEmpty, copy.X, copy.X, rows[c]);
            if (!arrowsNow) continue;
            // The across factor changes sign from cell to cell.
            const bool oddCell = c % 2 == 0;
            const bool pointsUp = ((copy.ZFactorNonNegative == f.cutSign) == oddCell) != field.PositiveAmplitude;
            DrawArrowHead(canvas, state, copy.X, arrowRows[c].UpperTo, pointsUp ? up : down, colour);
            if (te) DrawArrowHead(canvas, state, copy.X, arrowRows[c].LowerTo, pointsUp ? down : up, colour);
          }
        }
        ChargeDrawnSegments(WorkKind::Straight, static_cast<double>(drawn));
      }

      previous = u;
      f.StepDone(context.pause);
      const double next = u + f.step;
      if (!(next > u)) break;  // a step too small to advance u would never end
      u = next;
    }
  }
}

}  // namespace

void RenderTeE_YZ(const RenderContext& context) {
  // TE(0,n): Ey has the amplitude (−m)·Pi/a = 0, there is no E field in a y–z plane to draw.
  if (context.state.Guide.m == 0) return;
  DrawStraightLines(context, {.Te = true, .FullHeightWhenUniform = true},
                    longitudinal::SideView(context.state, context.halfCellHeight));
}

void RenderTmH_YZ(const RenderContext& context) {
  DrawStraightLines(context, {.Te = false}, longitudinal::SideView(context.state, context.halfCellHeight));
}

void RenderTeE_XZ(const RenderContext& context) {
  // TE(m,0): Ex has the amplitude n·Pi/b = 0, there is no E field in an x–z plane to draw.
  if (context.state.Guide.n == 0) return;
  DrawStraightLines(context, {.Te = true, .FullHeightWhenUniform = true, .PositiveAmplitude = true},
                    longitudinal::TopView(context.state, context.halfCellWidth));
}

void RenderTmH_XZ(const RenderContext& context) {
  DrawStraightLines(context, {.Te = false, .PositiveAmplitude = true},
                    longitudinal::TopView(context.state, context.halfCellWidth));
}

}  // namespace kalvor
