#include "picture/work_budget.h"

#include <algorithm>
#include <cmath>

#include "picture/longitudinal/wall_layers.h"

namespace kalvor {

namespace {

double estimateScale = 1.0;

// Clamps a count or a time into [0, WorkSaturation]; NaN counts as unbounded.
double Saturate(double v) {
  if (!(v >= 0)) return std::isnan(v) ? WorkSaturation : 0.0;
  return v < WorkSaturation ? v : WorkSaturation;
}

// a·b of two saturated non-negative values, saturated again (0·∞ is 0: nothing to repeat).
double Times(double a, double b) {
  if (a == 0 || b == 0) return 0;
  return Saturate(a * b);
}

double Plus(double a, double b) {
  return Saturate(a + b);
}

// Steps of a trace over `pixels` at Precision calculations per pixel, plus the first and last.
double Steps(double pixels, double precision) {
  return Plus(Times(Saturate(pixels), precision), 2);
}

// Lines that carry arrowheads: all of them, one, or none.
double ArrowedLines(int32_t arrowMode, double lines) {
  if (arrowMode == 0) return lines;
  return arrowMode == 1 ? 1 : 0;
}

enum class View { CrossSection, Side, Top };

// What the estimate needs to know of a renderer, read from its row of the renderer table.
struct RendererShape {
  WorkKind kind;
  View view;
  bool te;
  int32_t DisplaySettings::*lineCount;
  int32_t DisplaySettings::*arrowMode;
  bool exact = false;  // the true lines of the cut, which reach farther from their node
};

// TE electric and TM magnetic lines stand straight across the side and top views; the other
// two are traced along z.
WorkKind KindOfRow(const RendererRow& row) {
  if (row.View == ViewPlane::CrossSection) return WorkKind::CrossSection;
  const bool straight = (row.Wave == WaveKind::TE) == (row.Field == FieldKind::Electric);
  return straight ? WorkKind::Straight : WorkKind::Traced;
}

RendererShape ShapeOf(const RendererRow& row) {
  const View view = row.View == ViewPlane::CrossSection ? View::CrossSection
                    : row.View == ViewPlane::Side       ? View::Side
                                                        : View::Top;
  return {KindOfRow(row), view, row.Wave == WaveKind::TE, row.LineCount, row.ArrowMode,
          row.Layer == RowLayer::ExactLines};
}

// Each node of sin(kz·z) costs a little to place, whether or not its lines reach the view.
constexpr double NodeCost = 2e-9;
// Fixed cost of a renderer call and of each line.
constexpr double CallCost = 2e-6;
constexpr double LineCost = 0.2e-6;

// The nodes along z as the side and top views place them: from zOffset in steps of Pi/kz while
// ≤ c + 2·Pi/kz. Positions in pixels from the view's left edge.
struct Nodes {
  double count = 0;
  double first = 0;    // Units: pixels
  double spacing = 0;  // Units: pixels
};

Nodes NodesOf(const SimulationState& s, double zOffset) {
  const double spacing = s.Derived.Pi / s.Guide.kz;
  const double last = s.Guide.c + 2 * s.Derived.Pi / s.Guide.kz;
  Nodes nodes;
  nodes.count = zOffset <= last ? Plus(std::floor(Saturate((last - zOffset) / spacing)), 1) : 0;
  nodes.first = zOffset * s.Layout.Scale;
  nodes.spacing = spacing * s.Layout.Scale;
  return nodes;
}

// How many of the nodes k = 0 … count − 1 lie at first + k·spacing within [lo, hi] (pixels).
double NodesWithin(const Nodes& nodes, double lo, double hi) {
  if (nodes.count < 1 || !(hi >= lo)) return 0;
  if (!(nodes.spacing > 0) || !std::isfinite(nodes.spacing)) return nodes.first >= lo && nodes.first <= hi ? 1 : 0;
  const double kLow = std::max(0.0, std::ceil((lo - nodes.first) / nodes.spacing));
  const double kHigh = std::min(nodes.count - 1, std::floor((hi - nodes.first) / nodes.spacing));
  return Saturate(kHigh - kLow + 1);
}

// Length of [a, b] ∩ [c, d].
double Overlap(double a, double b, double c, double d) {
  const double lo = std::max(a, c), hi = std::min(b, d);
  return hi > lo ? hi - lo : 0;
}

struct LongitudinalGeometry {
  double h;       // half cell across. Units: pixels
  int32_t cells;  // mode index across
  double width;   // view width. Units: pixels
  double height;  // view height. Units: pixels
};

LongitudinalGeometry GeometryOf(const SimulationState& s, View view, double hx, double hy) {
  const PixelRect& yz = s.Layout.ViewYZ;
  const PixelRect& rect = view == View::Side ? s.Layout.ViewYZ : s.Layout.ViewXZ;
  return {view == View::Side ? hy : hx, view == View::Side ? s.Guide.n : s.Guide.m,
          static_cast<double>(static_cast<int64_t>(yz.Right) - yz.Left),
          static_cast<double>(static_cast<int64_t>(rect.Bottom) - rect.Top)};
}

// A step of 1/Precision pixel along a line crosses into the next pixel, and so hands the
// canvas a segment it really draws, about `crossings` times in Precision steps: once for the
// straight lines, more for traced lines, whose steps in z also move across the guide.
constexpr double StraightCrossings = 1.0;
constexpr double TracedCrossings = 1.6;

double DrawnShare(double segments, double crossings, double precision) {
  return Times(segments, std::min(1.0, crossings / precision));
}

bool Pauses(const SimulationState& s, bool te) {
  const double p = s.Display.WaitingPeriod;
  return te && !(p == 0.0 || std::isnan(p));
}

WorkCounts CrossSectionCounts(const SimulationState& s, const RendererShape& shape, double lines, double hx,
                              double hy) {
  WorkCounts w;
  const GuideParams& g = s.Guide;
  constexpr double MaxHalfCell = 1048576.0;
  if (!std::isfinite(hx) || !std::isfinite(hy) || std::fabs(hx) > MaxHalfCell || std::fabs(hy) > MaxHalfCell) return w;
  if (g.m < (shape.te ? 0 : 1) || g.n < (shape.te ? 0 : 1) || (g.m == 0 && g.n == 0)) return w;
  const double precision = s.Display.Precision;
  const double rows = g.n >= 1 ? g.n : 1;
  const double cells = Times(g.m >= 1 ? g.m : 1, rows);
  // TE(0,n) is drawn as the mirror image of TE(m,0): full-width E lines, straight H lines.
  const bool withoutX = shape.te && g.m == 0;
  const bool downwards = shape.te && shape.lineCount == &DisplaySettings::LineNumberExy;
  const bool magnetic = shape.lineCount == &DisplaySettings::LineNumberHxy;
  double extent = 0;  // mean steps of a line per unit of Precision. Units: pixels
  double path = 0;    // mean length of a line, across plus down. Units: pixels
  if (withoutX) {
    extent = downwards ? hx : hy;
    path = extent;
  } else if (downwards) {
    // Level curves of cos·cos from the top edge: line k of N reaches the left edge after
    // (2/Pi)·acos(1 − (2k − 1)/(2N)) of the half height, 0.64 of it on average.
    extent = g.n == 0 ? hy : 0.64 * hy;
    path = g.n == 0 ? hy : 0.64 * (hx + hy);
  } else if (!shape.te && magnetic) {
    extent = hy;
    path = hy + 0.5 * std::min(hx, hy);
  } else if (shape.te && g.n == 0) {
    extent = hx;
    path = hx;
  } else {
    // Lines from the horizontal mid-line climb the half height, the others cross the half
    // width; the first family takes the share hx²/(hx² + hy²) of the lines.
    const double x2 = hx * hx, y2 = hy * hy;
    const double first = x2 + y2 > 0 ? x2 / (x2 + y2) : 0.5;
    extent = first * hy + (1 - first) * hx;
    path = extent + 0.5 * std::min(hx, hy);
  }
  const double stepsPerLine = Steps(extent, precision);
  const double steps = Times(lines, stepsPerLine);
  w.steps = steps;
  const bool fullLines = downwards && (g.n == 0 || withoutX);
  if (fullLines) {
    // Two full-height lines per column and step, or two full-width lines per row.
    const PixelRect& xy = s.Layout.ViewXY;
    const double length = withoutX ? static_cast<double>(static_cast<int64_t>(xy.Right) - xy.Left)
                                   : static_cast<double>(static_cast<int64_t>(xy.Bottom) - xy.Top);
    w.segments = Times(steps, 2.0 * (withoutX ? g.n : g.m));
    w.longPixels = Times(w.segments, std::fabs(length));
  } else {
    // Each image of a line is drawn over its length; a step hands the canvas a segment it
    // really draws only where the line enters the next pixel.
    const double images = Times(lines, Times(4, cells));
    w.segments = Times(stepsPerLine, images);
    w.longPixels = Times(Saturate(path), images);
    w.drawn = Times(std::min(stepsPerLine, Saturate(path)), images);
  }
  // Arrowheads: four per cell at one end of a TE electric line, two per cell otherwise.
  const double arrowed = ArrowedLines(s.Display.*(shape.arrowMode), lines);
  // TM electric lines also carry inward arrowheads on every step within one pixel row or
  // column of the cell (Precision steps of it), on every other cell, four each.
  const bool inward = !shape.te && !magnetic;
  const double perLine = fullLines ? 2.0 * (withoutX ? g.n : g.m)
                         : inward  ? Times(cells, Plus(2, Times(2, std::min(precision, stepsPerLine))))
                                   : Times(cells, downwards ? 4 : 2);
  w.arrowHeads = Times(arrowed, perLine);
  return w;
}

WorkCounts StraightCounts(const SimulationState& s, const RendererShape& shape, double lines, double hx, double hy,
                          double zOffset) {
  WorkCounts w;
  // TE(m,0) has no E field in the top view, TE(0,n) none in the side view: nothing is drawn.
  if (shape.te && shape.view == View::Top && s.Guide.n == 0) return w;
  if (shape.te && shape.view == View::Side && s.Guide.m == 0) return w;
  const LongitudinalGeometry geo = GeometryOf(s, shape.view, hx, hy);
  if (!std::isfinite(geo.h)) return w;
  const Nodes nodes = NodesOf(s, zOffset);
  w.nodes = nodes.count;
  const bool fullHeight = shape.te && geo.cells == 0;
  const double cells = geo.cells > 0 ? geo.cells : 0;
  w.cells = cells;
  const bool pause = Pauses(s, shape.te);
  const double precision = s.Display.Precision;
  const double bound = shape.te ? geo.h : geo.h + 1;
  const double stepsPerLine = Steps(std::max(bound, fullHeight ? 0.0 : geo.h * (shape.te ? 0.5 : 1.0)), precision);
  const double kz = s.Guide.kz;
  const double scale = s.Layout.Scale;
  const double arrowed = ArrowedLines(s.Display.*(shape.arrowMode), lines);

  // Copies per line depend on the line's distance from its node; sample up to 64 lines.
  const int32_t count = static_cast<int32_t>(std::min(lines, 1.0e9));
  const int32_t samples = std::min(count, 64);
  double copies = 0;
  for (int32_t i = 0; i < samples; ++i) {
    const int32_t line = static_cast<int32_t>((static_cast<int64_t>(i) * count) / samples) + 1;
    const double share =
        static_cast<double>(2 * static_cast<int64_t>(line) - 1) / static_cast<double>(2 * static_cast<int64_t>(count));
    const double e = std::acos(share) / kz * scale;
    const double lineCopies = NodesWithin(nodes, -e, geo.width - e) + NodesWithin(nodes, e, geo.width + e);
    copies = Plus(copies, lineCopies);
    if (lineCopies > 0 || pause) w.steps = Plus(w.steps, stepsPerLine);
  }
  const double perSample = samples > 0 ? lines / samples : 0;
  w.steps = Times(w.steps, perSample);
  w.copies = Times(copies, perSample);
  const double copySteps = Times(w.copies, stepsPerLine);
  if (fullHeight) {
    w.segments = copySteps;
    w.longPixels = Times(copySteps, std::fabs(geo.height));
  } else {
    w.segments = Times(copySteps, 2 * cells);
    w.drawn = DrawnShare(w.segments, StraightCrossings, precision);
    w.rows = Times(w.steps, cells);
  }
  w.checks = Times(Times(nodes.count, 2), lines);
  const double copiesPerLine = samples > 0 ? copies / samples : 0;
  w.arrowHeads = Times(Times(arrowed, copiesPerLine), fullHeight ? 1 : Times(cells, shape.te ? 2 : 1));
  return w;
}

WorkCounts TracedCounts(const SimulationState& s, const RendererShape& shape, double lines, double hx, double hy,
                        double zOffset) {
  WorkCounts w;
  const LongitudinalGeometry geo = GeometryOf(s, shape.view, hx, hy);
  if (!std::isfinite(geo.h)) return w;
  const Nodes nodes = NodesOf(s, zOffset);
  w.nodes = nodes.count;
  const bool uniform = shape.te && geo.cells == 0;
  const double cells = uniform ? 1 : (geo.cells > 0 ? geo.cells : 0);
  w.cells = cells;
  const bool pause = Pauses(s, shape.te);
  if ((cells == 0 || nodes.count < 1) && !pause) return w;
  const double precision = s.Display.Precision;
  const double zEnd = nodes.spacing;
  // The trace ends at the half wavelength, or once every copy has left the view.
  double reach = zEnd + 0.5;
  if (!pause) {
    const double lastNode = nodes.first + (nodes.count - 1) * nodes.spacing;
    reach = std::min(reach, std::max(geo.width - nodes.first, lastNode) + 1);
  }
  reach = Saturate(reach);
  // A line ends on the middle or the edge of its cell about a third of the way.
  // The true lines of the cut end nearer a quarter wavelength: cos(kz·z) = s^(kc²/k²) < s.
  const double TracedShare = shape.exact ? 0.42 : 0.32;
  const double stepsPerLine = Steps(TracedShare * reach, precision);
  w.steps = Times(lines, stepsPerLine);
  w.checks = Times(w.steps, Times(nodes.count, 2));

  // Pixels of trace within the view, summed over the copies: each node's copies run from it
  // over [0, reach] to the right and to the left.
  double covered = 0;
  if (nodes.count <= 4096) {
    for (double k = 0; k < nodes.count; ++k) {
      const double at = nodes.first + k * nodes.spacing;
      covered += Overlap(at, at + reach, 0, geo.width) + Overlap(at - reach, at, 0, geo.width);
    }
  } else {
    // Densely packed nodes: every pixel of the view is covered by the copies of the
    // neighbouring nodes, in proportion to how far each reaches.
    covered = Times(2 * geo.width, std::min(reach / nodes.spacing, nodes.count));
  }
  const double copySteps = Times(Times(Times(covered, TracedShare), precision), lines);
  w.segments = Times(copySteps, 2 * cells);
  w.drawn = DrawnShare(w.segments, TracedCrossings, precision);
  // A step works out the rows of every cell once a copy of it is in the view.
  w.rows = Times(std::min(w.steps, copySteps), cells);
  // Across the guide each line runs from its start to the middle or the edge of its cell,
  // half of it on average; its segments are priced by that length too.
  w.longPixels = Times(Times(Times(covered, TracedShare), lines),
                       Times(2 * cells, 0.5 * geo.h / Saturate(TracedShare * reach + 1)));
  // Arrowheads on the first step: two per cell and copy in view.
  const double copiesAtStart = NodesWithin(nodes, 0, geo.width) * 2;
  w.arrowHeads = Times(Times(ArrowedLines(s.Display.*(shape.arrowMode), lines), copiesAtStart), Times(cells, 2));
  return w;
}

}  // namespace

WorkCounts EstimateRendererCounts(const SimulationState& state, Renderer renderer, double halfCellWidth,
                                  double halfCellHeight, double zOffset) {
  const RendererRow* row = FindRenderer(renderer);
  if (row == nullptr) return {};
  const RendererShape shape = ShapeOf(*row);
  const double lines = state.Display.*(shape.lineCount);
  if (!(lines >= 1) || state.Display.Precision < 1) return {};
  if (shape.kind != WorkKind::CrossSection) {
    const double kz = state.Guide.kz;
    const double scale = state.Layout.Scale;
    if (!std::isfinite(kz) || !(kz > 0) || !std::isfinite(state.Derived.Pi / kz)) return {};
    if (!std::isfinite(scale) || !(scale > 0) || !std::isfinite(state.Guide.c) || !std::isfinite(zOffset)) return {};
    // Nodes from a zOffset outside (−λg, 0] could not be counted from it.
    const double wavelength = 2 * state.Derived.Pi / kz;
    zOffset = zOffset <= 0 && zOffset > -wavelength ? zOffset : 0.0;
  }
  WorkCounts counts;
  switch (shape.kind) {
    case WorkKind::CrossSection:
      counts = CrossSectionCounts(state, shape, lines, halfCellWidth, halfCellHeight);
      break;
    case WorkKind::Straight:
      counts = StraightCounts(state, shape, lines, halfCellWidth, halfCellHeight, zOffset);
      break;
    case WorkKind::Traced:
      counts = TracedCounts(state, shape, lines, halfCellWidth, halfCellHeight, zOffset);
      break;
  }
  counts.arrowPixels = ArrowHeadPixels(state);
  counts.pixelFactor = PixelCostFactor(state);
  return counts;
}

double ArrowHeadPixels(const SimulationState& state) {
  // A stroke that leaves the picture is clipped: it shows at most across it.
  const double across =
      std::fabs(static_cast<double>(state.Layout.Width)) + std::fabs(static_cast<double>(state.Layout.Height));
  const double size = std::fabs(static_cast<double>(state.Display.ArrowSize));
  return 2 * std::min(size, across);
}

double PixelCostFactor(const SimulationState& state) {
  const int64_t stride = int64_t{4} * state.Layout.Width;  // bytes of a row of the image
  if (stride <= 0) return 1;
  const int64_t power = stride & -stride;  // its largest power-of-two divisor
  return power >= 32768 ? 7.0 : power >= 4096 ? 4.0 : 1.0;
}

double DecorationWork(double width, double height) {
  const double w = Saturate(std::fabs(width)), h = Saturate(std::fabs(height));
  // The three-pixel walls run around the views, at most twice across each way.
  return Plus(Times(Times(w, h), BackgroundPixelCost), Times(6 * (w + h), LongSegmentPixelCost));
}

double WorkSeconds(WorkKind kind, const WorkCounts& counts) {
  const WorkCosts& costs = CostsOf[static_cast<int>(kind)];
  double t = CallCost;
  t = Plus(t, Times(counts.steps, costs.Step));
  t = Plus(t, Times(counts.segments, costs.Segment));
  t = Plus(t, Times(counts.drawn, costs.Drawn));
  t = Plus(t, Times(counts.longPixels, LongSegmentPixelCost * counts.pixelFactor));
  t = Plus(t, Times(counts.checks, CopyCheckCost));
  t = Plus(t, Times(counts.copies, CopyCost));
  t = Plus(t, Times(counts.rows, CellRowsCost));
  t = Plus(t, Times(counts.cells, CellSetupCost));
  t = Plus(t, Times(counts.nodes, NodeCost));
  t = Plus(t, Times(counts.arrowHeads, ArrowHeadWork(counts.arrowPixels, counts.pixelFactor)));
  return t;
}

double EstimateRendererWork(const SimulationState& state, Renderer renderer, double halfCellWidth,
                            double halfCellHeight, double zOffset) {
  const RendererRow* row = FindRenderer(renderer);
  if (row == nullptr) return WorkSaturation;
  const double lines = state.Display.*(row->LineCount);
  if (!(lines >= 1)) return 0;
  const WorkCounts counts = EstimateRendererCounts(state, renderer, halfCellWidth, halfCellHeight, zOffset);
  return Times(Plus(WorkSeconds(KindOfRow(*row), counts), Times(lines, LineCost)), estimateScale);
}

double EstimateBelowCutoffWork(const RendererRow& row, const SimulationState& state, double halfCellWidth,
                               double halfCellHeight, double zOffset) {
  (void)zOffset;  // the field below cut-off is drawn from the view's left edge, whatever z0 is
  const double lines = state.Display.*(row.LineCount);
  const double precision = state.Display.Precision;
  if (!(lines >= 1) || !(precision >= 1)) return 0;
  if (row.View == ViewPlane::CrossSection) {
    // The lines of the travelling wave's cross-section, which do not depend on kz.
    SimulationState travelling = state;
    travelling.Guide.kz = 1.0;
    return EstimateRendererWork(travelling, FindRenderer(row.View, row.Wave, row.Field).Draw, halfCellWidth,
                                halfCellHeight, 0.0);
  }
  const RendererShape shape = ShapeOf(row);
  const LongitudinalGeometry geo = GeometryOf(state, shape.view, halfCellWidth, halfCellHeight);
  const double scale = state.Layout.Scale;
  const double length = state.Guide.c * scale;  // Units: pixels
  if (!std::isfinite(geo.h) || !std::isfinite(length) || !(scale > 0)) return 0;
  const double cells = geo.cells > 0 ? geo.cells : 1;
  WorkCounts w;
  w.cells = cells;
  const double arrowed = ArrowedLines(state.Display.*(shape.arrowMode), lines);
  if (shape.kind == WorkKind::Straight) {
    const double stepsPerLine = Steps(std::fabs(geo.h) + 1, precision);
    w.steps = Times(lines, stepsPerLine);
    if (geo.cells == 0) {
      w.segments = w.steps;
      w.longPixels = Times(w.steps, std::fabs(geo.height));
    } else {
      w.segments = Times(w.steps, 2 * cells);
      w.drawn = DrawnShare(w.segments, StraightCrossings, precision);
      w.rows = Times(w.steps, cells);
    }
    w.arrowHeads = Times(arrowed, Times(cells, 2));
  } else {
    // Level curve i reaches ln(1/level_i)/α along z (at most the shown length) and half a cell
    // across; a step moves 1/Precision pixel along the longer of the two. Without decay
    // (α = 0) or without a field across (one cell) the lines run along the whole length.
    const double alpha = state.Derived.Alpha;
    const bool along = !(alpha > 0) || geo.cells == 0;
    const int32_t count = static_cast<int32_t>(std::min(lines, 1.0e9));
    const int32_t samples = std::min(count, 64);
    double reach = 0;  // summed over the sampled lines. Units: pixels
    for (int32_t i = 0; i < samples; ++i) {
      const int32_t line = static_cast<int32_t>((static_cast<int64_t>(i) * count) / samples) + 1;
      const double level =
          static_cast<double>(2 * static_cast<int64_t>(line) - 1) / static_cast<double>(2 * static_cast<int64_t>(count));
      const double tip = along ? std::fabs(length) : std::min(std::fabs(length), -std::log(level) / alpha * scale);
      reach = Plus(reach, Plus(tip, along ? 0 : std::fabs(geo.h)));
    }
    const double stepsPerLine = Steps(samples > 0 ? reach / samples : 0, precision);
    w.steps = Times(lines, stepsPerLine);
    w.segments = Times(w.steps, 2 * cells);
    w.drawn = DrawnShare(w.segments, TracedCrossings, precision);
    w.rows = Times(w.steps, cells);
    w.arrowHeads = Times(arrowed, Times(cells, 2));
  }
  return Times(Plus(WorkSeconds(shape.kind, w), Times(lines, LineCost)), estimateScale);
}

double EstimateWallWork(const RendererRow& row, const SimulationState& state, double, double, double zOffset) {
  const WorkCounts counts = row.View == ViewPlane::Wall ? wall::StripCounts(state, zOffset) : wall::BorderCounts(state);
  return Times(WorkSeconds(WorkKind::Traced, counts), estimateScale);
}

WorkKind KindOf(Renderer renderer) {
  const RendererRow* row = FindRenderer(renderer);
  return row != nullptr ? KindOfRow(*row) : WorkKind::CrossSection;
}

void WorkMeter::BeginRenderer(double ceiling) {
  const double own = Plus(used_, Saturate(ceiling));
  limit_ = std::min(own, passCeiling_);
}

ScopedWorkMeter::ScopedWorkMeter(WorkMeter& meter) : previous_(work_detail::ActiveMeter) {
  work_detail::ActiveMeter = &meter;
}

ScopedWorkMeter::~ScopedWorkMeter() {
  work_detail::ActiveMeter = previous_;
}

void SetEstimateScaleForTesting(double factor) {
  estimateScale = factor;
}

}  // namespace kalvor
