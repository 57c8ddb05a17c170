// The file text does not depend on the locale: on a German desktop the C library and the
// C++ streams use a decimal comma, and the file must still say "0.015".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>

#include "settings_file/settings_file.h"

namespace kalvor {
namespace {

const std::string Header = "Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n";

// Writes and reads a state with reals in both forms, and a file with reals in both forms.
void ExpectLocaleIndependentText() {
  SimulationState state = MakeDefaultState();
  state.Display.WaitingPeriod = 12.5;
  state.Cuts.IntersectionX = 0.00375;
  const std::string text = WriteSettingsText(state);
  EXPECT_NE(text.find("\r\na=1.5e-002\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nWaitingPeriod=12.5\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nIntersectionX=3.75e-003\r\n"), std::string::npos);
  EXPECT_EQ(FormatSettingsReal(0.0125663706143592), "1.25663706143592e-002");
  EXPECT_EQ(FormatSettingsReal(1234.5), "1234.5");

  SimulationState loaded = MakeDefaultState();
  std::istringstream in(Header + "a=0.025\r\nkz=1.5e+002\r\nWaitingPeriod=2.5\r\nz0=1,5\r\n");
  ASSERT_EQ(ReadSettingsStream(in, loaded, "de.kcf").Status, SettingsFileStatus::Done);
  EXPECT_EQ(loaded.Guide.a, 0.025);
  EXPECT_EQ(loaded.Guide.kz, 150.0);
  EXPECT_EQ(loaded.Display.WaitingPeriod, 2.5);
  EXPECT_EQ(loaded.Guide.z0, 1.0);  // a comma ends the number as in the "C" locale
}

class DecimalComma : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(SettingsLocale, GlobalStreamLocaleWithDecimalComma) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  std::ostringstream probe;
  probe << 1234.5;
  EXPECT_EQ(probe.str(), "1.234,5");  // the locale is in force
  ExpectLocaleIndependentText();
  std::locale::global(previous);
}

TEST(SettingsLocale, GermanCLocale) {
  const char* name = nullptr;
  for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
    if (std::setlocale(LC_ALL, candidate) != nullptr) {
      name = candidate;
      break;
    }
  }
  if (name == nullptr) GTEST_SKIP() << "no German locale installed (scripts/install-deps.sh generates de_DE.UTF-8)";
  // Qt sets the C locale from the environment, and so does this test; std::locale("") follows.
  const std::locale previous = std::locale::global(std::locale(name));
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  EXPECT_STREQ(probe, "2,5");  // the locale is in force
  ExpectLocaleIndependentText();
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace kalvor
