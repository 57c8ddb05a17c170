// Every field of the state that a load may touch, as named bit patterns, so that tests can
// compare two states bit for bit and name the field that differs.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/simulation_state.h"

namespace kalvor::test {

using FieldBits = std::vector<std::pair<std::string, uint64_t>>;

// Fills the list in one fixed order with no branch, so the lists of two states have the same
// length and the same name at each index; DifferingFields relies on that. A field with no line
// here is one whose change the comparison cannot see.
inline FieldBits AllFields(const SimulationState& s) {
  FieldBits f;
  // Taking the bits instead of comparing doubles keeps 0.0 and -0.0 apart and lets a NaN match a
  // NaN of the same bits; == would do the opposite in both cases.
  auto real = [&](const char* name, double v) { f.emplace_back(name, std::bit_cast<uint64_t>(v)); };
  // Widening through int64_t first extends the sign, so a field of -1 is reported as
  // 18446744073709551615.
  auto whole = [&](const char* name, int64_t v) { f.emplace_back(name, static_cast<uint64_t>(v)); };
  const GuideParams& g = s.Guide;
  const DerivedWave& w = s.Derived;
  const DisplaySettings& d = s.Display;
  whole("Type", g.Type);
  real("a", g.a);
  real("b", g.b);
  real("c", g.c);
  real("z0", g.z0);
  whole("WaveType", g.WaveType);
  whole("m", g.m);
  whole("n", g.n);
  real("kz", g.kz);
  real("FreeWavelength", g.FreeWavelength);
  whole("WaveParamSelect", g.WaveParamSelect);
  real("EpsilonR", g.EpsilonR);
  real("Conductivity", g.Conductivity);
  real("LossTangent", g.LossTangent);
  real("KcSquared", w.KcSquared);
  real("GuideWavelength", w.GuideWavelength);
  real("CutoffWavelength", w.CutoffWavelength);
  real("Pi", w.Pi);
  whole("DisplayType", d.DisplayType);
  whole("Threshold", d.Threshold);
  whole("Dependency", d.Dependency);
  whole("ColorBackground", d.ColorBackground);
  whole("ColorMetal", d.ColorMetal);
  whole("ColorE", d.ColorE);
  whole("ColorH", d.ColorH);
  whole("ColorIntersection", d.ColorIntersection);
  whole("ColorLegend", d.ColorLegend);
  whole("Intersection", d.Intersection);
  whole("Legend", d.Legend);
  whole("Precision", d.Precision);
  real("WaitingPeriod", d.WaitingPeriod);
  whole("LineNumberExy", d.LineNumberExy);
  whole("LineNumberExz", d.LineNumberExz);
  whole("LineNumberEyz", d.LineNumberEyz);
  whole("LineNumberHxy", d.LineNumberHxy);
  whole("LineNumberHxz", d.LineNumberHxz);
  whole("LineNumberHyz", d.LineNumberHyz);
  whole("ArrowExy", d.ArrowExy);
  whole("ArrowExz", d.ArrowExz);
  whole("ArrowEyz", d.ArrowEyz);
  whole("ArrowHxy", d.ArrowHxy);
  whole("ArrowHxz", d.ArrowHxz);
  whole("ArrowHyz", d.ArrowHyz);
  whole("ArrowSize", d.ArrowSize);
  whole("ForegroundXY", d.ForegroundXY);
  whole("ForegroundXZ", d.ForegroundXZ);
  whole("ForegroundYZ", d.ForegroundYZ);
  whole("WallCurrentsYZ", d.WallCurrentsYZ);
  whole("WallCurrentsXZ", d.WallCurrentsXZ);
  whole("WallView", d.WallView);
  whole("ColorCurrent", d.ColorCurrent);
  whole("LineNumberWall", d.LineNumberWall);
  whole("ArrowWall", d.ArrowWall);
  whole("UnderlayXY", d.UnderlayXY);
  whole("UnderlayYZ", d.UnderlayYZ);
  whole("UnderlayXZ", d.UnderlayXZ);
  whole("ExactLines", d.ExactLines);
  real("IntersectionX", s.Cuts.IntersectionX);
  real("IntersectionY", s.Cuts.IntersectionY);
  real("IntersectionZ", s.Cuts.IntersectionZ);
  return f;
}

// The expected value for a state that must match. Comparing lists instead of a plain bool makes a
// failing test print the fields at fault.
inline const std::vector<std::string> NoField;

// The names of the fields whose bits differ, with both values' bits.
inline std::vector<std::string> DifferingFields(const SimulationState& actual, const SimulationState& expected) {
  const FieldBits a = AllFields(actual);
  const FieldBits e = AllFields(expected);
  std::vector<std::string> names;
  // The index is used on both lists without a check of the second one's size, which holds only
  // while AllFields gives lists of equal length.
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].second != e[i].second) {
      // Reals appear as the decimal value of their bits, not as numbers: 1.0 would read
      // 4607182418800017408.
      names.push_back(a[i].first + ": " + std::to_string(a[i].second) + " instead of " + std::to_string(e[i].second));
    }
  }
  return names;
}

}  // namespace kalvor::test
