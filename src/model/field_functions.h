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

// The eight components drawn, each a product of its amplitude and one sine or cosine factor per
// axis (the table in ComponentShape).
enum class Component : uint8_t { TeEx, TeEy, TeHx, TeHz, TmEx, TmEy, TmEz, TmHx };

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

// Which factor a component takes of each axis: true for the sine, false for the cosine.
struct Shape {
  bool SinX;
  bool SinY;
  bool SinZ;
};

// TeEx = n·Pi/b · cos(kx·x) · sin(ky·y) · sin(kz·z)
// TeEy = (−m)·Pi/a · sin(kx·x) · cos(ky·y) · sin(kz·z)
// TeHx = m·Pi/a · sin(kx·x) · cos(ky·y) · sin(kz·z)
// TeHz = KcSquared/kz · cos(kx·x) · cos(ky·y) · cos(kz·z)
// TmEx = (−m)·Pi/a · cos(kx·x) · sin(ky·y) · sin(kz·z)
// TmEy = (−n)·Pi/b · sin(kx·x) · cos(ky·y) · sin(kz·z)
// TmEz = KcSquared/kz · sin(kx·x) · sin(ky·y) · cos(kz·z)
// TmHx = n·Pi/b · sin(kx·x) · cos(ky·y) · sin(kz·z)
constexpr Shape ComponentShape(Component c) {
  switch (c) {
    case Component::TeEx:
    case Component::TmEx:
      return {false, true, true};
    case Component::TeHz:
      return {false, false, false};
    case Component::TmEz:
      return {true, true, false};
    default:
      return {true, false, true};
  }
}

inline double Amplitude(Component c, const SimulationState& s) {
  switch (c) {
    case Component::TeEx:
    case Component::TmHx:
      return (s.Guide.n * s.Derived.Pi) / s.Guide.b;
    case Component::TeEy:
    case Component::TmEx:
      return ((-s.Guide.m) * s.Derived.Pi) / s.Guide.a;
    case Component::TeHx:
      return (s.Guide.m * s.Derived.Pi) / s.Guide.a;
    case Component::TmEy:
      return ((-s.Guide.n) * s.Derived.Pi) / s.Guide.b;
    case Component::TeHz:
    case Component::TmEz:
      return s.Derived.KcSquared / s.Guide.kz;
  }
  return 0.0;
}

// amplitude · fx(kx·x) · fy(ky·y) · fz(kz·z), the factors applied in the order x, y, z.
template <Component C>
inline double Field(const SimulationState& s, double x, double y, double z) {
  constexpr Shape shape = ComponentShape(C);
  double v = Amplitude(C, s);
  if (!LeftOut(x)) v = v * (shape.SinX ? std::sin(Kx(s) * x) : std::cos(Kx(s) * x));
  if (!LeftOut(y)) v = v * (shape.SinY ? std::sin(Ky(s) * y) : std::cos(Ky(s) * y));
  if (!LeftOut(z)) v = v * (shape.SinZ ? std::sin(s.Guide.kz * z) : std::cos(s.Guide.kz * z));
  return v;
}
}  // namespace detail

inline double TeEx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TeEx>(s, x, y, z);
}
inline double TeEy(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TeEy>(s, x, y, z);
}
inline double TeHx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TeHx>(s, x, y, z);
}
inline double TeHz(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TeHz>(s, x, y, z);
}
inline double TmEx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TmEx>(s, x, y, z);
}
inline double TmEy(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TmEy>(s, x, y, z);
}
inline double TmEz(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TmEz>(s, x, y, z);
}
inline double TmHx(const SimulationState& s, double x, double y, double z) {
  return detail::Field<Component::TmHx>(s, x, y, z);
}

// The sine and cosine of one axis's phase k·v, taken at once (equal to std::sin and std::cos
// of the same argument), or the mark that the axis is left out (v = −1.0 or not a number).
struct AxisFactor {
  double Sin = 1.0;
  double Cos = 1.0;
  bool Out = true;

  static AxisFactor At(double k, double v) {
    AxisFactor f;
    if (detail::LeftOut(v)) return f;
#if defined(__GNUC__) && !defined(__clang__)
    __builtin_sincos(k * v, &f.Sin, &f.Cos);
#else
    // Clang (the fuzz and browser builds) has no such builtin; the two calls give the same.
    const double phase = k * v;
    f.Sin = std::sin(phase);
    f.Cos = std::cos(phase);
#endif
    f.Out = false;
    return f;
  }
};

// Every component at one point from its three axis factors, each formed exactly as the
// functions above form it: where several components or steps share a point or an axis, the
// sines and cosines are taken once.
class FieldPoint {
 public:
  FieldPoint(const SimulationState& s, const AxisFactor& x, const AxisFactor& y, const AxisFactor& z)
      : s_(s), x_(x), y_(y), z_(z) {}
  FieldPoint(const SimulationState& s, double x, double y, double z)
      : FieldPoint(s, XFactor(s, x), YFactor(s, y), ZFactor(s, z)) {}

  static AxisFactor XFactor(const SimulationState& s, double x) { return AxisFactor::At(detail::Kx(s), x); }
  static AxisFactor YFactor(const SimulationState& s, double y) { return AxisFactor::At(detail::Ky(s), y); }
  static AxisFactor ZFactor(const SimulationState& s, double z) { return AxisFactor::At(s.Guide.kz, z); }

  double operator()(Component c) const {
    const detail::Shape shape = detail::ComponentShape(c);
    double v = detail::Amplitude(c, s_);
    if (!x_.Out) v = v * (shape.SinX ? x_.Sin : x_.Cos);
    if (!y_.Out) v = v * (shape.SinY ? y_.Sin : y_.Cos);
    if (!z_.Out) v = v * (shape.SinZ ? z_.Sin : z_.Cos);
    return v;
  }

 private:
  const SimulationState& s_;
  AxisFactor x_;
  AxisFactor y_;
  AxisFactor z_;
};

// Recomputes NormTeY, NormTeX/NormTmX and NormTmY, in this order, from KcSquared, a, b, m, n.
void ComputeNormalisation(SimulationState& state);

// Floor and ceiling through a 32-bit truncation; arguments beyond the 32-bit range saturate
// and NaN gives 0. −0.0 counts as not negative.
double Floor(double x);
double Ceil(double x);
// x if x > 0, otherwise −x. Inline: every step of a renderer takes it.
inline double Abs(double x) {
  return x > 0 ? x : -x;
}

}  // namespace kalvor
