// The side and top views of a field below cut-off. It does not travel: its lines keep their
// shape and only breathe (strength and sign follow the instant), and it decays as e^(−αz)
// from the view's left edge, where the picture is normalised. The lines across the guide (TE
// electric, TM magnetic) stand at equal shares of the field's integral over the shown length,
// e^(−α·z_i) = 1 − (2i − 1)/(2N)·(1 − e^(−α·c)), so their density shows the decay. The other
// field's lines are level curves of g(u)·e^(−αz) = (2i − 1)/(2N), g = |sin| across the guide
// for TE, |cos| for TM: hairpins that open toward −z. Every point of such a curve is worked out
// on it, in steps of at most 1/Precision pixel.
#include <cmath>
#include <vector>

#include "model/field_functions.h"
#include "model/truncate.h"
#include "model/wave_phase.h"
#include "picture/drawing.h"
#include "picture/longitudinal/longitudinal_view.h"
#include "picture/renderers.h"
#include "picture/work_budget.h"

namespace kalvor {

namespace {

using longitudinal::ViewGeometry;
using longitudinal::ViewKind;

// The shares e^(−α·z) take at the lines across the guide, as positions z (metres from the
// view's left edge); at cut-off (α = 0) the lines are equally spaced.
double StraightLinePosition(double alpha, double c, double share) {
  const double q = -std::expm1(-alpha * c);  // 1 − e^(−α·c), exact also for small α·c
  if (!(alpha > 0) || !(q > 0)) return share * c;
  return -std::log1p(-share * q) / alpha;
}

// Lines across the guide at the positions above, grown from both edges of every cell as the
// travelling wave's are; te: TE electric (cos across, sine cut factor) or TM magnetic.
void DrawAcrossLines(const RenderContext& context, const ViewGeometry& view, bool te, bool positiveAmplitude) {
  const int32_t count = context.LineCount();
  const SimulationState& state = context.state;
  const double alpha = state.Derived.Alpha;
  const double time = BelowCutoffFactors(state).Transverse;
  if (count < 1 || time == 0 || !std::isfinite(alpha) || !longitudinal::CanDrawStanding(state, view)) return;
  const longitudinal::Frame f = longitudinal::MakeFrame(context, view, te, te);
  Canvas& canvas = f.canvas;
  const uint32_t colour = context.Colour();
  const bool uniform = view.Cells == 0;
  const bool timeSign = time >= 0;
  const double bound = te ? f.h : f.h + 1;
  const int32_t arrowRow = (te && !uniform) ? ToPixel(f.h / 2) : ToPixel(f.h);
  const int64_t arrowStep = static_cast<int64_t>(f.display.Precision) * arrowRow;
  const double acrossPhase = view.Cells * f.pi;
  const double up = f.pi / 2;
  const double down = 3 * f.pi / 2;
  const longitudinal::CellStack cells(f.top, f.h, uniform ? 0 : static_cast<size_t>(view.Cells));
  std::vector<longitudinal::CellRows> arrowRows(cells.Count());
  cells.Rows(f.top, arrowRow, arrowRow, arrowRows);
  std::vector<longitudinal::CellRows> rows(cells.Count());
  const bool arrowsAllowed = context.ArrowMode() != 2;

  for (int32_t i = 1; i <= count && !WorkStopped(); ++i) {
    const double z = StraightLinePosition(alpha, state.Guide.c, longitudinal::LineShare(i, count));
    const int32_t x = ToPixel(f.left + z * f.scale);
    const double strength = f.display.Dependency != 0 ? time * std::exp(-alpha * z) : 1.0;
    const bool arrows = arrowsAllowed && longitudinal::ArrowsOnLine(context.ArrowMode(), i, count);
    double previous = 1.0;
    double u = 0.0;
    for (int64_t stepNumber = 0; u <= bound || stepNumber <= arrowStep; ++stepNumber) {
      const double across = (acrossPhase * (u / f.scale)) / view.Extent;
      const double intensity = Abs(f.cutFactor * strength * (te ? std::cos(across) : std::sin(across)));
      const double segments = uniform ? 1 : 2 * static_cast<double>(cells.Count());
      if (!ChargeStep(WorkKind::Straight, segments,
                      uniform ? static_cast<double>(view.Rect.Bottom) - view.Rect.Top : 0)) {
        break;
      }
      const ScopedPen selected(
          canvas, Pen{PenStyle::Solid, 1, ColorForIntensity(f.display, colour, f.display.ColorBackground, intensity)});
      const bool arrowsNow = arrows && stepNumber == arrowStep;
      if (uniform) {
        canvas.MoveTo(x, ClampToInt32(static_cast<int64_t>(view.Rect.Bottom) - 1));
        canvas.LineTo(x, ClampToInt32(static_cast<int64_t>(view.Rect.Top) + 1));
        if (arrowsNow) {
          const bool pointsUp = (timeSign == f.cutSign) != positiveAmplitude;
          DrawArrowHead(canvas, state, x, ToPixel(f.top + arrowRow), pointsUp ? up : down, colour);
        }
      } else {
        cells.Rows(f.top, previous, u, rows);
        int64_t drawn = 0;
        for (size_t c = 0; c < cells.Count(); ++c) {
          drawn += longitudinal::DrawCellPieces(canvas, f.keepEmpty, x, x, rows[c]);
          if (!arrowsNow) continue;
          // The across factor changes sign from cell to cell.
          const bool oddCell = c % 2 == 0;
          const bool pointsUp = ((timeSign == f.cutSign) == oddCell) != positiveAmplitude;
          DrawArrowHead(canvas, state, x, arrowRows[c].UpperTo, pointsUp ? up : down, colour);
          if (te) DrawArrowHead(canvas, state, x, arrowRows[c].LowerTo, pointsUp ? down : up, colour);
        }
        ChargeDrawnSegments(WorkKind::Straight, static_cast<double>(drawn));
      }
      previous = u;
      f.StepDone(context.pause);
      const double next = u + f.step;
      if (!(next > u)) break;
      u = next;
    }
  }
}

// The field with a z component: TE magnetic or TM electric.
struct LevelField {
  bool Te = true;
  Component Across = Component::TeEx;  // the component across the guide
  Component Along = Component::TeHz;   // the z component, whose amplitude takes α for kz
  double Norm = 1.0;                   // (kc/k across)², as the travelling wave's lines use it
};

class LevelLines {
 public:
  LevelLines(const RenderContext& context, const LevelField& field, const ViewGeometry& view,
             const SimulationState& standing)
      : context_(context),
        field_(field),
        view_(view),
        standing_(standing),
        f_(longitudinal::MakeFrame(context, view, field.Te, !field.Te)),
        colour_(context.Colour()),
        alpha_(context.state.Derived.Alpha),
        time_(BelowCutoffFactors(context.state).Longitudinal),
        uniform_(view.Cells == 0),
        length_(context.state.Guide.c),
        halfCell_(uniform_ ? view.Extent * 0.5
                           : view.Extent / static_cast<double>(2 * static_cast<int64_t>(view.Cells))),
        // The uniform case is one cell as high as the view.
        cells_(f_.top, f_.h, uniform_ ? 1 : static_cast<size_t>(view.Cells)),
        rows_(cells_.Count()),
        cutFactor_(view.Kind == ViewKind::Side ? FieldPoint::XFactor(standing, view.CutPosition)
                                               : FieldPoint::YFactor(standing, view.CutPosition)) {}

  void DrawAll(int32_t count) {
    for (int32_t i = 1; i <= count && !WorkStopped(); ++i) {
      const bool arrows = longitudinal::ArrowsOnLine(context_.ArrowMode(), i, count);
      const double level = longitudinal::LineShare(i, count);
      if (uniform_ || !(alpha_ > 0)) {
        // No decay to show across (α = 0) or no field across (one cell): lines along z at the
        // heights where g takes the level, equally spaced when g is uniform.
        const double u = uniform_ ? view_.Extent * (static_cast<double>(2 * static_cast<int64_t>(i) - 1) * 0.5) /
                                        static_cast<double>(2 * static_cast<int64_t>(count))
                                  : AcrossAt(InverseShape(level));
        DrawAlongZ(u, arrows);
      } else {
        DrawLevel(level, arrows);
      }
    }
  }

 private:
  // g(θ) = sin θ (TE) or cos θ (TM) with θ = p·π·u/extent, over half a cell.
  double Shape(double theta) const { return field_.Te ? std::sin(theta) : std::cos(theta); }
  double InverseShape(double g) const { return field_.Te ? std::asin(g) : std::acos(g); }
  double AcrossAt(double theta) const { return theta * view_.Extent / (view_.Cells * f_.pi); }  // Units: metres
  // z (metres) on the level curve at θ: g(θ)·e^(−αz) = level.
  double ZAt(double theta, double level) const { return std::log(Shape(theta) / level) / alpha_; }

  // The field at the cut, across position u (metres from the guide's edge) and z; the sign of
  // the instant is left to the caller.
  FieldPoint PointAt(double u) const {
    const AxisFactor across =
        view_.Kind == ViewKind::Side ? FieldPoint::YFactor(standing_, u) : FieldPoint::XFactor(standing_, u);
    return view_.Kind == ViewKind::Side ? FieldPoint(standing_, cutFactor_, across, AxisFactor{})
                                        : FieldPoint(standing_, across, cutFactor_, AxisFactor{});
  }

  uint32_t StepColour(double u, double z) const {
    const FieldPoint field = PointAt(u);
    const double a = field(field_.Across);
    const double b = field(field_.Along);
    double intensity = 1.0;
    // At cut-off itself the field is its z component alone, at full strength.
    if ((a != 0 || b != 0) && alpha_ > 0) {
      const double scaled = a / field_.Norm;
      intensity = std::sqrt((scaled * scaled + b * b) / (a * a + b * b));
    }
    if (f_.display.Dependency != 0) intensity = Abs(intensity * f_.cutFactor * time_ * std::exp(-alpha_ * z));
    return ColorForIntensity(f_.display, colour_, f_.display.ColorBackground, intensity);
  }

  // The pieces of one step in every cell, from (zFrom, uFrom) to (zTo, uTo) (pixels from the
  // left edge and from the cell's edge).
  void DrawPieces(double zFrom, double uFrom, double zTo, double uTo, uint32_t colour) {
    const ScopedPen selected(f_.canvas, Pen{PenStyle::Solid, 1, colour});
    cells_.Rows(f_.top, uFrom, uTo, rows_);
    ChargeCellRows(static_cast<double>(cells_.Count()));
    const int32_t xFrom = ToPixel(f_.left + zFrom);
    const int32_t xTo = ToPixel(f_.left + zTo);
    int64_t drawn = 0;
    for (size_t c = 0; c < cells_.Count(); ++c)
      drawn += longitudinal::DrawCellPieces(f_.canvas, f_.keepEmpty, xFrom, xTo, rows_[c]);
    ChargeDrawnSegments(WorkKind::Traced, static_cast<double>(drawn), std::fabs(uTo - uFrom) > 1);
  }

  // An arrowhead at the step's end in both images of every cell, along the field there: the
  // drawn line runs along (Hz or Ez, Norm·across), both times the instant's sign.
  void DrawArrows(double zPixels, double u) const {
    const int32_t x = ToPixel(f_.left + zPixels);
    const double halfCellPixels = f_.h;
    for (size_t c = 0; c < cells_.Count(); ++c) {
      const double cellStart = static_cast<double>(2 * c) * halfCell_;
      const double cellEnd = static_cast<double>(2 * c + 2) * halfCell_;
      for (const bool upper : {true, false}) {
        const double across = upper ? cellStart + u : cellEnd - u;
        const FieldPoint field = PointAt(across);
        const double along = field(field_.Along) * time_;
        const double acrossComponent = alpha_ > 0 ? field_.Norm * field(field_.Across) * time_ : 0.0;
        const double angle = std::atan2(-acrossComponent, along);
        const double row = upper ? f_.top + static_cast<double>(2 * c) * halfCellPixels + u * f_.scale
                                 : f_.top - u * f_.scale + static_cast<double>(2 * c + 2) * halfCellPixels;
        DrawArrowHead(f_.canvas, f_.state, x, ToPixel(row), angle, colour_);
      }
    }
  }

  void Step() { f_.StepDone(context_.pause); }

  // A line along z at u (metres from the cell's edge) over the shown length, with an arrowhead
  // in its middle.
  void DrawAlongZ(double u, bool arrows) {
    const double end = length_ * f_.scale;
    const double middle = end * 0.5;
    const double uPixels = u * f_.scale;
    double zp = 0;
    bool arrowDone = !arrows;
    while (!WorkStopped()) {
      const double next = std::min(zp + f_.step, end);
      if (!ChargeStep(WorkKind::Traced, 2 * static_cast<double>(cells_.Count()))) break;
      DrawPieces(zp, uPixels, next, uPixels, StepColour(u, next / f_.scale));
      if (!arrowDone && next >= middle) {
        DrawArrows(next, u);
        arrowDone = true;
      }
      Step();
      if (!(next > zp) || next >= end) break;
      zp = next;
    }
  }

  // The level curve g·e^(−αz) = level in the top half of every cell (mirrored into the lower
  // half), from the view's left edge to its tip in the middle (TE) or on the edge (TM) of the
  // cell, or to the view's right edge.
  void DrawLevel(double level, bool arrows) {
    const double pAcross = view_.Extent / (view_.Cells * f_.pi);  // du/dθ. Units: metres
    const double start = InverseShape(level);
    const double tip = field_.Te ? f_.pi * 0.5 : 0.0;
    // Beyond the shown length the curve is cut where g = level·e^(α·c).
    const double atEnd = level * std::exp(alpha_ * length_);
    const double end = atEnd < 1 ? InverseShape(atEnd) : tip;
    const double middle = 0.5 * (start + end);
    const double direction = end >= start ? 1.0 : -1.0;
    double theta = start;
    double zp = 0;
    double up = AcrossAt(theta) * f_.scale;
    bool arrowDone = !arrows;
    // Each step moves at most 1/Precision pixel along z or across; the count bounds the rest.
    const double maxSteps = 4.0 * (length_ * f_.scale + 2 * f_.h + 4) * f_.display.Precision;
    for (double stepCount = 0; stepCount < maxSteps && !WorkStopped(); ++stepCount) {
      const double slope = Abs((field_.Te ? 1 / std::tan(theta) : std::tan(theta)) / alpha_) * f_.scale;  // dz/dθ
      const double spread = std::fmax(slope, pAcross * f_.scale);
      double next = theta + direction * (f_.step / spread);
      if ((next - end) * direction >= 0 || !std::isfinite(next)) next = end;
      const double z = next == end && atEnd < 1 ? length_ : ZAt(next, level);
      const double nextZp = std::fmin(Abs(z), length_) * f_.scale;
      const double nextUp = AcrossAt(next) * f_.scale;
      if (!ChargeStep(WorkKind::Traced, 2 * static_cast<double>(cells_.Count()),
                      std::fabs(nextUp - up) * 2 * static_cast<double>(cells_.Count()))) {
        break;
      }
      DrawPieces(zp, up, nextZp, nextUp, StepColour(AcrossAt(next), nextZp / f_.scale));
      if (!arrowDone && (next - middle) * direction >= 0) {
        DrawArrows(nextZp, AcrossAt(next));
        arrowDone = true;
      }
      Step();
      if (next == end) break;
      theta = next;
      zp = nextZp;
      up = nextUp;
    }
  }

  const RenderContext& context_;
  const LevelField& field_;
  const ViewGeometry& view_;
  const SimulationState& standing_;
  const longitudinal::Frame f_;
  const uint32_t colour_;
  const double alpha_;  // Units: Np/m
  const double time_;   // cos φ
  const bool uniform_;
  const double length_;    // c. Units: metres
  const double halfCell_;  // Units: metres
  const longitudinal::CellStack cells_;
  std::vector<longitudinal::CellRows> rows_;
  const AxisFactor cutFactor_;
};

void DrawLevelLines(const RenderContext& context, const LevelField& field, const ViewGeometry& view) {
  const int32_t count = context.LineCount();
  const SimulationState& state = context.state;
  const double time = BelowCutoffFactors(state).Longitudinal;
  if (count < 1 || time == 0 || !std::isfinite(state.Derived.Alpha) || !longitudinal::CanDrawStanding(state, view)) {
    return;
  }
  // The z component's amplitude KcSquared/kz becomes KcSquared/α below cut-off; at cut-off
  // itself only that component is left, and its lines run along z.
  SimulationState standing = state;
  standing.Guide.kz = state.Derived.Alpha > 0 ? state.Derived.Alpha : 1.0;
  LevelLines(context, field, view, standing).DrawAll(count);
}

}  // namespace

void RenderTeE_YZ_Below(const RenderContext& context) {
  // TE(0,n): no Ey at all.
  if (context.state.Guide.m == 0) return;
  DrawAcrossLines(context, longitudinal::SideView(context.state, context.halfCellHeight), true, false);
}

void RenderTmH_YZ_Below(const RenderContext& context) {
  DrawAcrossLines(context, longitudinal::SideView(context.state, context.halfCellHeight), false, false);
}

void RenderTeE_XZ_Below(const RenderContext& context) {
  // TE(m,0): no Ex at all.
  if (context.state.Guide.n == 0) return;
  DrawAcrossLines(context, longitudinal::TopView(context.state, context.halfCellWidth), true, true);
}

void RenderTmH_XZ_Below(const RenderContext& context) {
  DrawAcrossLines(context, longitudinal::TopView(context.state, context.halfCellWidth), false, true);
}

void RenderTeH_YZ_Below(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawLevelLines(context, {true, Component::TeEx, Component::TeHz, state.Derived.NormTeY},
                 longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTmE_YZ_Below(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawLevelLines(context, {false, Component::TmEy, Component::TmEz, state.Derived.NormTmY},
                 longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTeH_XZ_Below(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawLevelLines(context, {true, Component::TeHx, Component::TeHz, state.Derived.NormTeX},
                 longitudinal::TopView(state, context.halfCellWidth));
}

void RenderTmE_XZ_Below(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawLevelLines(context, {false, Component::TmEx, Component::TmEz, state.Derived.NormTmX},
                 longitudinal::TopView(state, context.halfCellWidth));
}

}  // namespace kalvor
