// The numbers behind the picture: frequency, cut-off, guide wavelength, velocities and wave
// impedance of the current mode, and the guide's modes sorted by their cut-off. Pure computation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/simulation_state.h"

namespace kalvor {

// Speed of light in vacuum. Units: m/s
inline constexpr double SpeedOfLight = 299792458.0;
// Wave impedance of free space. Units: ohms
inline constexpr double FreeSpaceImpedance = 376.730313668;

// One mode of an a × b guide with its cut-off.
struct GuideMode {
  int32_t WaveType = 0;  // 0 TE, 1 TM
  int32_t m = 0;
  int32_t n = 0;
  // The free wavelength at cut-off: sqrt(εr)/sqrt((n/2b)² + (m/2a)²), as the derivation forms
  // it. Units: metres
  double CutoffWavelength = 0.0;
  double CutoffFrequency = 0.0;  // SpeedOfLight / CutoffWavelength. Units: Hz
  // Modes with the same cut-off share a group number (TE(m,n) and TM(m,n) always do); the
  // numbers count up from 0 in the order of the list.
  int32_t Group = 0;

  // Whether the picture can draw it: TE(m,n) with m, n ≥ 0 not both 0, TM(m,n) with m, n ≥ 1.
  bool Drawable() const { return WaveType == 0 ? (m >= 0 && n >= 0 && (m > 0 || n > 0)) : (m >= 1 && n >= 1); }
  // Whether a wave of this free-space wavelength (metres) propagates in it, decided exactly as
  // the derivation from the free wavelength decides it.
  bool PropagatesAt(double freeWavelength) const;
  // "TE10", "TM11".
  std::string Label() const;
};

// The count lowest modes of an a × b guide (metres), TE(m,n) with m, n ≥ 0 not both 0 and
// TM(m,n) with m, n ≥ 1, sorted by cut-off frequency. Cut-offs within a relative 1e-12 of
// each other count as equal; equal ones are ordered TE before TM, then by m, then by n.
// Empty when a or b is not finite and positive. A filling of relative permittivity epsilonR
// lowers every cut-off by sqrt(epsilonR).
std::vector<GuideMode> LowestModes(double a, double b, size_t count = 20, double epsilonR = 1.0);

// The readout values of the current guide, mode and wave, all from a, b, m, n, WaveType, kz
// and the filling, so that they describe the wave the picture draws. Wavelengths named free
// are vacuum wavelengths; velocities are relative to c0.
struct Readouts {
  bool Valid = false;               // false when a, b, the mode or kz make no propagating wave
  double Frequency = 0.0;           // f = c0/λ0. Units: Hz
  double FreeWavelength = 0.0;      // λ0 = 2π·sqrt(εr)/k, k = sqrt(kz² + kc²). Units: metres
  double CutoffFrequency = 0.0;     // fc of the current mode. Units: Hz
  double CutoffWavelength = 0.0;    // c0/fc of the current mode. Units: metres
  double kz = 0.0;                  // Units: rad/m
  double GuideWavelength = 0.0;     // λg = 2π/kz. Units: metres
  double PhaseVelocityRatio = 0.0;  // vp/c0 = k/(kz·sqrt(εr))
  double GroupVelocityRatio = 0.0;  // vg/c0 = kz/(k·sqrt(εr))
  double WaveImpedance = 0.0;       // η·k/kz for TE, η·kz/k for TM, η = Z0/sqrt(εr). Units: ohms
  double FrequencyRatio = 0.0;      // f/fc = k/kc
  // The single-mode band of the guide: the lowest and the second-lowest cut-off frequency of
  // all its TE and TM modes (equal when the two lowest modes are degenerate). Units: Hz
  double SingleModeLow = 0.0;
  double SingleModeHigh = 0.0;
  // Below cut-off (drawn as the decaying field): no propagation, so kz is 0 and λg, vp, vg and
  // the real impedance are not numbers; the field decays as e^(−αz) and the impedance is a
  // reactance, Z = j·Reactance.
  bool BelowCutoff = false;
  double Attenuation = 0.0;    // α = √(kc² − k²). Units: Np/m
  double AttenuationDb = 0.0;  // 20·log10(e)·α. Units: dB/m
  double DecayLength = 0.0;    // 1/α, where the field has fallen to 1/e. Units: metres
  double Length20Db = 0.0;     // ln(10)/α, where it has fallen by 20 dB. Units: metres
  double Reactance = 0.0;      // Z0·k/α for TE (inductive), −Z0·α/k for TM (capacitive). Units: ohms
  // Attenuation by the walls and by the filling; not a number within 1 % of the cut-off,
  // where the perturbation forms diverge. Units: dB/m
  double ConductorLoss = 0.0;
  double DielectricLoss = 0.0;
  double GroupDelay = 0.0;      // 1/vg. Units: seconds per metre
  double BreakdownPower = 0.0;  // power at which the field somewhere reaches 3 MV/m. Units: watts
};

// The unambiguous name of a mode: "TE(1,0)", "TM(12,1)" (waveType 0 TE, any other TM), so
// that TE(12,1) and TE(1,21) never read alike.
std::string ModeLabel(int32_t waveType, int32_t m, int32_t n);

// Uses the state's Pi; reads only the guide parameters.
Readouts ComputeReadouts(const SimulationState& state);

// value with the given number of significant digits and a decimal point whatever the locale:
// "6.557", "13.11", "500.0", "0.01003", "1.235e+07"; "–" for a value that is not finite.
std::string FormatSignificant(double value, int digits = 4);

}  // namespace kalvor
