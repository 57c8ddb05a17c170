// Reals in the file text against the standard library's exact conversions, over many values:
// the writer's text reads back as the value rounded to 15 significant digits, and the reader
// rounds decimal texts as from_chars does.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "settings_file/settings_file.h"

namespace kalvor {
namespace {

double FromChars(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return 0.0;  // only underflow reaches here
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

double RandomDouble(std::mt19937_64& random) {
  for (;;) {
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) return value;
  }
}

TEST(SettingsNumberText, WrittenRealsReadBackAsFifteenDigitRounding) {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 200000; ++i) {
    // Every binary exponent, then values on the decimal grid where rounding ties lurk.
    const double value = i % 2 == 0 ? RandomDouble(random)
                                    : static_cast<double>(random() % 2000000000000000) *
                                          std::pow(10.0, static_cast<int>(random() % 40) - 20);
    std::array<char, 40> reference{};
    const auto written =
        std::to_chars(reference.data(), reference.data() + reference.size(), value, std::chars_format::scientific, 14);
    const double expected = FromChars(std::string(reference.data(), written.ptr));
    const std::string text = FormatSettingsReal(value);
    const double read = ParseSettingsReal(text);
    ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << value << " written as " << text;
  }
}

TEST(SettingsNumberText, ReaderRoundsDecimalTextsAsFromChars) {
  std::mt19937_64 random(7);
  const char digits[] = "0123456789";
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const int whole = static_cast<int>(random() % 20) + 1;
    for (int d = 0; d < whole; ++d) text += digits[random() % 10];
    text += '.';
    const int fraction = static_cast<int>(random() % 25);
    for (int d = 0; d < fraction; ++d) text += digits[random() % 10];
    text += 'e' + std::to_string(static_cast<int>(random() % 620) - 340);  // never beyond the largest double
    const double read = ParseSettingsReal(text);
    const double expected = FromChars(text);
    ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
  }
}

}  // namespace
}  // namespace kalvor
