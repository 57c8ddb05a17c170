#include "picture/longitudinal/wall_layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/truncate.h"
#include "picture/drawing.h"
#include "picture/longitudinal/longitudinal_view.h"
#include "picture/renderers.h"

namespace kalvor {

namespace wall {

namespace {

// Pixel sums in 64 bits, saturated: view rectangles may sit at the 32-bit limits.
int32_t Add(int32_t a, int64_t b) {
  return ClampToInt32(static_cast<int64_t>(a) + b);
}

int32_t ViewWidth(const SimulationState& state) {
  const PixelRect& yz = state.Layout.ViewYZ;
  return ClampToInt32(static_cast<int64_t>(yz.Right) - yz.Left);
}

// Along-wall cells of a wall: m on the top and bottom wall, n on the side walls.
int32_t CellsAlong(const SimulationState& state, Wall which) {
  return which == Wall::Top || which == Wall::Bottom ? state.Guide.m : state.Guide.n;
}

bool Drawable(const SimulationState& state, double zOffset) {
  const double kz = state.Guide.kz;
  const double scale = state.Layout.Scale;
  return std::isfinite(kz) && kz > 0 && std::isfinite(state.Derived.Pi / kz) && std::isfinite(scale) && scale > 0 &&
         std::isfinite(zOffset) && std::isfinite(state.Guide.c) && state.Display.Precision >= 1;
}

// What every wall drawing reads once.
struct WallFrame {
  Canvas& canvas;
  const SimulationState& state;
  PauseKeeper& pause;
  WallWave wave;
  WallPeaks peaks;
  double kz;
  double zOffset;
  double scale;
  double left;
  int32_t width;
  bool te;
  bool keepEmpty;

  // The wave's phase at a view-relative z (metres), with the picture's z offset.
  double Theta(double z) const { return kz * (z - zOffset); }
  // One calculation step: TE pictures pause after it, TM pictures only count it.
  bool Step(double segments) const {
    if (te) {
      pause.AfterStep();
    } else {
      pause.CountStep();
    }
    return ChargeStep(WorkKind::Traced, segments);
  }
  uint32_t Graded(uint32_t colour, double share) const {
    const DisplaySettings& d = state.Display;
    return ColorForIntensity(d, colour, d.ColorBackground, std::min(1.0, std::abs(share)));
  }
  void Segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    const bool moves = x0 != x1 || y0 != y1;
    if (moves || keepEmpty) {
      canvas.MoveTo(x0, y0);
      canvas.LineTo(x1, y1);
    }
    if (moves) ChargeDrawnSegments(WorkKind::Traced, 1);
  }
  // A "+" or "−" of arms r pixels centred at (x, y).
  void Mark(int32_t x, int32_t y, int32_t r, bool positive) const {
    Segment(Add(x, -r), y, Add(x, r + 1), y);
    if (positive) Segment(x, Add(y, -r), x, Add(y, r + 1));
  }
  int32_t MarkArms(double rho) const { return ToPixel(MarkSize * std::min(1.0, std::abs(rho / peaks.Charge)) + 0.5); }
};

WallFrame MakeFrame(const RenderContext& context, bool te) {
  const SimulationState& s = context.state;
  const WallWave wave = MakeWallWave(s);
  return WallFrame{context.canvas,
                   s,
                   context.pause,
                   wave,
                   PeaksOf(wave),
                   s.Guide.kz,
                   context.zOffset,
                   s.Layout.Scale,
                   static_cast<double>(s.Layout.ViewYZ.Left),
                   ViewWidth(s),
                   te,
                   context.canvas.WantsEmptyLines()};
}

double ColumnsOf(int32_t width, int32_t pitch) {
  return width < pitch / 2 ? 0.0 : static_cast<double>((static_cast<int64_t>(width) - pitch / 2) / pitch + 1);
}

void DrawBorders(const RenderContext& context, bool te, bool sideView) {
  const SimulationState& s = context.state;
  if (!Drawable(s, context.zOffset)) return;
  const WallFrame f = MakeFrame(context, te);
  const Borders borders = BordersOf(s, sideView);
  const DisplaySettings& d = s.Display;
  const int32_t left = ToPixel(f.left);
  for (const Border* border : {&borders.Upper, &borders.Lower}) {
    // Charge marks where the E lines end on the wall.
    {
      ScopedPen pen(f.canvas, Pen{PenStyle::Solid, 1, d.ColorE});
      for (int64_t x = MarkPitch / 2; x <= f.width; x += MarkPitch) {
        const WallSample q = WallAt(f.wave, border->Which, border->S, f.Theta(x / f.scale));
        const int32_t arms = f.MarkArms(q.Rho);
        if (arms >= 1) f.Mark(Add(left, x), border->MarkY, arms, q.Rho > 0);
        if (!f.Step(arms >= 1 ? 2 : 0)) return;
      }
    }
    // The axial current along the wall, as arrows along z.
    for (int64_t x = ArrowPitch / 2; x <= f.width; x += ArrowPitch) {
      const double jz = WallAt(f.wave, border->Which, border->S, f.Theta(x / f.scale)).Jz / f.peaks.Current;
      const bool shown = std::abs(jz) >= MinCurrent;
      if (shown) {
        const int32_t centre = Add(left, x);
        {
          ScopedPen pen(f.canvas, Pen{PenStyle::Solid, 1, f.Graded(d.ColorCurrent, jz)});
          f.Segment(Add(centre, -ShaftHalf), border->CurrentY, Add(centre, ShaftHalf), border->CurrentY);
        }
        const bool forward = jz > 0;
        DrawArrowHead(f.canvas, s, Add(centre, forward ? ShaftHalf : -ShaftHalf), border->CurrentY,
                      forward ? 0.0 : s.Derived.Pi, d.ColorCurrent);
      }
      if (!f.Step(shown ? 1 : 0)) return;
    }
  }
}

// The strip's pixel row of a point at distance s along a wall.
int32_t StripRow(const WallFrame& f, Wall which, double s) {
  return ToPixel(f.state.Layout.ViewWall.Top + (WallStart(f.wave, which) + s) * f.scale);
}

bool ArrowsOn(const SimulationState& s, int32_t line) {
  return longitudinal::ArrowsOnLine(s.Display.ArrowWall, line, s.Display.LineNumberWall);
}

// An arrowhead at a point of a wall, along the current there. Screen angles count
// counter-clockwise with y downward: z runs right, the perimeter downward.
void CurrentArrow(const WallFrame& f, Wall which, double s, double z) {
  const WallSample q = WallAt(f.wave, which, s, f.Theta(z));
  if (q.Js == 0 && q.Jz == 0) return;
  DrawArrowHead(f.canvas, f.state, ToPixel(f.left + z * f.scale), StripRow(f, which, s), std::atan2(-q.Js, q.Jz),
                f.state.Display.ColorCurrent);
}

bool InView(const WallFrame& f, double z) {
  const double x = z * f.scale;
  return x >= 0 && x <= f.width;
}

// Draws a polyline of points (z metres from the view's left edge, s metres along the wall),
// each segment in the colour of |J| at its end; segments with an end outside the view are left out.
bool DrawPolyline(const WallFrame& f, Wall which, const std::vector<double>& zs, const std::vector<double>& ss) {
  for (size_t k = 1; k < zs.size(); ++k) {
    const bool inside = InView(f, zs[k - 1]) && InView(f, zs[k]);
    if (inside) {
      const WallSample q = WallAt(f.wave, which, ss[k], f.Theta(zs[k]));
      ScopedPen pen(f.canvas, Pen{PenStyle::Solid, 1,
                                  f.Graded(f.state.Display.ColorCurrent, std::hypot(q.Js, q.Jz) / f.peaks.Current)});
      f.Segment(ToPixel(f.left + zs[k - 1] * f.scale), StripRow(f, which, ss[k - 1]), ToPixel(f.left + zs[k] * f.scale),
                StripRow(f, which, ss[k]));
    }
    if (!f.Step(inside ? 1 : 0)) return false;
  }
  return true;
}

// One branch of a wall's current lines for one level, shared by every node, side and quarter:
// the distances from the ridge, how far each point stands from the node along z, and the colour
// of |J| there, which on the level curve depends on the distance from the ridge alone.
struct Branch {
  std::vector<double> Along;   // d from the ridge. Units: metres
  std::vector<double> Ahead;   // e from the node along z. Units: metres
  std::vector<uint32_t> Pens;  // colour of the segment that ends at the point
};

void ShapeBranch(const WallFrame& f, double ks, double quarter, double level, double p, Branch& b) {
  const double stepS = 1.0 / SamplesPerPixel(f.state) / f.scale;  // Units: metres
  const double reach = std::asin(level) / f.kz;
  std::vector<double>& ds = b.Along;
  ds.clear();
  // Every sample step along the wall and every sample step along z, so that no segment spans
  // more than a step either way.
  for (double d = 0; d < quarter; d += stepS) ds.push_back(d);
  for (double e = reach; e > 0; e -= stepS) {
    const double c = std::pow(std::sin(e * f.kz) / level, 1.0 / p);
    ds.push_back(std::acos(std::min(1.0, c)) / ks);
  }
  ds.push_back(quarter);
  std::sort(ds.begin(), ds.end());
  b.Ahead.resize(ds.size());
  b.Pens.resize(ds.size());
  const double axial = f.wave.Beta * ks / f.wave.Kc2;
  const double peak = f.peaks.Current / f.wave.Amplitude;
  for (size_t k = 0; k < ds.size(); ++k) {
    const double c = std::abs(std::cos(ks * ds[k])), s = std::abs(std::sin(ks * ds[k]));
    const double sine = level * std::pow(c, p);
    b.Ahead[k] = std::asin(sine) / f.kz;
    // |J|/A = sqrt(cos²(ks·s)·cos²θ + (β·ks/kc²)²·sin²(ks·s)·sin²θ) with |sin θ| = sine.
    const double j = std::sqrt(c * c * (1 - sine * sine) + axial * axial * s * s * sine * sine);
    b.Pens[k] = f.Graded(f.state.Display.ColorCurrent, j / peak);
  }
}

// Draws one branch beside a node: z = node + side·e, s counted from the ridge at the quarter's
// start or end; segments with an end outside the view are left out.
bool DrawBranch(const WallFrame& f, Wall which, const Branch& b, double node, double side, double ridge,
                double direction) {
  Canvas& canvas = f.canvas;
  const Pen previous = canvas.SelectPen(Pen{PenStyle::Solid, 1, b.Pens.front()});
  uint32_t colour = b.Pens.front();
  double z0 = node + side * b.Ahead[0];
  int32_t x0 = ToPixel(f.left + z0 * f.scale), y0 = StripRow(f, which, ridge + direction * b.Along[0]);
  bool going = true;
  for (size_t k = 1; k < b.Along.size() && going; ++k) {
    const double z1 = node + side * b.Ahead[k];
    const int32_t x1 = ToPixel(f.left + z1 * f.scale), y1 = StripRow(f, which, ridge + direction * b.Along[k]);
    const bool inside = InView(f, z0) && InView(f, z1);
    if (inside) {
      if (b.Pens[k] != colour) {
        colour = b.Pens[k];
        canvas.SelectPen(Pen{PenStyle::Solid, 1, colour});
      }
      f.Segment(x0, y0, x1, y1);
    }
    going = f.Step(inside ? 1 : 0);
    z0 = z1, x0 = x1, y0 = y1;
  }
  canvas.SelectPen(previous);
  return going;
}

// TE: on every wall the current lines are the level curves |sin theta| = C·|cos(ks·s')|^p,
// p = β²/kc², from the guide's edges (|cos| = 1), where |sin theta| = C, into the sinks at the
// cells' middles (cos = 0, sin theta = 0). Each branch runs over a quarter cell, from its
// ridge to its middle, beside one node of sin theta; a wall without field along it is crossed
// straight at the level's phase.
bool DrawTeStrip(const WallFrame& f) {
  const SimulationState& s = f.state;
  const int32_t count = s.Display.LineNumberWall;
  const double p = CurrentLineExponent(f.wave);
  const double width = f.width / f.scale;  // Units: metres
  std::vector<double> nodes;
  longitudinal::NodePositions(s, f.zOffset, nodes);
  Branch branch;
  for (Wall which : AllWalls) {
    const double ks = WallWaveNumber(f.wave, which);
    const double length = WallLength(f.wave, which);
    const int32_t quarters = 2 * CellsAlong(s, which);
    const double quarter = quarters > 0 ? length / quarters : length;
    for (int32_t line = 1; line <= count; ++line) {
      const double level = CurrentLevel(line, count);
      const double reach = std::asin(level) / f.kz;  // Units: metres from the node
      if (ks == 0) {
        for (double node : nodes) {
          for (double side : {-1.0, 1.0}) {
            const double z = node + side * reach;
            if (!DrawPolyline(f, which, {z, z}, {0.0, length})) return false;
            if (ArrowsOn(s, line) && InView(f, z)) CurrentArrow(f, which, length / 2, z);
          }
        }
        continue;
      }
      ShapeBranch(f, ks, quarter, level, p, branch);
      // Staggered along the wall from line to line, so the heads do not stand in a row.
      const double arrowAlong = quarter * longitudinal::LineShare(line, count);
      const double arrowAhead = std::asin(level * std::pow(std::cos(ks * arrowAlong), p)) / f.kz;
      for (double node : nodes) {
        for (double side : {-1.0, 1.0}) {
          // A branch wholly beside the view draws nothing.
          const double near = node, far = node + side * reach;
          if (std::max(near, far) < 0 || std::min(near, far) > width) continue;
          for (int32_t r = 0; r < quarters; ++r) {
            const bool fromStart = r % 2 == 0;
            const double ridge = fromStart ? r * quarter : (r + 1) * quarter;
            if (!DrawBranch(f, which, branch, node, side, ridge, fromStart ? 1.0 : -1.0)) return false;
            const double z = node + side * arrowAhead;
            if (ArrowsOn(s, line) && InView(f, z)) {
              CurrentArrow(f, which, fromStart ? ridge + arrowAlong : ridge - arrowAlong, z);
            }
          }
        }
      }
    }
  }
  return true;
}

// TM: the current runs along z only (J = vp·ρ·z): straight lines at the shares of the current
// across each cell, with an arrowhead where the current peaks beside every node.
bool DrawTmStrip(const WallFrame& f) {
  const SimulationState& s = f.state;
  const int32_t count = s.Display.LineNumberWall;
  std::vector<double> nodes;
  longitudinal::NodePositions(s, f.zOffset, nodes);
  const double quarterWave = s.Derived.Pi / (2 * f.kz);
  for (Wall which : AllWalls) {
    const double ks = WallWaveNumber(f.wave, which);
    const int32_t cells = CellsAlong(s, which);
    if (!(ks > 0)) continue;
    for (int32_t cell = 0; cell < cells; ++cell) {
      for (int32_t line = 1; line <= count; ++line) {
        const double along = cell * (WallLength(f.wave, which) / cells) + AxialLinePosition(ks, line, count);
        const int32_t y = StripRow(f, which, along);
        for (int64_t x = 0; x < f.width; ++x) {
          const double z = (static_cast<double>(x) + 0.5) / f.scale;
          const WallSample q = WallAt(f.wave, which, along, f.Theta(z));
          {
            ScopedPen pen(f.canvas, Pen{PenStyle::Solid, 1, f.Graded(s.Display.ColorCurrent, q.Jz / f.peaks.Current)});
            f.Segment(Add(ToPixel(f.left), x), y, Add(ToPixel(f.left), x + 1), y);
          }
          if (!f.Step(1)) return false;
        }
        if (!ArrowsOn(s, line)) continue;
        for (double node : nodes) {
          const double z = node + quarterWave;
          if (InView(f, z)) CurrentArrow(f, which, along, z);
        }
      }
    }
  }
  return true;
}

// The charge on the unrolled walls, as marks on a grid.
void DrawStripCharges(const WallFrame& f) {
  const SimulationState& s = f.state;
  ScopedPen pen(f.canvas, Pen{PenStyle::Solid, 1, s.Display.ColorE});
  const int32_t left = ToPixel(f.left);
  for (Wall which : AllWalls) {
    const double length = WallLength(f.wave, which);
    for (double along = (StripMarkPitch / 2) / f.scale; along < length; along += StripMarkPitch / f.scale) {
      const int32_t y = StripRow(f, which, along);
      for (int64_t x = StripMarkPitch / 2; x <= f.width; x += StripMarkPitch) {
        const WallSample q = WallAt(f.wave, which, along, f.Theta(x / f.scale));
        const int32_t arms = f.MarkArms(q.Rho);
        if (arms >= 1) f.Mark(Add(left, x), y, arms, q.Rho > 0);
        if (!f.Step(arms >= 1 ? 2 : 0)) return;
      }
    }
  }
}

void DrawStrip(const RenderContext& context, bool te) {
  const SimulationState& s = context.state;
  if (!Drawable(s, context.zOffset)) return;
  const WallFrame f = MakeFrame(context, te);
  if (s.Display.LineNumberWall >= 1 && !(te ? DrawTeStrip(f) : DrawTmStrip(f))) return;
  DrawStripCharges(f);
}

}  // namespace

Borders BordersOf(const SimulationState& state, bool sideView) {
  const GuideParams& g = state.Guide;
  const PixelRect& r = sideView ? state.Layout.ViewYZ : state.Layout.ViewXZ;
  const int32_t top = Add(r.Top, -1), bottom = Add(r.Bottom, 1);
  if (sideView) {
    const double x = state.Cuts.IntersectionX;
    return {{Wall::Top, x, Add(top, -MarkRow), Add(top, -CurrentRow)},
            {Wall::Bottom, g.a - x, Add(bottom, MarkRow), Add(bottom, CurrentRow)}};
  }
  const double y = state.Cuts.IntersectionY;
  return {{Wall::Left, g.b - y, Add(top, -MarkRow), Add(top, -CurrentRow)},
          {Wall::Right, y, Add(bottom, MarkRow), Add(bottom, CurrentRow)}};
}

double CurrentLevel(int32_t line, int32_t count) {
  return longitudinal::LineShare(line, count);
}

double AxialLinePosition(double ks, int32_t line, int32_t count) {
  return std::acos(1 - 2 * longitudinal::LineShare(line, count)) / ks;
}

int32_t SamplesPerPixel(const SimulationState& state) {
  return std::clamp(state.Display.Precision, 1, MaxSamplesPerPixel);
}

double WallStart(const WallWave& wave, Wall which) {
  switch (which) {
    case Wall::Top:
      return 0.0;
    case Wall::Right:
      return wave.a;
    case Wall::Bottom:
      return wave.a + wave.b;
    case Wall::Left:
      return 2 * wave.a + wave.b;
  }
  return 0.0;
}

WorkCounts BorderCounts(const SimulationState& state) {
  const int32_t width = ViewWidth(state);
  WorkCounts counts;
  const double marks = 2 * ColumnsOf(width, MarkPitch), arrows = 2 * ColumnsOf(width, ArrowPitch);
  counts.steps = marks + arrows;
  counts.segments = 2 * marks + arrows;
  counts.drawn = counts.segments;
  counts.arrowHeads = arrows;
  return counts;
}

WorkCounts StripCounts(const SimulationState& state, double zOffset) {
  WorkCounts counts;
  if (!Drawable(state, zOffset)) return counts;
  const WallWave wave = MakeWallWave(state);
  const double scale = state.Layout.Scale;
  const double width = ViewWidth(state);
  const double lines = std::max(0, state.Display.LineNumberWall);
  std::vector<double> nodes;
  longitudinal::NodePositions(state, zOffset, nodes);
  const double perPixel = SamplesPerPixel(state);
  double steps = 0, arrows = 0;
  for (Wall which : AllWalls) {
    const double length = WallLength(wave, which);
    const double cells = CellsAlong(state, which);
    if (wave.Te) {
      const double quarters = 2 * cells;
      const double branches = quarters > 0 ? quarters : 1;
      // Along the wall and along z each sample step adds a point; z reaches at most a quarter wave.
      const double alongWall = quarters > 0 ? length / quarters * scale * perPixel + 2 : 1;
      const double reach = state.Derived.Pi / (2 * wave.Beta);  // the farthest a branch reaches
      const double alongZ = quarters > 0 ? reach * scale * perPixel + 1 : 0;
      // Branches wholly beside the view are not drawn.
      double sides = 0;
      for (double node : nodes) {
        sides += (node + reach >= 0 && node <= width / scale) + (node >= 0 && node - reach <= width / scale);
      }
      steps += lines * sides * branches * (alongWall + alongZ);
      arrows += lines * sides * branches;
    } else if (WallWaveNumber(wave, which) > 0) {
      steps += lines * cells * width;
      arrows += lines * cells * nodes.size();
    }
    const double rows = length * scale / StripMarkPitch + 1;
    steps += rows * ColumnsOf(static_cast<int32_t>(width), StripMarkPitch);
  }
  counts.steps = steps;
  counts.segments = 2 * steps;
  counts.drawn = 2 * steps;
  counts.arrowHeads = arrows;
  return counts;
}

}  // namespace wall

void RenderTeWall_YZ(const RenderContext& context) {
  wall::DrawBorders(context, true, true);
}
void RenderTmWall_YZ(const RenderContext& context) {
  wall::DrawBorders(context, false, true);
}
void RenderTeWall_XZ(const RenderContext& context) {
  wall::DrawBorders(context, true, false);
}
void RenderTmWall_XZ(const RenderContext& context) {
  wall::DrawBorders(context, false, false);
}
void RenderTeWallStrip(const RenderContext& context) {
  wall::DrawStrip(context, true);
}
void RenderTmWallStrip(const RenderContext& context) {
  wall::DrawStrip(context, false);
}

}  // namespace kalvor
