// The one record of every value the three-view picture depends on. The member initialisers
// are the start-up defaults, the one place they are written (SetDefaults applies them); what
// each setting may hold is in setting_limits.h. Plain data: dialogs, the settings file, the
// mouse and the picture pass edit it.
#pragma once

#include <cstdint>

namespace kalvor {

// The value of pi used by every computation of the picture and the derivation: the double
// nearest to 3.14159265358979, which differs in its last bits from the library's pi.
inline constexpr double StoredPi = 3.14159265358979;

// Pixel rectangle: left, top, right, bottom.
struct PixelRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The guide and the wave, as entered in the guide data dialog.
struct GuideParams {
  int32_t Type = 0;             // 0 no line (nothing drawn), 1 rectangular waveguide
  double a = 0.015;             // inner width (x extent). Units: metres
  double b = 0.01;              // inner height (y extent). Units: metres
  double c = 0.015;             // shown length (z extent). Units: metres
  double z0 = 0.0;              // z at which the shown length begins. Units: metres
  int32_t WaveType = 0;         // 0 TE, any other value TM
  int32_t m = 1;                // mode index along x
  int32_t n = 1;                // mode index along y
  double kz = 500.0;            // longitudinal wave number. Units: rad/m
  double FreeWavelength = 0.0;  // free-space wavelength. Units: metres
  int32_t WaveParamSelect = 0;  // 0 kz entered, 1 FreeWavelength entered
  // Non-zero: a wave below cut-off is accepted and drawn as the decaying field (kz = 0, the
  // free wavelength at or beyond the cutoff wavelength) instead of being refused.
  int32_t BelowCutoff = 0;
  // The filling and the walls. They set the free wavelength a kz stands for (k = ω·sqrt(εr)/c0)
  // and the losses; the picture's shapes depend on kz and kc² alone.
  double EpsilonR = 1.0;        // relative permittivity of the filling; μr = 1
  double Conductivity = 5.8e7;  // of the walls, copper by default. Units: S/m
  double LossTangent = 0.0;     // tan δ of the filling
};

// Values derived from the guide, never typed in.
struct DerivedWave {
  double KcSquared = 0.0;         // kc². Units: (rad/m)²
  double GuideWavelength = 0.0;   // Units: metres
  double CutoffWavelength = 0.0;  // Units: metres
  double Pi = StoredPi;
  double NormTmX = 0.0;  // kc²·a²/(m²·π²), recomputed by each picture pass
  double NormTmY = 0.0;  // kc²·b²/(n²·π²)
  double NormTeX = 0.0;  // kc²·a²/(m²·π²), 1.0 when m = 0
  double NormTeY = 0.0;  // kc²·b²/(n²·π²), 1.0 when n = 0
  double Alpha = 0.0;    // attenuation below cut-off, √(kc² − k²); 0 for a travelling wave. Units: Np/m
  // The instant ωt a decaying field is drawn at: it does not travel, it pulses in place. Set
  // on a copy for one picture, never stored. Units: radians
  double Phase = 0.0;
};

// How the picture is drawn. Colours are 0x00BBGGRR.
struct DisplaySettings {
  int32_t DisplayType = 0;  // 0 graded, 1 threshold, 2 full colour
  int32_t Threshold = 20;   // percent, for DisplayType 1
  int32_t Dependency = 0;   // 0 each view on its own, non-zero overall reference
  uint32_t ColorBackground = 0x00FFFFFF;
  uint32_t ColorMetal = 0x00000000;
  uint32_t ColorE = 0x000000FF;
  uint32_t ColorH = 0x00FF0000;
  uint32_t ColorIntersection = 0x0000FF00;
  uint32_t ColorLegend = 0x00000000;
  int32_t Intersection = 1;    // cut lines drawn
  int32_t Legend = 1;          // legend drawn; also selects the layout margin
  int32_t Precision = 2;       // calculations per pixel step
  double WaitingPeriod = 0.0;  // pause after each calculation. Units: milliseconds
  int32_t LineNumberExy = 5;
  int32_t LineNumberExz = 5;
  int32_t LineNumberEyz = 5;
  int32_t LineNumberHxy = 7;
  int32_t LineNumberHxz = 7;
  int32_t LineNumberHyz = 7;
  int32_t ArrowExy = 0;  // 0 arrows on all lines, 1 on line N/2, 2 none
  int32_t ArrowExz = 0;
  int32_t ArrowEyz = 0;
  int32_t ArrowHxy = 0;
  int32_t ArrowHxz = 0;
  int32_t ArrowHyz = 0;
  int32_t ArrowSize = 7;     // arrowhead stroke length. Units: pixels
  int32_t ForegroundXY = 0;  // 0 E in front, 1 H in front
  int32_t ForegroundXZ = 0;
  int32_t ForegroundYZ = 0;
  // Wall currents and charges; all off, and not written to a file, unless chosen.
  int32_t WallCurrentsYZ = 0;          // charge marks and axial current on the side view's walls
  int32_t WallCurrentsXZ = 0;          // the same on the top view's walls
  int32_t WallView = 0;                // the four walls unrolled under the top view
  uint32_t ColorCurrent = 0x00006400;  // wall currents: dark green
  int32_t LineNumberWall = 5;          // current lines per level family in the unrolled walls
  int32_t ArrowWall = 0;               // arrowheads on the wall currents: 0 all, 1 line N/2, 2 none
  // Field-strength map under each view: a DensityQuantity (model/field_density.h), 0 none.
  int32_t UnderlayXY = 0;
  int32_t UnderlayYZ = 0;
  int32_t UnderlayXZ = 0;
  int32_t ExactLines = 0;  // non-zero: side and top views show the true field lines of the cut
};

// Where the views cut the guide; −1.0 means not yet placed. Units: metres from the view's
// origin edge (IntersectionZ is measured from the start z0 of the shown length).
struct CutPositions {
  double IntersectionX = -1.0;
  double IntersectionY = -1.0;
  double IntersectionZ = -1.0;
};

// Computed by each picture pass from the client size, the guide and the legend switch.
struct ViewLayout {
  double Scale = 0.0;     // Units: pixels per metre
  PixelRect ViewXY;       // cross-section
  PixelRect ViewYZ;       // side view
  PixelRect ViewXZ;       // top view
  PixelRect ViewWall;     // the unrolled walls under the top view; all 0 while it is off
  bool Computed = false;  // false until the first picture pass
  int32_t Width = 0;      // of the client area laid out. Units: pixels
  int32_t Height = 0;     // Units: pixels
};

struct SimulationState {
  GuideParams Guide;
  DerivedWave Derived;
  DisplaySettings Display;
  CutPositions Cuts;
  ViewLayout Layout;
  double DelayCarry = 0.0;  // fraction of a millisecond carried to the next pause
};

// A state with the start-up defaults, derived from kz as the program does at start-up.
SimulationState MakeDefaultState();

// Sets every setting and the cuts to the start-up defaults (the member initialisers above)
// and runs the derivation from kz; the layout and the normalisation are left as they are.
void SetDefaults(SimulationState& state);

}  // namespace kalvor
