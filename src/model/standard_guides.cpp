/*
 * Keeps one constant table of guides in metres and GHz, hands it out whole as a view, and searches
 * it by dimensions. A search result is a row position in that same table, so it indexes the view
 * directly.
 */
#include "model/standard_guides.h"

#include <cmath>

namespace kalvor {

namespace {

// The EIA names give the width in hundredths of an inch; the dimensions are exact in inches.
constexpr double Inch = 0.0254;

// Reordering rows changes the indices FindStandardGuide returns. Names are rounded: WR-187 is
// 1.872 inches wide, so a width can't be computed exactly from its name.
constexpr StandardGuide Guides[] = {
    {"WR-2300", 23.0 * Inch, 11.5 * Inch, 0.32, 0.45},  {"WR-2100", 21.0 * Inch, 10.5 * Inch, 0.35, 0.50},
    {"WR-1800", 18.0 * Inch, 9.0 * Inch, 0.45, 0.63},   {"WR-1500", 15.0 * Inch, 7.5 * Inch, 0.50, 0.75},
    {"WR-1150", 11.5 * Inch, 5.75 * Inch, 0.63, 0.97},  {"WR-975", 9.75 * Inch, 4.875 * Inch, 0.75, 1.15},
    {"WR-770", 7.70 * Inch, 3.85 * Inch, 0.97, 1.45},   {"WR-650", 6.50 * Inch, 3.25 * Inch, 1.15, 1.72},
    {"WR-510", 5.10 * Inch, 2.55 * Inch, 1.45, 2.20},   {"WR-430", 4.30 * Inch, 2.15 * Inch, 1.72, 2.60},
    {"WR-340", 3.40 * Inch, 1.70 * Inch, 2.20, 3.30},   {"WR-284", 2.84 * Inch, 1.34 * Inch, 2.60, 3.95},
    {"WR-229", 2.29 * Inch, 1.145 * Inch, 3.30, 4.90},  {"WR-187", 1.872 * Inch, 0.872 * Inch, 3.95, 5.85},
    {"WR-159", 1.59 * Inch, 0.795 * Inch, 4.90, 7.05},  {"WR-137", 1.372 * Inch, 0.622 * Inch, 5.85, 8.20},
    {"WR-112", 1.122 * Inch, 0.497 * Inch, 7.05, 10.0}, {"WR-90", 0.900 * Inch, 0.400 * Inch, 8.20, 12.4},
    {"WR-75", 0.750 * Inch, 0.375 * Inch, 10.0, 15.0},  {"WR-62", 0.622 * Inch, 0.311 * Inch, 12.4, 18.0},
    {"WR-51", 0.510 * Inch, 0.255 * Inch, 15.0, 22.0},  {"WR-42", 0.420 * Inch, 0.170 * Inch, 18.0, 26.5},
    {"WR-34", 0.340 * Inch, 0.170 * Inch, 22.0, 33.0},  {"WR-28", 0.280 * Inch, 0.140 * Inch, 26.5, 40.0},
    {"WR-22", 0.224 * Inch, 0.112 * Inch, 33.0, 50.0},  {"WR-19", 0.188 * Inch, 0.094 * Inch, 40.0, 60.0},
    {"WR-15", 0.148 * Inch, 0.074 * Inch, 50.0, 75.0},  {"WR-12", 0.122 * Inch, 0.061 * Inch, 60.0, 90.0},
    {"WR-10", 0.100 * Inch, 0.050 * Inch, 75.0, 110.0},
};

// The tolerance scales with y, the table value: for the WR-90 width, 0.02286 m, it is about
// 2.3e-11 m. A NaN x compares false and so matches nothing.
bool Near(double x, double y) {
  return std::abs(x - y) <= 1e-9 * std::abs(y);
}

}  // namespace

std::span<const StandardGuide> StandardGuides() {
  return Guides;
}

int FindStandardGuide(double a, double b) {
  for (size_t i = 0; i < std::size(Guides); ++i) {
    // Both dimensions are needed: WR-42 and WR-34 share a height of 0.170 inch, and only the width
    // tells them apart.
    if (Near(a, Guides[i].a) && Near(b, Guides[i].b)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace kalvor
