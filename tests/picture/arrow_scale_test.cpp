/*
 * Checks ArrowSizeAtScale against a table of sizes and ratios: products round to the nearest pixel
 * (7 at 1.5 is 10.5 and gives 11), results beyond int32_t stop at its limits, and a NaN, infinite,
 * zero or negative ratio returns the size unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "picture/drawing.h"

namespace kalvor {
namespace {

TEST(ArrowSizeAtScale, ScalesToTheNearestPixelAndLeavesScaleOneAlone) {
  constexpr int32_t big = std::numeric_limits<int32_t>::max();
  constexpr int32_t small = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t size;
    double ratio;
    int32_t expected;
  };
  for (const Case& c : {Case{7, 1.0, 7}, Case{7, 2.0, 14}, Case{7, 1.5, 11}, Case{7, 1.25, 9}, Case{-3, 2.0, -6},
                        Case{0, 3.0, 0}, Case{big, 1.0, big}, Case{big, 2.0, big}, Case{small, 2.0, small},
                        Case{7, std::nan(""), 7}, Case{7, 0.0, 7}, Case{7, -2.0, 7},
                        Case{7, std::numeric_limits<double>::infinity(), 7}}) {
    EXPECT_EQ(ArrowSizeAtScale(c.size, c.ratio), c.expected) << c.size << " at " << c.ratio;
  }
}

}  // namespace
}  // namespace kalvor
