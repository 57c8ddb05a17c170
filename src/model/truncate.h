// The one conversion of a real to a pixel coordinate or 32-bit integer: truncation toward
// zero, defined for every input (saturating at the 32-bit limits, NaN to 0).
#pragma once

#include <cstdint>
#include <limits>

namespace kalvor {

inline int32_t TruncToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Clamps a 64-bit intermediate to the 32-bit range, for pixel sums that may overflow.
inline int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Alias that reads as what it is used for in the picture.
inline int32_t ToPixel(double v) {
  return TruncToInt32(v);
}

}  // namespace kalvor
