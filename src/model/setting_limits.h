// What each user setting may hold: the one table the dialogs, the settings-file reader, the
// guide checks and the picture pass read. The start-up defaults are the member initialisers
// of the state's records (simulation_state.h).
#pragma once

#include <cmath>
#include <cstdint>

#include "model/simulation_state.h"

namespace kalvor {

// A closed range of a whole-number setting.
struct WholeRange {
  int32_t Min;
  int32_t Max;
  constexpr bool Contains(int32_t v) const { return v >= Min && v <= Max; }
};

// A closed range of a real setting; NaN lies in none.
struct RealRange {
  double Min;
  double Max;
  constexpr bool Contains(double v) const { return v >= Min && v <= Max; }
};

namespace limits {

inline constexpr WholeRange Threshold{0, 100};  // percent
inline constexpr WholeRange Precision{1, 10000};
inline constexpr RealRange WaitingPeriod{0.0, 100.0};  // milliseconds
// Every one of the six LineNumber settings.
inline constexpr WholeRange LineNumber{0, 100};
// The length of an arrowhead's strokes in pixels; negative turns the heads round. Beyond a
// hundred pixels a head covers a mode cell at any usual size, and every head costs its length.
inline constexpr WholeRange ArrowSize{-100, 100};
// Switches and choices that a file stores as numbers.
inline constexpr WholeRange Switch{0, 1};
inline constexpr WholeRange ArrowMode{0, 2};
inline constexpr WholeRange Colour{0, 0x00FFFFFF};
// Each view's underlay: 0 none, 1 ⟨Sz⟩, 2 |E|², 3 |H|², 4 w, 5 ⟨w⟩ (model/field_density.h).
inline constexpr WholeRange Underlay{0, 5};
// Mode indices: for TE m and n from 0, not both 0; for TM both from 1.
inline constexpr int32_t MinMTe = 0;
inline constexpr int32_t MinMTm = 1;
inline constexpr int32_t MinNTe = 0;
inline constexpr int32_t MinNTm = 1;
// The filling: no permittivity below vacuum's, and a loss tangent small enough for the
// low-loss form of the dielectric attenuation.
inline constexpr RealRange EpsilonR{1.0, 1000.0};
inline constexpr RealRange LossTangent{0.0, 0.1};
// Wall conductivity (S/m): from a fourteenth of stainless steel's, where the skin depth is
// still far below a guide's size at microwave frequencies, to well past silver's.
inline constexpr RealRange Conductivity{1e5, 1e9};
}  // namespace limits

// a, b, c and kz must be finite and above zero: the formulas divide by a and b, the picture
// by c, and kz = 0 would give an infinite guide wavelength.
inline bool IsPositiveFinite(double v) {
  return std::isfinite(v) && v > 0;
}

// The first guide value the guide checks refuse, in the order they test.
// MAndN: TE(0,0), a mode without any field.
enum class GuideFault { None, M, N, NForTm, A, B, C, Z0, MAndN, EpsilonR, Conductivity, LossTangent };

// The settings-file key of the value a fault refuses.
inline constexpr const char* GuideFaultKeys[] = {"",  "m",  "n", "n",        "a",            "b",
                                                 "c", "z0", "m", "EpsilonR", "Conductivity", "LossTangent"};

// TM modes are tested as they always were (m, then n, then n for TM), so every TM value keeps
// its message; TE takes m = 0 since TE(0,n) is a mode of its own.
inline GuideFault FindModeIndexFault(const GuideParams& g) {
  const bool te = g.WaveType == 0;
  if (g.m < (te ? limits::MinMTe : limits::MinMTm)) return GuideFault::M;
  if (g.n < limits::MinNTe) return GuideFault::N;
  if (g.n < limits::MinNTm && !te) return GuideFault::NForTm;
  if (g.m == 0 && g.n == 0) return GuideFault::MAndN;
  return GuideFault::None;
}

inline GuideFault FindDimensionFault(const GuideParams& g) {
  if (!IsPositiveFinite(g.a)) return GuideFault::A;
  if (!IsPositiveFinite(g.b)) return GuideFault::B;
  if (!IsPositiveFinite(g.c)) return GuideFault::C;
  if (!std::isfinite(g.z0)) return GuideFault::Z0;
  return GuideFault::None;
}

inline GuideFault FindFillingFault(const GuideParams& g) {
  if (!limits::EpsilonR.Contains(g.EpsilonR)) return GuideFault::EpsilonR;
  if (!limits::Conductivity.Contains(g.Conductivity)) return GuideFault::Conductivity;
  if (!limits::LossTangent.Contains(g.LossTangent)) return GuideFault::LossTangent;
  return GuideFault::None;
}

}  // namespace kalvor
