// Regression net: digests of the display lists of reviewed cross-section pictures. Their
// PNGs were compared with the textbook field pictures of these modes; the other tests check
// what can be checked by eye, these catch sub-pixel changes (order of a step, rounding) that
// still draw plausible curves. When a change alters a digest on purpose, look at the PNG of
// that mode again before updating it.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "cross_section_support.h"

namespace kalvor::test {
namespace {

uint64_t Fnv1a(const std::vector<std::string>& rows) {
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& row : rows) {
    for (const char c : row + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

struct GoldenCase {
  const char* name;
  Renderer render;
  int32_t waveType, m, n;
  size_t rows;
  uint64_t digest;
  friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

// Digest of the maths library's sin, cos, asin and acos over many arguments. The digests below
// hold for the library they were reviewed with; another build of it (another CPU's code path)
// may round a last bit differently and legitimately move a segment by a pixel.
uint64_t MathLibraryFingerprint() {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const double x = i * 0.000731 - 3.1;
    mix(std::sin(x * 3.7));
    mix(std::cos(x * 3.7));
    mix(std::asin(x / 11.6));
    mix(std::acos(x / 11.6));
  }
  return hash;
}

constexpr uint64_t ReviewedMathLibrary = 0x3619a486c69de171ull;

class GoldenPicture : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPicture, DisplayListIsUnchanged) {
  if (MathLibraryFingerprint() != ReviewedMathLibrary) {
    GTEST_SKIP() << "the maths library rounds differently from the one these pictures were reviewed with";
  }
  const GoldenCase gc = GetParam();
  const std::vector<std::string> rows = RenderAlone(gc.render, ModeState(gc.waveType, gc.m, gc.n)).List.Raw;
  char digest[32];
  std::snprintf(digest, sizeof digest, "0x%016" PRIx64 "ull", Fnv1a(rows));
  EXPECT_EQ(rows.size(), gc.rows);
  EXPECT_EQ(Fnv1a(rows), gc.digest) << "digest now " << digest;
}

const GoldenCase Goldens[] = {
    {"TE11_E", RenderTeE_XY, 0, 1, 1, 3092, 0x33dd73c69ec4b623ull},
    {"TE11_H", RenderTeH_XY, 0, 1, 1, 7544, 0x3d3c2caa83007b91ull},
    {"TE21_E", RenderTeE_XY, 0, 2, 1, 6184, 0xcb0317fa34b96841ull},
    {"TE21_H", RenderTeH_XY, 0, 2, 1, 11304, 0x02988c23fa5d089bull},
    {"TE10_E", RenderTeE_XY, 0, 1, 0, 2370, 0xc9535e8bf761f651ull},
    {"TE10_H", RenderTeH_XY, 0, 1, 0, 9884, 0x4a9993095a167443ull},
    {"TM11_E", RenderTmE_XY, 1, 1, 1, 5676, 0x7458b067b3a81567ull},
    {"TM11_H", RenderTmH_XY, 1, 1, 1, 4280, 0x07f58968d2f6e7f0ull},
    {"TM23_E", RenderTmE_XY, 1, 2, 3, 12168, 0x7f1b542e3005a80bull},
    {"TM23_H", RenderTmH_XY, 1, 2, 3, 8856, 0xd0d3d8824237a36aull},
};

INSTANTIATE_TEST_SUITE_P(Reviewed, GoldenPicture, ::testing::ValuesIn(Goldens),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor::test
