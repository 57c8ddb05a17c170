// Losses, power handling and group delay of one mode of a rectangular guide filled with a
// dielectric (relative permittivity εr, μr = 1, loss tangent tan δ) and walled with a metal of
// finite conductivity σ: the closed perturbation forms. Pure computation; the picture stays
// lossless, since copper changes a field line's colour by about 0.003 dB over the shown length.
#pragma once

#include <cstdint>
#include <span>

namespace kalvor {

// Conductivity of copper, the default wall. Units: S/m
inline constexpr double CopperConductivity = 5.8e7;
// Breakdown field strength of dry air at normal pressure. Units: V/m
inline constexpr double AirBreakdownField = 3e6;
// Nepers to decibels: 20/ln 10.
inline constexpr double DecibelsPerNeper = 8.6858896380650366;

// A wall metal the guide data dialog offers, with its conductivity at room temperature.
struct WallMetal {
  const char* Name;     // German name, translatable ("Kupfer")
  double Conductivity;  // Units: S/m
};

// Silver, copper, gold, aluminium, brass and others, from the best conductor down.
std::span<const WallMetal> WallMetals();
// The index in WallMetals() of the metal whose conductivity matches within a relative 1e-9,
// or −1 when none does.
int FindWallMetal(double conductivity);

// One mode of a filled guide at one frequency.
struct LossyMode {
  double a = 0.0;        // inner width. Units: metres
  double b = 0.0;        // inner height. Units: metres
  int32_t WaveType = 0;  // 0 TE, any other value TM
  int32_t m = 0;
  int32_t n = 0;
  double Frequency = 0.0;  // Units: Hz
  double EpsilonR = 1.0;
  double Conductivity = CopperConductivity;  // of the walls. Units: S/m
  double LossTangent = 0.0;                  // of the filling
};

// Rs = sqrt(ω μ0 / (2σ)). Units: ohms
double SurfaceResistance(double frequency, double conductivity);

// Attenuation by the walls, α_c. TE(m,0) and TE(0,n) have their own forms: the general TE(m,n)
// form with an index 0 misses the factor 2 of the uniform direction and gives 72 % too much
// for WR-90 TE10. Not a number below 1.01·fc, where the perturbation form diverges, and for a
// mode that is not one (m = n = 0, TM with an index 0). Units: nepers per metre
double ConductorAttenuation(const LossyMode& mode);

// Attenuation by the filling, α_d = k² tan δ / (2β), any mode; not a number below 1.01·fc.
// Units: nepers per metre
double DielectricAttenuation(const LossyMode& mode);

// The power the mode carries when the strongest electric field anywhere in the guide, at any
// instant, reaches field (V/m); 0 at or below cut-off. For TE(m,0) this is field²·a·b/(4·Z_TE).
// Units: watts
double PowerAtPeakField(const LossyMode& mode, double field = AirBreakdownField);

// Group delay per length, 1/vg = dβ/dω = εr·ω/(c0²·β); not a number at or below cut-off.
// Units: seconds per metre
double GroupDelay(const LossyMode& mode);

}  // namespace kalvor
