// Curved field lines in the side and top views: the TE magnetic field and the TM electric
// field, which have a component across the guide and one along z there. Each line starts at a
// node of sin(kz·z), where the field points along z, and one quarter of it is traced by Euler
// steps in z; every step is drawn at once, mirrored about the node and about the middle of
// the cell, at every node and in every cell. TE lines end on the middle of the cell (closed
// loops), TM lines on its edge (arcs).
#include <cmath>
#include <cstring>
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

// TE magnetic lines: start by asin, end on the middle of the cell, cosine cut factor, arrows
// pointing opposite ways in the two halves, pause after each step. TM electric lines: start by
// acos, end on the cell's edge, sine cut factor, both arrows the same way, no pause.
struct TracedField {
  bool Te = true;
  Component Across = Component::TeEx;  // the component across the guide
  Component Along = Component::TeHz;   // the z component
  double Norm = 1.0;                   // (kc/k across)², so that the across component is to scale
  // A TE(m,0) side view or a TE(0,n) top view: no variation across the guide, so no middle to
  // close on; the lines run straight along z, equally spaced, mirrored about the middle of the
  // view.
  bool StraightWhenUniform = false;
  // The true lines of the cut reach the middle (TE) or the edge (TM) before the z component
  // turns, a quarter wavelength from the node; a step that finds it turned has passed that end
  // between two steps and goes to it, where the specified lines' Euler steps would turn back.
  bool EndWhereAlongTurns = false;
};

// Where one Euler step of a line goes: z from zPrevious to zp (pixels from the node) and the
// position across from previousPixels to currentPixels (pixels from the cell's edge); u and z
// are the new position in metres.
struct Step {
  double zPrevious = 0;
  double zp = 0;
  double previousPixels = 0;
  double currentPixels = 0;
  double u = 0;
  double z = 0;
  AxisFactor zFactor;   // the z factors at z
  bool arrows = false;  // the first step of a line with arrowheads
};

// What a step drew: how many copies of it were in the view, and whether any copy is still in
// the view or may yet enter it.
struct StepResult {
  double copiesInView = 0;
  double drawn = 0;  // segments from one pixel to another
  bool anyAhead = false;
};

class TracedLines {
 public:
  TracedLines(const RenderContext& context, const TracedField& field, const ViewGeometry& view)
      : context_(context),
        field_(field),
        view_(view),
        f_(longitudinal::MakeFrame(context, view, field.Te, !field.Te)),
        colour_(context.Colour()),
        uniform_(field.StraightWhenUniform && view.Cells == 0),
        // The end across the guide: the middle of the cell (TE) or its top edge (TM).
        middle_(uniform_ ? std::numeric_limits<double>::infinity()
                         : view.Extent / static_cast<double>(2 * static_cast<int64_t>(view.Cells))),
        zEnd_((f_.pi / f_.kz) * f_.scale),
        nodes_(longitudinal::NodesInView(context.state, context.zOffset, f_.scale)),
        // The uniform case is one cell of the view.
        cells_(f_.top, f_.h, uniform_ ? 1 : (view.Cells > 0 ? static_cast<size_t>(view.Cells) : 0)),
        rows_(cells_.Count()),
        cutFactor_(view.Kind == ViewKind::Side ? FieldPoint::XFactor(context.state, view.CutPosition)
                                               : FieldPoint::YFactor(context.state, view.CutPosition)) {}

  void DrawAll(int32_t count) {
    for (int32_t i = 1; i <= count && !WorkStopped(); ++i) {
      // Without anything to draw and without a pause the steps would leave no trace at all.
      if ((cells_.Count() == 0 || nodes_.Metres.empty()) && !f_.pause) break;
      DrawLine(LineStart(i, count), longitudinal::ArrowsOnLine(context_.ArrowMode(), i, count));
    }
  }

 private:
  // Line i of count: its start across the guide at the node. Units: metres
  double LineStart(int32_t i, int32_t count) const {
    if (uniform_) {
      return view_.Extent * (static_cast<double>(2 * static_cast<int64_t>(i) - 1) * 0.5) /
             static_cast<double>(2 * static_cast<int64_t>(count));
    }
    const double share = longitudinal::LineShare(i, count);
    return (f_.te ? std::asin(share) : std::acos(share)) * view_.Extent / (view_.Cells * f_.pi);
  }

  void DrawLine(double start, bool arrows) {
    Step step;
    step.u = start;
    step.previousPixels = start * f_.scale;
    step.arrows = arrows;
    while (step.zp - 0.5 <= zEnd_ && !WorkStopped()) {
      Advance(step);
      const StepResult result = DrawStep(step);
      // Segments are priced by length too: a step may jump across the guide.
      const double across = std::fabs(step.currentPixels - step.previousPixels);
      const double segments = result.copiesInView * static_cast<double>(cells_.Count()) * 2;
      ChargeStep(WorkKind::Traced, segments, std::isfinite(across) ? segments * across : 0);
      ChargeDrawnSegments(WorkKind::Traced, result.drawn, across > 1);
      ChargeCopies(2 * static_cast<double>(nodes_.Pixels.size()), 0);
      step.zPrevious = step.zp;
      step.previousPixels = step.currentPixels;
      f_.StepDone(context_.pause);
      if (f_.te ? step.u >= middle_ : step.u <= 0) break;
      // Every copy has left the view for good: the rest of the line would draw nothing.
      if (!result.anyAhead && !f_.pause) break;
      const double next = step.zp + f_.step;
      if (!(next > step.zp)) break;  // a step too small to advance zp would never end
      step.zp = next;
      step.arrows = false;
    }
  }

  // The Euler step across the guide at zp; where the z component vanishes it jumps, and is
  // pulled back to the end.
  void Advance(Step& step) {
    step.z = step.zp / f_.scale;
    step.zFactor = FieldPoint::ZFactor(f_.state, step.z);
    const FieldPoint field = PointAt(AcrossFactor(step.u), AxisFactor{}, step.zFactor);
    const double along = field(field_.Along);
    step.u = step.u + field_.Norm * field(field_.Across) / along / f_.scale * f_.step;
    step.currentPixels = step.u * f_.scale;
    if (step.zp == 0) startAlongPositive_ = along > 0;
    // Lines straight along z (no variation across) have no end across to go to.
    const bool turned =
        field_.EndWhereAlongTurns && !uniform_ && step.zp > 0 && along != 0 && (along > 0) != startAlongPositive_;
    if (!(step.u >= 0 && step.u <= middle_) || turned) {
      step.u = f_.te ? middle_ : 0;
      step.currentPixels = f_.te ? middle_ * f_.scale + 0.5 : 0;
    }
  }

  // The colour of the step from the field at the cut.
  uint32_t StepColour(const Step& step) {
    const FieldPoint field = PointAt(AcrossFactor(step.u), cutFactor_, step.zFactor);
    const double a = field(field_.Across);
    const double b = field(field_.Along);
    double intensity = 1.0;
    if (a != 0 || b != 0) {
      const double scaled = a / field_.Norm;
      intensity = Abs(f_.cutFactor * std::sqrt((scaled * scaled + b * b) / (a * a + b * b)));
    }
    return ColorForIntensity(f_.display, colour_, f_.display.ColorBackground, intensity);
  }

  // The step mirrored about every node, in every cell. Colour and rows are worked out only
  // once a copy turns out to be in the view: far from the view (near cutoff, say) most steps
  // draw nothing.
  StepResult DrawStep(const Step& step) {
    StepResult result;
    Pen previousPen;  // selected back once the step is drawn
    bool prepared = false;
    const double width = view_.Width;
    for (size_t k = 0; k < nodes_.Pixels.size(); ++k) {
      for (const double s : {-1.0, 1.0}) {
        const double x0 = s * step.zp + nodes_.Pixels[k];
        if (s > 0 ? x0 <= width : x0 >= 0) result.anyAhead = true;
        if (x0 < 0 || x0 > width) continue;
        if (!prepared) {
          const Pen pen{PenStyle::Solid, 1, StepColour(step)};
          cells_.Rows(f_.top, step.previousPixels, step.currentPixels, rows_);
          ChargeCellRows(static_cast<double>(cells_.Count()));
          // One pen for the whole step: arrowheads restore it after their own.
          previousPen = f_.canvas.SelectPen(pen);
          prepared = true;
        }
        ++result.copiesInView;
        const int32_t xPrevious = ToPixel(f_.left + s * step.zPrevious + nodes_.Pixels[k]);
        const int32_t xCurrent = ToPixel(f_.left + s * step.zp + nodes_.Pixels[k]);
        for (size_t c = 0; c < cells_.Count(); ++c) {
          result.drawn += longitudinal::DrawCellPieces(f_.canvas, f_.keepEmpty, xPrevious, xCurrent, rows_[c]);
          if (step.arrows) DrawArrows(xCurrent, rows_[c], c, NodeZFactorPositive(k));
        }
      }
    }
    if (prepared) f_.canvas.SelectPen(previousPen);
    return result;
  }

  // The factors of the axis that is across the guide in the view kind (y in the side view, x
  // in the top view) at v. Units: metres
  AxisFactor AxisFactorAt(ViewKind kind, double v) const {
    return kind == ViewKind::Side ? FieldPoint::YFactor(f_.state, v) : FieldPoint::XFactor(f_.state, v);
  }
  // The factors across the guide at u; a step's colour and the next step's direction are taken
  // at the same u, so the last one is kept (by its bits: sin(−0) is −0).
  const AxisFactor& AcrossFactor(double u) {
    uint64_t bits = 0;  // memcpy rather than std::bit_cast, which the browser build's library lacks
    std::memcpy(&bits, &u, sizeof bits);
    if (!acrossValid_ || bits != acrossBits_) {
      across_ = AxisFactorAt(view_.Kind, u);
      acrossBits_ = bits;
      acrossValid_ = true;
    }
    return across_;
  }
  // The field at the factors across the guide, along the cut and along z.
  FieldPoint PointAt(const AxisFactor& across, const AxisFactor& cut, const AxisFactor& z) const {
    return view_.Kind == ViewKind::Side ? FieldPoint(f_.state, cut, across, z) : FieldPoint(f_.state, across, cut, z);
  }

  // The first node lies a whole number of guide wavelengths from z = 0, so node k has the
  // absolute phase k·π and sin(kz·z) turns positive just before it when k is odd. Taken from
  // the count: sin at the node itself is zero up to rounding, and its sign with it.
  static bool NodeZFactorPositive(size_t k) { return k % 2 == 1; }

  // The arrowheads at the ends of the first step of cell c, at column x.
  void DrawArrows(int32_t x, const longitudinal::CellRows& rows, size_t c, bool zFactorPositive) const {
    constexpr double right = 0.0;
    const double leftward = f_.pi;
    Canvas& canvas = f_.canvas;
    const SimulationState& state = f_.state;
    if (uniform_) {
      // No change of sign across the height: both arrows point the same way.
      const double angle = zFactorPositive == f_.cutSign ? leftward : right;
      DrawArrowHead(canvas, state, x, rows.LowerTo, angle, colour_);
      DrawArrowHead(canvas, state, x, rows.UpperTo, angle, colour_);
      return;
    }
    // The across factor changes sign from cell to cell.
    const bool oddCell = c % 2 == 0;
    const bool matches = (zFactorPositive == f_.cutSign) == oddCell;
    if (f_.te) {
      // Circulation around the loop: the two halves point opposite ways.
      DrawArrowHead(canvas, state, x, rows.LowerTo, matches ? right : leftward, colour_);
      DrawArrowHead(canvas, state, x, rows.UpperTo, matches ? leftward : right, colour_);
    } else {
      const double angle = matches ? leftward : right;
      DrawArrowHead(canvas, state, x, rows.UpperTo, angle, colour_);
      DrawArrowHead(canvas, state, x, rows.LowerTo, angle, colour_);
    }
  }

  const RenderContext& context_;
  const TracedField& field_;
  const ViewGeometry& view_;
  const longitudinal::Frame f_;
  const uint32_t colour_;
  const bool uniform_;
  const double middle_;  // Units: metres
  const double zEnd_;    // half a guide wavelength. Units: pixels
  const longitudinal::Nodes nodes_;
  const longitudinal::CellStack cells_;
  std::vector<longitudinal::CellRows> rows_;
  const AxisFactor cutFactor_;  // the factors along the cut axis at the cut
  AxisFactor across_;
  bool startAlongPositive_ = true;  // the sign of the z component at the line's start
  uint64_t acrossBits_ = 0;
  bool acrossValid_ = false;
};

void DrawTracedLines(const RenderContext& context, const TracedField& field, const ViewGeometry& view) {
  const int32_t count = context.LineCount();
  if (count < 1 || !longitudinal::CanDraw(context.state, view, context.zOffset)) return;
  TracedLines(context, field, view).DrawAll(count);
}

}  // namespace

void RenderTeH_YZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(context, {true, Component::TeEx, Component::TeHz, state.Derived.NormTeY, true},
                  longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTmE_YZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(context, {false, Component::TmEy, Component::TmEz, state.Derived.NormTmY},
                  longitudinal::SideView(state, context.halfCellHeight));
}

void RenderTeH_XZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(context, {true, Component::TeHx, Component::TeHz, state.Derived.NormTeX, true},
                  longitudinal::TopView(state, context.halfCellWidth));
}

void RenderTmE_XZ(const RenderContext& context) {
  const SimulationState& state = context.state;
  DrawTracedLines(context, {false, Component::TmEx, Component::TmEz, state.Derived.NormTmX},
                  longitudinal::TopView(state, context.halfCellWidth));
}

}  // namespace kalvor

namespace kalvor {

// The true field lines of the cut: the Euler step follows the in-plane field itself (factor 1
// in place of (kc/k across)²), and the colour takes the raw components. Start points and
// arrows stay, so each exact line runs through the start point of its specified one.
void RenderTeH_YZ_Exact(const RenderContext& context) {
  DrawTracedLines(context, {true, Component::TeEx, Component::TeHz, 1.0, true, true},
                  longitudinal::SideView(context.state, context.halfCellHeight));
}

void RenderTmE_YZ_Exact(const RenderContext& context) {
  DrawTracedLines(context, {false, Component::TmEy, Component::TmEz, 1.0, false, true},
                  longitudinal::SideView(context.state, context.halfCellHeight));
}

void RenderTeH_XZ_Exact(const RenderContext& context) {
  DrawTracedLines(context, {true, Component::TeHx, Component::TeHz, 1.0, true, true},
                  longitudinal::TopView(context.state, context.halfCellWidth));
}

void RenderTmE_XZ_Exact(const RenderContext& context) {
  DrawTracedLines(context, {false, Component::TmEx, Component::TmEz, 1.0, false, true},
                  longitudinal::TopView(context.state, context.halfCellWidth));
}

}  // namespace kalvor
