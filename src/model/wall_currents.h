// Surface currents and charges on the four walls of the guide: J = n × H and ρ = ε·n·E with
// n the unit normal from the wall into the guide, for the real fields of the air-filled mode at
// one instant. The fields are those whose shapes the picture's field functions give, with
// their physical factors (TE: E carries ωμA/kc², H carries βA/kc²; TM: E carries βA/kc², H
// carries ωεA/kc²), so E lines end on the charge and the current is the one that carries H.
#pragma once

#include <array>
#include <cstdint>

#include "model/simulation_state.h"

namespace kalvor {

// Permeability and permittivity of free space. Units: H/m, F/m
inline constexpr double VacuumPermeability = 1.25663706212e-6;
inline constexpr double VacuumPermittivity = 8.8541878128e-12;

// The walls in the order of the unrolled perimeter: the perimeter coordinate runs along the top
// wall from x = 0 to a, down the right wall from y = 0 to b, along the bottom wall from x = a
// back to 0 and up the left wall from y = b to 0, so that its direction is n × z on every wall.
enum class Wall : uint8_t { Top, Right, Bottom, Left };
inline constexpr std::array<Wall, 4> AllWalls = {Wall::Top, Wall::Right, Wall::Bottom, Wall::Left};

// The mode's wave numbers and angular frequency, from a, b, m, n, the wave type, kz and the
// filling's εr (k² = kz² + kc², ω = c0·k/sqrt(εr)), with the picture's Pi.
struct WallWave {
  bool Te = true;
  double a = 0.0;                            // Units: metres
  double b = 0.0;                            // Units: metres
  double Kx = 0.0;                           // m·Pi/a. Units: rad/m
  double Ky = 0.0;                           // n·Pi/b. Units: rad/m
  double Kc2 = 0.0;                          // Units: (rad/m)²
  double Beta = 0.0;                         // kz. Units: rad/m
  double Omega = 0.0;                        // Units: rad/s
  double Permittivity = VacuumPermittivity;  // of the filling. Units: F/m
  double Amplitude = 1.0;                    // A: of Hz for TE (A/m), of Ez for TM (V/m)
};
WallWave MakeWallWave(const SimulationState& state, double amplitude = 1.0);

// Length of a wall along the perimeter: a for the top and bottom wall, b for the side walls.
// Units: metres
double WallLength(const WallWave& wave, Wall wall);
// Wave number of the field along a wall: Kx on the top and bottom wall, Ky on the side walls.
// Units: rad/m
double WallWaveNumber(const WallWave& wave, Wall wall);
// The point (x, y) of the cross-section at distance s along a wall from its start. Units: metres
struct WallPoint {
  double x;
  double y;
};
WallPoint PointOnWall(const WallWave& wave, Wall wall, double s);

// What a wall carries at one point and instant.
struct WallSample {
  double Js;   // current along the perimeter (n × z). Units: A/m
  double Jz;   // current along +z. Units: A/m
  double Rho;  // surface charge. Units: C/m²
};

// At distance s along the wall (metres) and wave phase theta = β·z − ω·t (radians): the real
// fields at that instant are those of the field functions with β·z replaced by theta.
WallSample WallAt(const WallWave& wave, Wall wall, double s, double theta);

// The largest |J| and |ρ| any wall reaches at any instant, to grade the drawings by.
struct WallPeaks {
  double Current;  // Units: A/m
  double Charge;   // Units: C/m²
};
WallPeaks PeaksOf(const WallWave& wave);

// Time-averaged power the mode carries. Units: watts
double ModePower(const WallWave& wave);

// The exponent β²/kc² of the TE current lines: on a wall of along-wall wave number k_s they are
// the level curves of |sin theta| / |cos(k_s·s')|^exponent, s' from the wall's start.
double CurrentLineExponent(const WallWave& wave);

}  // namespace kalvor
