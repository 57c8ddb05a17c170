// The common rectangular waveguides by their EIA names (WR-2300 … WR-10): standard inner
// dimensions and recommended band, for choosing a guide by name.
#pragma once

#include <cstddef>
#include <span>

namespace kalvor {

struct StandardGuide {
  const char* Name;   // "WR-90"
  double a;           // inner width. Units: metres
  double b;           // inner height. Units: metres
  double BandLowGHz;  // recommended band for the TE10 mode. Units: GHz
  double BandHighGHz;
};

// From the largest guide to the smallest.
std::span<const StandardGuide> StandardGuides();

// The index in StandardGuides() of the guide whose a and b match within a relative 1e-9
// (room for a decimal text of 15 digits), or −1 when none does.
int FindStandardGuide(double a, double b);

}  // namespace kalvor
