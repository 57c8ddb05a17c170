// Where the field is strong and where the power flows: the time-averaged power density ⟨Sz⟩,
// |E|², |H|² and the energy density of the mode, in physical units for a transmitted power of
// 1 W in an air-filled guide. The picture's field functions carry different factors for E and
// H; these carry the physical ones (Pozar's form of the mode with the amplitude set by the
// power), so that E, H, power and energy share one scale.
//
// Every quantity is a sum of at most three separable terms
//   Weight · X(x) · Y(y) · Z(z),  X ∈ {cos²(kx·x), sin²(kx·x)},  Y ∈ {cos²(ky·y), sin²(ky·y)},
//   Z ∈ {1, sin²(kz·z), cos²(kz·z)},
// with z the phase position (z0 + z in the guide, at the picture's instant), which lets a map
// be filled from one table per column and one per row.
#pragma once

#include <array>
#include <cstdint>

#include "model/readouts.h"
#include "model/simulation_state.h"

namespace kalvor {

// The choice of an underlay; the values are what the settings file stores.
enum class DensityQuantity : int32_t {
  Off = 0,
  PowerFlow = 1,          // ⟨Sz⟩, time-averaged. Units: W/m²
  ElectricSquared = 2,    // |E|² at the instant. Units: (V/m)²
  MagneticSquared = 3,    // |H|² at the instant. Units: (A/m)²
  EnergyDensity = 4,      // w = ½(ε0|E|² + μ0|H|²) at the instant. Units: J/m³
  MeanEnergyDensity = 5,  // ⟨w⟩, time-averaged. Units: J/m³
};
inline constexpr int32_t DensityQuantityCount = 6;

enum class ZShape : uint8_t { One, Sin2, Cos2 };

struct DensityTerm {
  double Weight = 0;   // in the quantity's units
  bool SinX = false;   // sin²(kx·x), else cos²(kx·x)
  bool SinY = false;   // sin²(ky·y), else cos²(ky·y)
  ZShape Z = ZShape::One;
};

struct DensityTerms {
  std::array<DensityTerm, 3> Terms{};
  int32_t Count = 0;
  double Kx = 0;  // m·Pi/a. Units: rad/m
  double Ky = 0;  // n·Pi/b. Units: rad/m
  double Kz = 0;  // Units: rad/m
  // The largest value anywhere in the guide at any instant: the reference of "over the whole
  // guide". Units: those of the quantity
  double GuideMaximum = 0;
};

// The physical wave of the state: angular frequency, wave numbers and the squared amplitude
// (of Hz for TE, of Ez for TM) that carries 1 W.
struct ModeAmplitude {
  double Omega = 0;       // Units: rad/s
  double KcSquared = 0;   // Units: (rad/m)²
  double Beta = 0;        // kz. Units: rad/m
  double ASquared = 0;    // Units: (A/m)² for TE, (V/m)² for TM
  bool Valid = false;     // a propagating mode with finite, positive values
};
ModeAmplitude AmplitudeForOneWatt(const SimulationState& state);

// The terms of a quantity for the state; Count 0 for Off, an unknown value or a mode the
// amplitude cannot be set for.
DensityTerms MakeDensityTerms(const SimulationState& state, DensityQuantity quantity);

// The quantity at (x, y) in the cross-section (metres from the left and top walls) and at the
// phase position z (metres). Units: those of the quantity
double DensityAt(const DensityTerms& terms, double x, double y, double z);

// μ0 = 4π·10⁻⁷ with the stored Pi, and ε0 = 1/(μ0·c0²) with SpeedOfLight (readouts.h).
double VacuumPermeability(const SimulationState& state);  // Units: H/m
double VacuumPermittivity(const SimulationState& state);  // Units: F/m

}  // namespace kalvor
