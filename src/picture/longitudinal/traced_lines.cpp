// Curved field lines in the side and top views: the TE magnetic field and the TM electric
// field, which have a component across the guide and one along z there. Each line starts at a
// node of sin(kz·z), where the field points along z, and one quarter of it is traced by Euler
// steps in z; every step is drawn at once, mirrored about the node and about the middle of
// the cell, at every node and in every cell. TE lines end on the middle of the cell (closed
// loops), TM lines on its edge (arcs).
#include <cmath>
#include <limits>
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
using longitudinal::ViewKind;

using FieldFunction = double (*)(const SimulationState&, double x, double y, double z);

// TE magnetic lines: start by asin, end on the middle of the cell, cosine cut factor, arrows
// pointing opposite ways in the two halves, pause after each step. TM electric lines: start by
// acos, end on the cell's edge, sine cut factor, both arrows the same way, no pause.
struct TracedField {
  bool Te = true;
  FieldFunction Across = nullptr;  // the component across the guide
  FieldFunction Along = nullptr;   // the z component
  double Norm = 1.0;               // (kc/k across)², so that the across component is to scale
  int32_t LineCount = 0;
  int32_t ArrowMode = 0;
  uint32_t Colour = 0;
  // A TE(m,0) side view: no variation across the height, so no middle to close on; the lines
  // run straight along z, equally spaced, mirrored about the middle of the view.
  bool StraightWhenUniform = false;
};

// The field at the position across the guide, the cut (or −1.0 to leave its factor out) and z.
double Evaluate(FieldFunction f, const SimulationState& state, ViewKind kind, double across, double cut, double z) {
  return kind == ViewKind::Side ? f(state, cut, across, z) : f(state, across, cut, z);
}

void DrawTracedLines(const RenderContext& context, const TracedField& field, const ViewGeometry& view) {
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
  const double width = view.Width;
  const bool te = field.Te;
  const bool uniform = field.StraightWhenUniform && view.Cells == 0;
  const bool pause = te && context.pause.Pauses();
  const bool keepEmpty = canvas.WantsEmptyLines();

  // The end across the guide: the middle of the cell (TE) or its top edge (TM).
  const double middle = uniform ? std::numeric_limits<double>::infinity()
                                : view.Extent / static_cast<double>(2 * static_cast<int64_t>(view.Cells));
  const double step = 1.0 / display.Precision;
  const double zEnd = (pi / kz) * scale;

  const double cutPhase = longitudinal::CutPhase(state, view);
  const double cutFactor = display.Dependency != 0 ? (te ? std::cos(cutPhase) : std::sin(cutPhase)) : 1.0;
  const bool cutSign = te ? longitudinal::CosineCutNonNegative(view) : longitudinal::SineCutNonNegative(view);
  const double right = 0.0;
  const double leftward = pi;

  std::vector<double> nodes;
  longitudinal::NodePositions(state, zOffset, nodes);
  std::vector<double> nodePixels(nodes.size());
  std::vector<char> nodeZFactorPositive(nodes.size());
  for (size_t k = 0; k < nodes.size(); ++k) {
    nodePixels[k] = nodes[k] * scale;
    // The first node lies a whole number of guide wavelengths from z = 0, so node k has the
    // absolute phase k·π and sin(kz·z) turns positive just before it when k is odd. Taken from
    // the count: sin at the node itself is zero up to rounding, and its sign with it.
    nodeZFactorPositive[k] = k % 2 == 1;
  }

  // Per cell j = 1 … p: T + 2(j − 1)·h and 2j·h. The uniform case is one cell of the view.
  const size_t cellCount = uniform ? 1 : (view.Cells > 0 ? static_cast<size_t>(view.Cells) : 0);
  std::vector<double> cellTop(cellCount), cellSpan(cellCount);
  for (size_t c = 0; c < cellCount; ++c) {
    const int64_t j = static_cast<int64_t>(c) + 1;
    cellTop[c] = top + static_cast<double>(2 * (j - 1)) * h;
    cellSpan[c] = static_cast<double>(2 * j) * h;
  }
  std::vector<longitudinal::CellRows> rows(cellCount);

  for (int32_t i = 1; i <= count && !WorkStopped(); ++i) {
    // Without anything to draw and without a pause the steps would leave no trace at all.
    if ((cellCount == 0 || nodes.empty()) && !pause) break;
    const double share = longitudinal::LineShare(i, count);
    const double start = uniform ? view.Extent * (static_cast<double>(2 * static_cast<int64_t>(i) - 1) * 0.5) /
                                       static_cast<double>(2 * static_cast<int64_t>(count))
                                 : (te ? std::asin(share) : std::acos(share)) * view.Extent / (view.Cells * pi);
    const bool arrows = longitudinal::ArrowsOnLine(field.ArrowMode, i, count);

    double u = start;
    double previousPixels = start * scale;
    double zPrevious = 0;
    double zp = 0;
    bool first = true;
    while (zp - 0.5 <= zEnd && !WorkStopped()) {
      const double z = zp / scale;
      u = u + field.Norm * Evaluate(field.Across, state, view.Kind, u, -1.0, z) /
                  Evaluate(field.Along, state, view.Kind, u, -1.0, z) / scale * step;
      double currentPixels = u * scale;
      // Where the z component vanishes the Euler step jumps: pull it back to the end.
      if (!(u >= 0 && u <= middle)) {
        u = te ? middle : 0;
        currentPixels = te ? middle * scale + 0.5 : 0;
      }

      // Colour and rows of this step, worked out only once a copy turns out to be in the view:
      // far from the view (near cutoff, say) most steps draw nothing.
      Pen pen;
      Pen previousPen;  // selected back once the step is drawn
      bool prepared = false;
      const auto prepare = [&] {
        const double a = Evaluate(field.Across, state, view.Kind, u, view.CutPosition, z);
        const double b = Evaluate(field.Along, state, view.Kind, u, view.CutPosition, z);
        double intensity = 1.0;
        if (a != 0 || b != 0) {
          const double scaled = a / field.Norm;
          intensity = Abs(cutFactor * std::sqrt((scaled * scaled + b * b) / (a * a + b * b)));
        }
        pen = Pen{PenStyle::Solid, 1, ColorForIntensity(display, field.Colour, display.ColorBackground, intensity)};
        for (size_t c = 0; c < cellCount; ++c) {
          rows[c] = {ToPixel(cellTop[c] + previousPixels), ToPixel(cellTop[c] + currentPixels),
                     ToPixel(top - previousPixels + cellSpan[c]), ToPixel(top - currentPixels + cellSpan[c])};
        }
        // One pen for the whole step: arrowheads restore it after their own.
        previousPen = canvas.SelectPen(pen);
        prepared = true;
      };
      const bool arrowsNow = first && arrows;
      bool anyAhead = false;  // a copy that is in the view or may still enter it
      double copiesInView = 0;
      for (size_t k = 0; k < nodes.size(); ++k) {
        for (const double s : {-1.0, 1.0}) {
          const double x0 = s * zp + nodePixels[k];
          if (s > 0 ? x0 <= width : x0 >= 0) anyAhead = true;
          if (x0 < 0 || x0 > width) continue;
          if (!prepared) prepare();
          ++copiesInView;
          const int32_t xPrevious = ToPixel(left + s * zPrevious + nodePixels[k]);
          const int32_t xCurrent = ToPixel(left + s * zp + nodePixels[k]);
          const bool sameColumn = !keepEmpty && xPrevious == xCurrent;
          for (size_t c = 0; c < cellCount; ++c) {
            if (!sameColumn || rows[c].UpperFrom != rows[c].UpperTo) {
              canvas.MoveTo(xPrevious, rows[c].UpperFrom);
              canvas.LineTo(xCurrent, rows[c].UpperTo);
            }
            if (!sameColumn || rows[c].LowerFrom != rows[c].LowerTo) {
              canvas.MoveTo(xPrevious, rows[c].LowerFrom);
              canvas.LineTo(xCurrent, rows[c].LowerTo);
            }
            if (!arrowsNow) continue;
            const bool zFactorPositive = nodeZFactorPositive[k] != 0;
            if (uniform) {
              // No change of sign across the height: both arrows point the same way.
              const double angle = zFactorPositive == cutSign ? leftward : right;
              DrawArrowHead(canvas, state, xCurrent, rows[c].LowerTo, angle, field.Colour);
              DrawArrowHead(canvas, state, xCurrent, rows[c].UpperTo, angle, field.Colour);
              continue;
            }
            // The across factor changes sign from cell to cell.
            const bool oddCell = c % 2 == 0;
            const bool matches = (zFactorPositive == cutSign) == oddCell;
            if (te) {
              // Circulation around the loop: the two halves point opposite ways.
              DrawArrowHead(canvas, state, xCurrent, rows[c].LowerTo, matches ? right : leftward, field.Colour);
              DrawArrowHead(canvas, state, xCurrent, rows[c].UpperTo, matches ? leftward : right, field.Colour);
            } else {
              const double angle = matches ? leftward : right;
              DrawArrowHead(canvas, state, xCurrent, rows[c].UpperTo, angle, field.Colour);
              DrawArrowHead(canvas, state, xCurrent, rows[c].LowerTo, angle, field.Colour);
            }
          }
        }
      }

      if (prepared) canvas.SelectPen(previousPen);
      // A step that jumps across the guide hands the canvas long segments, priced by length.
      const double across = std::fabs(currentPixels - previousPixels);
      const double segments = copiesInView * static_cast<double>(cellCount) * 2;
      ChargeStep(WorkKind::Traced, segments, across > 1 && std::isfinite(across) ? segments * across : 0);
      zPrevious = zp;
      previousPixels = currentPixels;
      if (te) {
        context.pause.AfterStep();
      } else {
        context.pause.CountStep();
      }
      if (te ? u >= middle : u <= 0) break;
      // Every copy has left the view for good: the rest of the line would draw nothing.
      if (!anyAhead && !pause) break;
      const double next = zp + step;
      if (!(next > zp)) break;  // a step too small to advance zp would never end
      zp = next;
      first = false;
    }
  }
}

}  // namespace

void RenderTeH_YZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(
      context,
      {true, &TeEx, &TeHz, state.Derived.NormTeY, context.LineCount(), context.ArrowMode(), context.Colour(), true},
      longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTmE_YZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(
      context,
      {false, &TmEy, &TmEz, state.Derived.NormTmY, context.LineCount(), context.ArrowMode(), context.Colour(), false},
      longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTeH_XZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(
      context,
      {true, &TeHx, &TeHz, state.Derived.NormTeX, context.LineCount(), context.ArrowMode(), context.Colour(), false},
      longitudinal::TopView(state, context.halfCellWidth));
}

void RenderTmE_XZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(
      context,
      {false, &TmEx, &TmEz, state.Derived.NormTmX, context.LineCount(), context.ArrowMode(), context.Colour(), false},
      longitudinal::TopView(state, context.halfCellWidth));
}

}  // namespace kalvor
