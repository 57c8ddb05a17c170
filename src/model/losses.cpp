#include "model/losses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/readouts.h"
#include "model/setting_limits.h"
#include "model/simulation_state.h"
#include "model/translatable.h"

namespace kalvor {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

static_assert(GuideParams{}.Conductivity == CopperConductivity, "copper is the default wall");

// Room-temperature values as textbooks tabulate them; copper is the rounded value the check
// values of the attenuation use.
constexpr std::array<WallMetal, 8> Metals{{
    {KALVOR_TRANSLATE_NOOP("Metals", "Silber"), 6.17e7},
    {KALVOR_TRANSLATE_NOOP("Metals", "Kupfer"), CopperConductivity},
    {KALVOR_TRANSLATE_NOOP("Metals", "Gold"), 4.10e7},
    {KALVOR_TRANSLATE_NOOP("Metals", "Aluminium"), 3.82e7},
    {KALVOR_TRANSLATE_NOOP("Metals", "Messing"), 2.56e7},
    {KALVOR_TRANSLATE_NOOP("Metals", "Nickel"), 1.45e7},
    {KALVOR_TRANSLATE_NOOP("Metals", "Zinn"), 8.7e6},
    {KALVOR_TRANSLATE_NOOP("Metals", "Edelstahl"), 1.45e6},
}};

// The wave quantities every loss form needs.
struct Wave {
  bool IsMode = false;  // a mode of a usable guide at a usable frequency
  double r = 0.0;       // fc/f
  double q = 0.0;       // sqrt(1 − r²), 0 at and below cut-off
  double k = 0.0;       // wave number in the filling. Units: rad/m
  double Eta = 0.0;     // wave impedance of the filling. Units: ohms
  double kx = 0.0;      // Units: rad/m
  double ky = 0.0;
};

Wave WaveOf(const LossyMode& mode) {
  Wave w;
  const bool indices =
      mode.WaveType == 0 ? mode.m >= 0 && mode.n >= 0 && (mode.m > 0 || mode.n > 0) : mode.m >= 1 && mode.n >= 1;
  if (!indices || !IsPositiveFinite(mode.a) || !IsPositiveFinite(mode.b) || !IsPositiveFinite(mode.Frequency) ||
      !IsPositiveFinite(mode.EpsilonR)) {
    return w;
  }
  const double sqrtEps = std::sqrt(mode.EpsilonR);
  const double ty = mode.n / (2 * mode.b);
  const double tx = mode.m / (2 * mode.a);
  // The free-space wavelength at cut-off, as the derivation forms it.
  const double cutoffWavelength = 1 / std::sqrt(ty * ty + tx * tx) * sqrtEps;
  w.r = SpeedOfLight / cutoffWavelength / mode.Frequency;
  w.q = w.r < 1 ? std::sqrt(1 - w.r * w.r) : 0.0;
  w.k = 2 * StoredPi * mode.Frequency * sqrtEps / SpeedOfLight;
  w.Eta = FreeSpaceImpedance / sqrtEps;
  w.kx = mode.m * StoredPi / mode.a;
  w.ky = mode.n * StoredPi / mode.b;
  w.IsMode = std::isfinite(w.r) && std::isfinite(w.k);
  return w;
}

// The perturbation forms hold only clear of the cut-off.
bool ClearOfCutoff(const Wave& w) {
  return w.IsMode && w.r * 1.01 <= 1;
}

// ∫cos² and ∫sin² of index·π·u/length over one wall length: the uniform direction (index 0)
// has no sine and twice the cosine of the others.
double CosineSquareIntegral(int32_t index, double length) {
  return index == 0 ? length : length / 2;
}
double SineSquareIntegral(int32_t index, double length) {
  return index == 0 ? 0.0 : length / 2;
}

}  // namespace

std::span<const WallMetal> WallMetals() {
  return Metals;
}

int FindWallMetal(double conductivity) {
  for (size_t i = 0; i < Metals.size(); ++i) {
    if (std::abs(conductivity - Metals[i].Conductivity) <= 1e-9 * Metals[i].Conductivity) return static_cast<int>(i);
  }
  return -1;
}

double SurfaceResistance(double frequency, double conductivity) {
  const double mu0 = FreeSpaceImpedance / SpeedOfLight;
  return std::sqrt(2 * StoredPi * frequency * mu0 / (2 * conductivity));
}

double ConductorAttenuation(const LossyMode& mode) {
  const Wave w = WaveOf(mode);
  if (!ClearOfCutoff(w) || !IsPositiveFinite(mode.Conductivity)) return NotANumber;
  const double rs = SurfaceResistance(mode.Frequency, mode.Conductivity);
  const double a = mode.a;
  const double b = mode.b;
  const double r2 = w.r * w.r;
  const double m = mode.m;
  const double n = mode.n;
  if (mode.WaveType == 0 && mode.n == 0) return rs / (b * w.Eta * w.q) * (1 + 2 * b / a * r2);
  if (mode.WaveType == 0 && mode.m == 0) return rs / (a * w.Eta * w.q) * (1 + 2 * a / b * r2);
  const double ba = b / a;
  const double scale = 2 * rs / (b * w.Eta * w.q);
  const double bma = b * m / a;
  const double denominator = bma * bma + n * n;
  if (mode.WaveType == 0) return scale * ((1 + ba) * r2 + (1 - r2) * ba * (ba * m * m + n * n) / denominator);
  return scale * (m * m * ba * ba * ba + n * n) / denominator;
}

double DielectricAttenuation(const LossyMode& mode) {
  const Wave w = WaveOf(mode);
  if (!ClearOfCutoff(w) || !std::isfinite(mode.LossTangent)) return NotANumber;
  // k² tan δ / (2β) with β = k·q.
  return w.k * mode.LossTangent / (2 * w.q);
}

double PowerAtPeakField(const LossyMode& mode, double field) {
  const Wave w = WaveOf(mode);
  if (!w.IsMode) return NotANumber;
  if (!(w.q > 0)) return 0.0;
  const double cx = CosineSquareIntegral(mode.m, mode.a);
  const double sx = SineSquareIntegral(mode.m, mode.a);
  const double cy = CosineSquareIntegral(mode.n, mode.b);
  const double sy = SineSquareIntegral(mode.n, mode.b);
  const double kx2 = w.kx * w.kx;
  const double ky2 = w.ky * w.ky;
  const double kc2 = kx2 + ky2;
  // Both transverse components are largest where the other vanishes, so the strongest
  // transverse field is max(kx, ky) times the common factor of the two shapes.
  const double kmax2 = std::max(kx2, ky2);
  const double field2 = field * field;
  if (mode.WaveType == 0) {
    // Ex ∝ ky cos(kx x) sin(ky y), Ey ∝ kx sin(kx x) cos(ky y); P = ∫|Et|²/(2 Z_TE), Z_TE = η/q.
    const double shape = ky2 * cx * sy + kx2 * sx * cy;
    return field2 * shape / kmax2 * w.q / (2 * w.Eta);
  }
  // TM: Et ∝ (β/kc²)(kx cos sin, ky sin cos) and Ez ∝ sin sin, a quarter period apart, so
  // the strongest field is the larger of the two peaks; P = ∫|Et|²/(2 Z_TM), Z_TM = η·q.
  const double beta = w.k * w.q;
  const double transversePeak = beta * std::sqrt(kmax2) / kc2;
  const double peak = std::max(transversePeak, 1.0);
  const double shape = (beta / kc2) * (beta / kc2) * (kx2 * cx * sy + ky2 * sx * cy);
  return field2 / (peak * peak) * shape / (2 * w.Eta * w.q);
}

double GroupDelay(const LossyMode& mode) {
  const Wave w = WaveOf(mode);
  if (!w.IsMode || !(w.q > 0)) return NotANumber;
  return std::sqrt(mode.EpsilonR) / (SpeedOfLight * w.q);
}

}  // namespace kalvor
