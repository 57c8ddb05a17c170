// Shapes of the field components of a TE(m,n) or TM(m,n) mode of the rectangular guide,
// their normalisation constants, and the small numeric helpers Floor, Ceil and Abs.
//
// Coordinates x, y, z are in metres in the guide's frame. An argument that is exactly −1.0
// (or not a number) leaves out the factor of that coordinate, so a renderer can evaluate
// only part of the dependence. kx = (m·Pi)/a, ky = (n·Pi)/b, each (integer·Pi)/length.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/simulation_state.h"

namespace kalvor {

namespace detail {
inline bool LeftOut(double v) {
  return v == -1.0 || std::isnan(v);
}
inline double Kx(const SimulationState& s) {
  return (s.Guide.m * s.Derived.Pi) / s.Guide.a;
}
inline double Ky(const SimulationState& s) {
  return (s.Guide.n * s.Derived.Pi) / s.Guide.b;
}

// amplitude · fx(kx·x) · fy(ky·y) · fz(kz·z), the factors applied in the order x, y, z.
template <double (*Fx)(double), double (*Fy)(double), double (*Fz)(double)>
inline double Field(const SimulationState& s, double amplitude, double x, double y, double z) {
  double v = amplitude;
  if (!LeftOut(x)) v = v * Fx(Kx(s) * x);
  if (!LeftOut(y)) v = v * Fy(Ky(s) * y);
  if (!LeftOut(z)) v = v * Fz(s.Guide.kz * z);
  return v;
}
inline double Sin(double v) {
  return std::sin(v);
}
inline double Cos(double v) {
  return std::cos(v);
}
}  // namespace detail

// TeEx = n·Pi/b · cos(kx·x) · sin(ky·y) · sin(kz·z)
inline double TeEx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Cos, detail::Sin, detail::Sin>(s, (s.Guide.n * s.Derived.Pi) / s.Guide.b, x, y, z);
}
// TeEy = (−m)·Pi/a · sin(kx·x) · cos(ky·y) · sin(kz·z)
inline double TeEy(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Sin, detail::Cos, detail::Sin>(s, ((-s.Guide.m) * s.Derived.Pi) / s.Guide.a, x, y, z);
}
// TeHx = m·Pi/a · sin(kx·x) · cos(ky·y) · sin(kz·z)
inline double TeHx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Sin, detail::Cos, detail::Sin>(s, (s.Guide.m * s.Derived.Pi) / s.Guide.a, x, y, z);
}
// TeHz = KcSquared/kz · cos(kx·x) · cos(ky·y) · cos(kz·z)
inline double TeHz(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Cos, detail::Cos, detail::Cos>(s, s.Derived.KcSquared / s.Guide.kz, x, y, z);
}
// TmEx = (−m)·Pi/a · cos(kx·x) · sin(ky·y) · sin(kz·z)
inline double TmEx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Cos, detail::Sin, detail::Sin>(s, ((-s.Guide.m) * s.Derived.Pi) / s.Guide.a, x, y, z);
}
// TmEy = (−n)·Pi/b · sin(kx·x) · cos(ky·y) · sin(kz·z)
inline double TmEy(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Sin, detail::Cos, detail::Sin>(s, ((-s.Guide.n) * s.Derived.Pi) / s.Guide.b, x, y, z);
}
// TmEz = KcSquared/kz · sin(kx·x) · sin(ky·y) · cos(kz·z)
inline double TmEz(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Sin, detail::Sin, detail::Cos>(s, s.Derived.KcSquared / s.Guide.kz, x, y, z);
}
// TmHx = n·Pi/b · sin(kx·x) · cos(ky·y) · sin(kz·z)
inline double TmHx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<detail::Sin, detail::Cos, detail::Sin>(s, (s.Guide.n * s.Derived.Pi) / s.Guide.b, x, y, z);
}

// Recomputes NormTeY, NormTeX/NormTmX and NormTmY, in this order, from KcSquared, a, b, m, n.
void ComputeNormalisation(SimulationState& state);

// Floor and ceiling through a 32-bit truncation; arguments beyond the 32-bit range saturate
// and NaN gives 0. −0.0 counts as not negative.
double Floor(double x);
double Ceil(double x);
// x if x > 0, otherwise −x.
double Abs(double x);

}  // namespace kalvor
