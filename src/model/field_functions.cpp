#include "model/field_functions.h"

#include "model/truncate.h"

namespace kalvor {

void ComputeNormalisation(SimulationState& state) {
  const GuideParams& g = state.Guide;
  DerivedWave& d = state.Derived;
  const int64_t m2 = static_cast<int64_t>(g.m) * g.m;
  const int64_t n2 = static_cast<int64_t>(g.n) * g.n;
  if (g.n != 0) {
    d.NormTeY = d.KcSquared * g.b * g.b / (n2 * d.Pi * d.Pi);
  } else {
    d.NormTeY = 1.0;
  }
  // TE(0,n) has no x dependence and Hx vanishes: a factor of 1 keeps ∞·0 out of the lines.
  if (g.m != 0) {
    d.NormTeX = d.KcSquared * g.a * g.a / (m2 * d.Pi * d.Pi);
  } else {
    d.NormTeX = 1.0;
  }
  d.NormTmX = d.NormTeX;
  d.NormTmY = d.KcSquared * g.b * g.b / (n2 * d.Pi * d.Pi);
}

double Floor(double x) {
  // The negated argument is positive, so the recursion ends there: Floor(−2.5) = −Ceil(2.5) = −3.
  if (x < 0) return -Ceil(-x);
  return static_cast<double>(TruncToInt32(x));
}

double Ceil(double x) {
  if (x < 0) return -Floor(-x);
  const double t = static_cast<double>(TruncToInt32(x));
  return t == x ? t : t + 1;
}

}  // namespace kalvor
