#include "model/readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "model/derivation.h"
#include "model/losses.h"
#include "model/setting_limits.h"

namespace kalvor {

namespace {

// The derivation's own formula, so that the spectrum and the readouts agree with its
// propagation check to the last bit.
double CutoffWavelengthOf(double a, double b, int32_t m, int32_t n) {
  const double ty = n / (2 * b);
  const double tx = m / (2 * a);
  return 1 / std::sqrt(ty * ty + tx * tx);
}

double KcSquaredOf(double a, double b, int32_t m, int32_t n, double pi) {
  const double ty = (n * pi) / b;
  const double tx = (m * pi) / a;
  return ty * ty + tx * tx;
}

GuideMode MakeMode(double a, double b, int32_t waveType, int32_t m, int32_t n, double sqrtEpsilonR) {
  GuideMode mode;
  mode.WaveType = waveType;
  mode.m = m;
  mode.n = n;
  mode.CutoffWavelength = CutoffWavelengthOf(a, b, m, n) * sqrtEpsilonR;
  mode.CutoffFrequency = SpeedOfLight / mode.CutoffWavelength;
  return mode;
}

bool SameCutoff(const GuideMode& x, const GuideMode& y) {
  return std::abs(x.CutoffFrequency - y.CutoffFrequency) <= 1e-12 * std::max(x.CutoffFrequency, y.CutoffFrequency);
}

}  // namespace

bool GuideMode::PropagatesAt(double freeWavelength) const {
  const double r = freeWavelength / CutoffWavelength;
  return r < 1;
}

std::string ModeLabel(int32_t waveType, int32_t m, int32_t n) {
  return (waveType == 0 ? "TE(" : "TM(") + std::to_string(m) + ',' + std::to_string(n) + ')';
}

std::string GuideMode::Label() const {
  return (WaveType == 0 ? "TE" : "TM") + std::to_string(m) + std::to_string(n);
}

std::vector<GuideMode> LowestModes(double a, double b, size_t count, double epsilonR) {
  std::vector<GuideMode> modes;
  if (!IsPositiveFinite(a) || !IsPositiveFinite(b) || !IsPositiveFinite(epsilonR) || count == 0) return modes;
  const double sqrtEpsilonR = std::sqrt(epsilonR);
  // TE(1..count, 0) alone are count modes, so no mode with an index above count can be among
  // the lowest count.
  const auto limit = static_cast<int32_t>(std::min<size_t>(count, 1000));
  for (int32_t m = 0; m <= limit; ++m) {
    for (int32_t n = 0; n <= limit; ++n) {
      if (m == 0 && n == 0) continue;
      modes.push_back(MakeMode(a, b, 0, m, n, sqrtEpsilonR));
      if (m >= 1 && n >= 1) modes.push_back(MakeMode(a, b, 1, m, n, sqrtEpsilonR));
    }
  }
  std::sort(modes.begin(), modes.end(), [](const GuideMode& x, const GuideMode& y) {
    return std::tie(x.CutoffFrequency, x.WaveType, x.m, x.n) < std::tie(y.CutoffFrequency, y.WaveType, y.m, y.n);
  });
  // Cut-offs that differ only by rounding (TE20 and TE01 of a guide with a = 2b) are one
  // cut-off: each run of them is one group in the fixed order.
  auto begin = modes.begin();
  int32_t group = 0;
  while (begin != modes.end()) {
    auto end = begin + 1;
    while (end != modes.end() && SameCutoff(*(end - 1), *end)) ++end;
    std::sort(begin, end, [](const GuideMode& x, const GuideMode& y) {
      return std::tie(x.WaveType, x.m, x.n) < std::tie(y.WaveType, y.m, y.n);
    });
    for (auto it = begin; it != end; ++it) it->Group = group;
    ++group;
    begin = end;
  }
  if (modes.size() > count) modes.resize(count);
  return modes;
}

namespace {

// The wave below cut-off, from its free wavelength.
Readouts BelowCutoffReadouts(const SimulationState& state) {
  Readouts r;
  const GuideParams& g = state.Guide;
  const double pi = state.Derived.Pi;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double kcSquared = KcSquaredOf(g.a, g.b, g.m, g.n, pi);
  const double kc = std::sqrt(kcSquared);
  // k in the filling, as the derivation forms it.
  const double sqrtEpsilonR = std::sqrt(g.EpsilonR);
  const double k = 2 * pi / g.FreeWavelength * sqrtEpsilonR;
  if (!IsPositiveFinite(kc) || !IsPositiveFinite(k)) return r;
  const double alpha = std::sqrt(std::max(0.0, kcSquared - k * k));
  r.FreeWavelength = g.FreeWavelength;
  r.Frequency = SpeedOfLight / g.FreeWavelength;
  r.CutoffWavelength = CutoffWavelengthOf(g.a, g.b, g.m, g.n) * sqrtEpsilonR;
  r.CutoffFrequency = SpeedOfLight / r.CutoffWavelength;
  r.kz = 0.0;
  r.GuideWavelength = r.PhaseVelocityRatio = r.GroupVelocityRatio = r.WaveImpedance = nan;
  r.FrequencyRatio = k / kc;
  r.BelowCutoff = true;
  r.Attenuation = alpha;
  r.AttenuationDb = 20 / std::log(10.0) * alpha;
  r.DecayLength = 1 / alpha;
  r.Length20Db = std::log(10.0) / alpha;
  const double eta = FreeSpaceImpedance / sqrtEpsilonR;
  r.Reactance = g.WaveType == 0 ? eta * k / alpha : -eta * alpha / k;
  // Nothing propagates: no losses of a travelling wave, no group delay, no power carried.
  r.ConductorLoss = r.DielectricLoss = r.GroupDelay = r.BreakdownPower = nan;
  const std::vector<GuideMode> lowest = LowestModes(g.a, g.b, 2, g.EpsilonR);
  r.SingleModeLow = lowest[0].CutoffFrequency;
  r.SingleModeHigh = lowest[1].CutoffFrequency;
  r.Valid = true;
  return r;
}

}  // namespace

Readouts ComputeReadouts(const SimulationState& state) {
  Readouts r;
  const GuideParams& g = state.Guide;
  const double pi = state.Derived.Pi;
  if (IsEvanescent(state) && FindModeIndexFault(g) == GuideFault::None && FindDimensionFault(g) == GuideFault::None) {
    return BelowCutoffReadouts(state);
  }
  if (!IsPositiveFinite(g.a) || !IsPositiveFinite(g.b) || g.m < 0 || g.n < 0 || (g.m == 0 && g.n == 0) ||
      !IsPositiveFinite(g.kz) || !IsPositiveFinite(g.EpsilonR)) {
    return r;
  }
  const double sqrtEpsilonR = std::sqrt(g.EpsilonR);
  const double twoPi = 2 * pi;
  const double kcSquared = KcSquaredOf(g.a, g.b, g.m, g.n, pi);
  const double kc = std::sqrt(kcSquared);
  const double k = std::sqrt(g.kz * g.kz + kcSquared);
  if (!IsPositiveFinite(kc) || !IsPositiveFinite(k)) return r;

  r.kz = g.kz;
  // k is the wave number in the filling; light there is sqrt(εr) times slower than c0.
  r.FreeWavelength = twoPi / k * sqrtEpsilonR;
  r.Frequency = SpeedOfLight / r.FreeWavelength;
  r.CutoffWavelength = CutoffWavelengthOf(g.a, g.b, g.m, g.n) * sqrtEpsilonR;
  r.CutoffFrequency = SpeedOfLight / r.CutoffWavelength;
  r.GuideWavelength = twoPi / g.kz;
  r.PhaseVelocityRatio = k / g.kz / sqrtEpsilonR;
  r.GroupVelocityRatio = g.kz / k / sqrtEpsilonR;
  const double eta = FreeSpaceImpedance / sqrtEpsilonR;
  r.WaveImpedance = g.WaveType == 0 ? eta * k / g.kz : eta * g.kz / k;
  r.FrequencyRatio = k / kc;
  const std::vector<GuideMode> lowest = LowestModes(g.a, g.b, 2, g.EpsilonR);
  r.SingleModeLow = lowest[0].CutoffFrequency;
  r.SingleModeHigh = lowest[1].CutoffFrequency;
  LossyMode lossy;
  lossy.a = g.a;
  lossy.b = g.b;
  lossy.WaveType = g.WaveType == 0 ? 0 : 1;
  lossy.m = g.m;
  lossy.n = g.n;
  lossy.Frequency = r.Frequency;
  lossy.EpsilonR = g.EpsilonR;
  lossy.Conductivity = g.Conductivity;
  lossy.LossTangent = g.LossTangent;
  r.ConductorLoss = ConductorAttenuation(lossy) * DecibelsPerNeper;
  r.DielectricLoss = DielectricAttenuation(lossy) * DecibelsPerNeper;
  r.GroupDelay = GroupDelay(lossy);
  r.BreakdownPower = PowerAtPeakField(lossy);
  r.Valid = true;
  return r;
}

std::string FormatSignificant(double value, int digits) {
  if (!std::isfinite(value)) return "\u2013";
  digits = std::clamp(digits, 1, 17);
  // The C library rounds exactly to the digits; only its digits and exponent are read, so
  // the locale's decimal point never shows, and no floating-point to_chars is needed.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  std::string mantissa;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') mantissa += *p;
  }
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  std::string text = value < 0 ? "-" : "";
  // The exponent after rounding decides the form: 9.9996 is "10.00".
  if (exponent < -3 || exponent > 5) {
    text.append(mantissa, 0, 1);
    if (mantissa.size() > 1) text.append(".").append(mantissa, 1, std::string::npos);
    const int magnitude = std::abs(exponent);
    text.append(exponent < 0 ? "e-" : "e+");
    if (magnitude < 10) text.append("0");
    return text.append(std::to_string(magnitude));
  }
  if (exponent < 0) return text.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(mantissa);
  const auto whole = static_cast<size_t>(exponent) + 1;
  if (mantissa.size() <= whole) return text.append(mantissa).append(whole - mantissa.size(), '0');
  return text.append(mantissa, 0, whole).append(".").append(mantissa, whole, std::string::npos);
}

}  // namespace kalvor
