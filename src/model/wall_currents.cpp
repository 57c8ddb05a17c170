#include "model/wall_currents.h"

#include <algorithm>
#include <cmath>

#include "model/readouts.h"

namespace kalvor {

namespace {

// The unit normal into the guide of each wall, in the order of Wall.
struct Normal {
  double x;
  double y;
};
Normal NormalOf(Wall wall) {
  switch (wall) {
    case Wall::Top:
      return {0, 1};
    case Wall::Right:
      return {-1, 0};
    case Wall::Bottom:
      return {0, -1};
    case Wall::Left:
      return {1, 0};
  }
  return {0, 1};
}

// ∫ over the guide's extent of cos² and sin² of k·u: half the extent, or all and none of it
// when the field does not vary along that axis.
double CosSquaredIntegral(double k, double extent) {
  return k == 0 ? extent : extent * 0.5;
}
double SinSquaredIntegral(double k, double extent) {
  return k == 0 ? 0.0 : extent * 0.5;
}

}  // namespace

WallWave MakeWallWave(const SimulationState& state, double amplitude) {
  const GuideParams& g = state.Guide;
  WallWave w;
  w.Te = g.WaveType == 0;
  w.a = g.a;
  w.b = g.b;
  w.Kx = (g.m * state.Derived.Pi) / g.a;
  w.Ky = (g.n * state.Derived.Pi) / g.b;
  w.Kc2 = w.Kx * w.Kx + w.Ky * w.Ky;
  w.Beta = g.kz;
  // A filling that is not a number above 0 is refused by the reader and the dialog.
  const double epsilonR = std::isfinite(g.EpsilonR) && g.EpsilonR > 0 ? g.EpsilonR : 1.0;
  w.Omega = SpeedOfLight * std::sqrt(g.kz * g.kz + w.Kc2) / std::sqrt(epsilonR);
  w.Permittivity = VacuumPermittivity * epsilonR;
  w.Amplitude = amplitude;
  return w;
}

double WallLength(const WallWave& wave, Wall wall) {
  return wall == Wall::Top || wall == Wall::Bottom ? wave.a : wave.b;
}

double WallWaveNumber(const WallWave& wave, Wall wall) {
  return wall == Wall::Top || wall == Wall::Bottom ? wave.Kx : wave.Ky;
}

WallPoint PointOnWall(const WallWave& wave, Wall wall, double s) {
  switch (wall) {
    case Wall::Top:
      return {s, 0.0};
    case Wall::Right:
      return {wave.a, s};
    case Wall::Bottom:
      return {wave.a - s, wave.b};
    case Wall::Left:
      return {0.0, wave.b - s};
  }
  return {s, 0.0};
}

WallSample WallAt(const WallWave& w, Wall wall, double s, double theta) {
  const WallPoint p = PointOnWall(w, wall, s);
  const double cx = std::cos(w.Kx * p.x), sx = std::sin(w.Kx * p.x);
  const double cy = std::cos(w.Ky * p.y), sy = std::sin(w.Ky * p.y);
  // A phasor coefficient C of the travelling wave is C·cos(theta) in real time, jC is C·sin(theta).
  const double inPhase = std::cos(theta) * w.Amplitude;
  const double quadrature = std::sin(theta) * w.Amplitude;
  double ex, ey, hx, hy, hz;
  if (w.Te) {
    const double e = w.Omega * VacuumPermeability / w.Kc2;
    const double h = w.Beta / w.Kc2;
    ex = e * w.Ky * cx * sy * quadrature;
    ey = -e * w.Kx * sx * cy * quadrature;
    hx = h * w.Kx * sx * cy * quadrature;
    hy = h * w.Ky * cx * sy * quadrature;
    hz = cx * cy * inPhase;
  } else {
    const double e = w.Beta / w.Kc2;
    const double h = w.Omega * w.Permittivity / w.Kc2;
    ex = -e * w.Kx * cx * sy * quadrature;
    ey = -e * w.Ky * sx * cy * quadrature;
    hx = h * w.Ky * sx * cy * quadrature;
    hy = -h * w.Kx * cx * sy * quadrature;
    hz = 0.0;
  }
  const Normal n = NormalOf(wall);
  // J = n × H with n = (nx, ny, 0); the perimeter direction is n × z = (ny, −nx, 0).
  const double jx = n.y * hz;
  const double jy = -n.x * hz;
  const double jz = n.x * hy - n.y * hx;
  return {jx * n.y - jy * n.x, jz, w.Permittivity * (n.x * ex + n.y * ey)};
}

WallPeaks PeaksOf(const WallWave& w) {
  const double k = std::max(w.Kx, w.Ky);
  if (w.Te) {
    // Hz reaches A at the edges; the axial current peaks at the cells' middles.
    const double e = w.Omega * VacuumPermeability / w.Kc2;
    return {w.Amplitude * std::max(1.0, w.Beta * k / w.Kc2), w.Permittivity * e * k * w.Amplitude};
  }
  const double h = w.Omega * w.Permittivity / w.Kc2;
  return {h * k * w.Amplitude, w.Permittivity * (w.Beta / w.Kc2) * k * w.Amplitude};
}

double ModePower(const WallWave& w) {
  const double cx = CosSquaredIntegral(w.Kx, w.a), sx = SinSquaredIntegral(w.Kx, w.a);
  const double cy = CosSquaredIntegral(w.Ky, w.b), sy = SinSquaredIntegral(w.Ky, w.b);
  const double a2 = w.Amplitude * w.Amplitude;
  const double kc4 = w.Kc2 * w.Kc2;
  if (w.Te) {
    return w.Omega * VacuumPermeability * w.Beta * a2 / (2 * kc4) * (w.Ky * w.Ky * cx * sy + w.Kx * w.Kx * sx * cy);
  }
  return w.Omega * w.Permittivity * w.Beta * a2 / (2 * kc4) * (w.Kx * w.Kx * cx * sy + w.Ky * w.Ky * sx * cy);
}

double CurrentLineExponent(const WallWave& w) {
  return w.Beta * w.Beta / w.Kc2;
}

}  // namespace kalvor
