#include "model/field_density.h"

#include <algorithm>
#include <cmath>

namespace kalvor {

double VacuumPermeability(const SimulationState& state) {
  return 4e-7 * state.Derived.Pi;
}

double VacuumPermittivity(const SimulationState& state) {
  return 1.0 / (VacuumPermeability(state) * SpeedOfLight * SpeedOfLight);
}

ModeAmplitude AmplitudeForOneWatt(const SimulationState& state) {
  const GuideParams& g = state.Guide;
  const double pi = state.Derived.Pi;
  ModeAmplitude mode;
  if (!(g.a > 0) || !(g.b > 0) || !std::isfinite(g.a) || !std::isfinite(g.b)) return mode;
  if (g.m < 0 || g.n < 0 || (g.m == 0 && g.n == 0)) return mode;
  if (g.WaveType != 0 && (g.m < 1 || g.n < 1)) return mode;
  const double kx = g.m * pi / g.a;
  const double ky = g.n * pi / g.b;
  const double kc2 = kx * kx + ky * ky;
  const double beta = g.kz;
  // In the filling the light is sqrt(εr) slower: k² = β² + kc² = ω²·εr/c0².
  const double omega = SpeedOfLight * std::sqrt(beta * beta + kc2) / std::sqrt(g.EpsilonR);
  const double mu = VacuumPermeability(state);
  const double eps = VacuumPermittivity(state) * g.EpsilonR;
  // P = ω·μ·β·a·b·|A|²/(8·kc²) for TE, twice that when m or n is 0; ω·ε instead of ω·μ for TM.
  const double neumann = g.WaveType == 0 && (g.m == 0 || g.n == 0) ? 2.0 : 1.0;
  const double material = g.WaveType == 0 ? mu : eps;
  const double power = omega * material * beta * g.a * g.b * neumann / (8.0 * kc2);
  mode.Omega = omega;
  mode.KcSquared = kc2;
  mode.Beta = beta;
  mode.ASquared = 1.0 / power;
  mode.Valid = std::isfinite(mode.ASquared) && mode.ASquared > 0 && std::isfinite(omega) && beta > 0;
  return mode;
}

namespace {

// The largest value over the guide and over time. Each group of terms sharing a z shape is
// bilinear in p = cos²(kx·x) and q = cos²(ky·y), so its largest value lies at a corner of
// [0, 1]²; p stays 1 when kx = 0 and q when ky = 0. Over time the sin² and cos² groups trade
// places, so the largest instant has one of them at full strength.
double Maximum(const DensityTerms& t) {
  double best = 0;
  for (const double p : {0.0, 1.0}) {
    if (t.Kx == 0 && p == 0.0) continue;
    for (const double q : {0.0, 1.0}) {
      if (t.Ky == 0 && q == 0.0) continue;
      double group[3] = {0, 0, 0};
      for (int32_t i = 0; i < t.Count; ++i) {
        const DensityTerm& term = t.Terms[static_cast<size_t>(i)];
        const double x = term.SinX ? 1 - p : p;
        const double y = term.SinY ? 1 - q : q;
        group[static_cast<int>(term.Z)] += term.Weight * x * y;
      }
      best = std::max({best, group[0] + group[1], group[0] + group[2]});
    }
  }
  return best;
}

}  // namespace

DensityTerms MakeDensityTerms(const SimulationState& state, DensityQuantity quantity) {
  DensityTerms t;
  const ModeAmplitude mode = AmplitudeForOneWatt(state);
  if (!mode.Valid) return t;
  const GuideParams& g = state.Guide;
  const double pi = state.Derived.Pi;
  t.Kx = g.m * pi / g.a;
  t.Ky = g.n * pi / g.b;
  t.Kz = mode.Beta;
  const double kx2 = t.Kx * t.Kx;
  const double ky2 = t.Ky * t.Ky;
  const double kc2 = mode.KcSquared;
  const double a2 = mode.ASquared;
  const double mu = VacuumPermeability(state);
  const double eps = VacuumPermittivity(state) * g.EpsilonR;
  const double w = mode.Omega;
  const double beta = mode.Beta;
  const bool te = g.WaveType == 0;

  // The transverse fields share one shape: for TE ky²·cos²·sin² + kx²·sin²·cos², for TM the
  // weights swap. The longitudinal one is cos·cos (Hz) for TE and sin·sin (Ez) for TM.
  // transverse(W, z): both transverse terms with weight W; longitudinal(W, z): the third.
  auto transverse = [&](double weight, ZShape z) {
    t.Terms[static_cast<size_t>(t.Count++)] = {weight * (te ? ky2 : kx2), false, true, z};
    t.Terms[static_cast<size_t>(t.Count++)] = {weight * (te ? kx2 : ky2), true, false, z};
  };
  auto longitudinal = [&](double weight, ZShape z) {
    t.Terms[static_cast<size_t>(t.Count++)] = {weight, !te, !te, z};
  };
  // The transverse amplitudes over A, squared: E and H of TE are ω·μ/kc² and β/kc², of TM
  // β/kc² and ω·ε/kc².
  const double eT = te ? (w * mu / kc2) * (w * mu / kc2) : (beta / kc2) * (beta / kc2);
  const double hT = te ? (beta / kc2) * (beta / kc2) : (w * eps / kc2) * (w * eps / kc2);
  switch (quantity) {
    case DensityQuantity::PowerFlow:
      // ⟨Sz⟩ = ω·μ·β·|A|²/(2·kc⁴)·[…] (TE), ω·ε·β·|A|²/(2·kc⁴)·[…] (TM)
      transverse(w * (te ? mu : eps) * beta * a2 / (2 * kc2 * kc2), ZShape::One);
      break;
    case DensityQuantity::ElectricSquared:
      transverse(eT * a2, ZShape::Sin2);
      if (!te) longitudinal(a2, ZShape::Cos2);
      break;
    case DensityQuantity::MagneticSquared:
      transverse(hT * a2, ZShape::Sin2);
      if (te) longitudinal(a2, ZShape::Cos2);
      break;
    case DensityQuantity::EnergyDensity:
      transverse(0.5 * (eps * eT + mu * hT) * a2, ZShape::Sin2);
      longitudinal(0.5 * (te ? mu : eps) * a2, ZShape::Cos2);
      break;
    case DensityQuantity::MeanEnergyDensity:
      // The time mean of sin² and cos² is ½.
      transverse(0.25 * (eps * eT + mu * hT) * a2, ZShape::One);
      longitudinal(0.25 * (te ? mu : eps) * a2, ZShape::One);
      break;
    default:
      return DensityTerms{};
  }
  t.GuideMaximum = Maximum(t);
  return t;
}

double DensityAt(const DensityTerms& terms, double x, double y, double z) {
  const double cx = std::cos(terms.Kx * x), sx = std::sin(terms.Kx * x);
  const double cy = std::cos(terms.Ky * y), sy = std::sin(terms.Ky * y);
  const double cz = std::cos(terms.Kz * z), sz = std::sin(terms.Kz * z);
  double sum = 0;
  for (int32_t i = 0; i < terms.Count; ++i) {
    const DensityTerm& t = terms.Terms[static_cast<size_t>(i)];
    const double fx = t.SinX ? sx * sx : cx * cx;
    const double fy = t.SinY ? sy * sy : cy * cy;
    const double fz = t.Z == ZShape::One ? 1.0 : t.Z == ZShape::Sin2 ? sz * sz : cz * cz;
    sum += t.Weight * fx * fy * fz;
  }
  return sum;
}

}  // namespace kalvor
