// Checks of the mode indices and the entered wave parameter, and the derivation of kz or
// the free wavelength, the cutoff and guide wavelengths and kc². Pure computation.
#pragma once

#include <string>

#include "model/simulation_state.h"

namespace kalvor {

// Success, or failure with the German message to show (an empty text: refuse silently).
struct GuideCheckResult {
  bool Ok = true;
  std::string Message;

  static GuideCheckResult Success() { return {}; }
  static GuideCheckResult Failure(std::string message) { return {false, std::move(message)}; }
};

// m ≥ 1, n ≥ 0, and n ≥ 1 unless the wave is TE; changes nothing.
GuideCheckResult CheckModeIndices(const SimulationState& state);

// a, b and c finite and positive, z0 finite; changes nothing. The formulas divide by a and
// b and the picture by c, so the guide data dialog refuses anything else.
GuideCheckResult CheckGuideDimensions(const SimulationState& state);

// εr, the wall conductivity and the loss tangent within their limits; changes nothing.
GuideCheckResult CheckFilling(const SimulationState& state);

// From kz (rad/m): CutoffWavelength, GuideWavelength, FreeWavelength (metres), KcSquared.
// kz must be finite and positive; 0 would give an infinite guide wavelength. With BelowCutoff
// on, kz = 0 stands for the wave below cut-off, derived from the free wavelength instead.
// CutoffWavelength and GuideWavelength are lengths in the guide; FreeWavelength is the vacuum
// wavelength of the same frequency, sqrt(εr) times the wavelength in the filling.
GuideCheckResult DeriveFromKz(SimulationState& state);

// From FreeWavelength (metres): CutoffWavelength, GuideWavelength, kz, KcSquared, Alpha. The
// wave must propagate (FreeWavelength strictly below sqrt(εr) times the cutoff wavelength)
// unless BelowCutoff is on: then a longer free wavelength gives kz = 0, an infinite guide
// wavelength and Alpha = √(kc² − k²), k = 2π·sqrt(εr)/FreeWavelength.
GuideCheckResult DeriveFromFreeWavelength(SimulationState& state);

// Whether the state describes the field below cut-off: the choice is on, kz is 0 and the
// derivation gave the attenuation Alpha (≥ 0; exactly 0 at cut-off).
bool IsEvanescent(const SimulationState& state);

// The guide data dialog's whole check: mode indices, dimensions, filling, then the derivation chosen
// by WaveParamSelect (any value other than 0 and 1 is refused without a message).
GuideCheckResult AcceptGuideData(SimulationState& state);

}  // namespace kalvor
