// The writer: the exact text after start-up, the real number format, and what survives a
// write and a read (every setting bit for bit, reals rounded to 15 significant digits).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "model/derivation.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_fields.h"

namespace kalvor {
namespace {

// Four header lines and the 40 settings that are written for any state. Each line, the last one
// included, ends in CR LF, so other tests can append further lines directly to this text.
std::string StartUpFile() {
  const char* lines[] = {"Kalvor Simulation",
                         "Kalvor Version 1.04",
                         "File-Format: 1.0",
                         "-----",
                         "Type=0",
                         "DisplayType=0",
                         "Threshold=20",
                         "Dependency=0",
                         "ColorBackground=16777215",
                         "ColorMetal=0",
                         "ColorE=255",
                         "ColorH=16711680",
                         "ColorIntersection=65280",
                         "Intersection=YES",
                         "Precision=2",
                         "WaitingPeriod=0.",
                         "WaveType=0",
                         "m=1",
                         "n=1",
                         "a=1.5e-002",
                         "b=1.e-002",
                         "c=1.5e-002",
                         "z0=0.",
                         "WaveParamSelect=0",
                         "kz=500.",
                         "LineNumberExy=5",
                         "LineNumberExz=5",
                         "LineNumberEyz=5",
                         "LineNumberHxy=7",
                         "LineNumberHxz=7",
                         "LineNumberHyz=7",
                         "ArrowExy=0",
                         "ArrowExz=0",
                         "ArrowEyz=0",
                         "ArrowHxy=0",
                         "ArrowHxz=0",
                         "ArrowHyz=0",
                         "ArrowSize=7",
                         "ForegroundXY=0",
                         "ForegroundXZ=0",
                         "ForegroundYZ=0",
                         "IntersectionX=-1.",
                         "IntersectionY=-1.",
                         "IntersectionZ=-1."};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The state is taken by value: it is what the reader starts from, and the caller's own copy stays
// as it was. The checks are EXPECTs, so after a failed load the function still returns and the
// caller's comparison adds its own report.
SimulationState ReadBack(const std::string& text, SimulationState state = MakeDefaultState()) {
  std::istringstream in(text);
  const SettingsFileResult result = ReadSettingsStream(in, state, "back.kcf");
  EXPECT_EQ(result.Status, SettingsFileStatus::Done);
  EXPECT_TRUE(result.Messages.empty());
  return state;
}

// Compares the whole text, so the order of keys, their spelling, the number format and the line
// ends are all fixed by this one check.
TEST(Writer, StartUpStateGivesTheFortyFourLines) {
  EXPECT_EQ(WriteSettingsText(MakeDefaultState()), StartUpFile());
}

// A setting is left out when it equals its default, not when it is zero: ColorCurrent=0 is written
// because its default is another colour. Setting both back to their defaults must remove the lines
// again.
TEST(Writer, AddedSettingsFollowTheFortyOnlyWhenChosen) {
  SimulationState state = MakeDefaultState();
  state.Display.WallView = 1;
  state.Display.ColorCurrent = 0;
  EXPECT_EQ(WriteSettingsText(state), StartUpFile() + "WallView=1\r\nColorCurrent=0\r\n");
  state.Display.WallView = 0;
  state.Display.ColorCurrent = DisplaySettings{}.ColorCurrent;
  EXPECT_EQ(WriteSettingsText(state), StartUpFile());
}

TEST(Writer, SwitchIsYesForAnyNonZeroValue) {
  SimulationState state = MakeDefaultState();
  // Only the first element names std::pair; the element type of the list is deduced from it and
  // the other braces are converted to that type.
  for (const auto& [value, text] :
       {std::pair{0, "Intersection=NO\r\n"}, {1, "Intersection=YES\r\n"}, {-7, "Intersection=YES\r\n"}}) {
    state.Display.Intersection = value;
    EXPECT_NE(WriteSettingsText(state).find(text), std::string::npos) << value;
  }
}

// The writer checks no ranges, so a negative n goes out as it is. Colours are written as unsigned
// numbers: 0xFFFFFFFF gives 4294967295, not -1.
TEST(Writer, IntegersAndColoursInDecimal) {
  SimulationState state = MakeDefaultState();
  state.Guide.n = -3;
  state.Display.Threshold = std::numeric_limits<int32_t>::min();
  state.Display.ColorE = 0xFFFFFFFF;
  const std::string text = WriteSettingsText(state);
  // The line end in front ties the match to the start of a line; without it the short key n could
  // match the tail of a longer key.
  EXPECT_NE(text.find("\r\nn=-3\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nThreshold=-2147483648\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nColorE=4294967295\r\n"), std::string::npos);
}

struct RealCase {
  double Value;
  const char* Text;
};

TEST(FormatSettingsReal, GivesFifteenSignificantDigits) {
  const RealCase cases[] = {
      {500, "500."},
      {0, "0."},
      {-1, "-1."},
      {0.25, "0.25"},
      {0.1, "0.1"},
      {20, "20."},
      {0.015, "1.5e-002"},
      {0.01, "1.e-002"},
      {0.0125663706143592, "1.25663706143592e-002"},
      {1e15, "1.e+015"},
      {-0.015, "-1.5e-002"},
      {123456789012345.0, "123456789012345."},
      {1234567890123456.0, "1.23456789012346e+015"},
      {999999999999999.9, "1.e+015"},  // rounding carries into a new leading digit
      {0.0999999999999999999, "0.1"},
      {2.0 / 3.0, "0.666666666666667"},
      {100.5, "100.5"},
      {499.99999999999994, "500."},
      {1e-300, "1.e-300"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
      {std::numeric_limits<double>::max(), "1.79769313486232e+308"},
      {-0.0, "-0."},
  };
  for (const RealCase& c : cases) EXPECT_EQ(FormatSettingsReal(c.Value), c.Text) << c.Value;
}

// Gives all 40 basic settings values other than those at start-up, so a key that is not written or
// not read shows up. The six line numbers differ from each other, which also catches two keys
// being swapped. The reals have fewer than 15 digits and therefore come back with the same bits.
TEST(Writer, ReadingTheWrittenFileGivesEverySettingBack) {
  SimulationState state = MakeDefaultState();
  GuideParams& g = state.Guide;
  DisplaySettings& d = state.Display;
  g.Type = 1, g.a = 0.0229, g.b = 0.0102, g.c = 0.05, g.z0 = -0.0031, g.WaveType = 1, g.m = 3, g.n = 2;
  g.kz = 1234.5, g.WaveParamSelect = 1;
  d.DisplayType = 2, d.Threshold = 55, d.Dependency = 1, d.ColorBackground = 0x00102030, d.ColorMetal = 0x00405060;
  d.ColorE = 0x00708090, d.ColorH = 0x00A0B0C0, d.ColorIntersection = 0x00D0E0F0, d.Intersection = 0;
  d.Precision = 10000, d.WaitingPeriod = 12.5;
  d.LineNumberExy = 0, d.LineNumberExz = 1, d.LineNumberEyz = 2, d.LineNumberHxy = 98, d.LineNumberHxz = 99;
  d.LineNumberHyz = 100, d.ArrowExy = 1, d.ArrowExz = 2, d.ArrowEyz = 1, d.ArrowHxy = 2, d.ArrowHxz = 1;
  d.ArrowHyz = 2, d.ArrowSize = 12, d.ForegroundXY = 1, d.ForegroundXZ = 1, d.ForegroundYZ = 1;
  d.WallCurrentsYZ = 1, d.WallCurrentsXZ = 1, d.WallView = 1, d.ColorCurrent = 0x00FFFFFF, d.LineNumberWall = 100;
  d.ArrowWall = 2;
  state.Cuts = {0.003, 0.0045, 0.0123456789};
  g.EpsilonR = 2.08, g.Conductivity = 3.82e7, g.LossTangent = 4e-4;
  // The comparison covers derived values too, so the expected state needs them filled in; the
  // reader has to arrive at the same bits from the values it reads.
  ASSERT_TRUE(DeriveFromKz(state).Ok);

  // The reader starts from the defaults, with the legend settings that are not stored.
  SimulationState other = MakeDefaultState();
  // The file holds neither legend setting, so both must pass through the load unchanged. The
  // expected state gets the same two values, or the comparison would report them.
  other.Display.Legend = 0;
  other.Display.ColorLegend = 0x00ABCDEF;
  state.Display.Legend = 0;
  state.Display.ColorLegend = 0x00ABCDEF;
  EXPECT_EQ(test::DifferingFields(ReadBack(WriteSettingsText(state), other), state), test::NoField);

  SimulationState defaults = MakeDefaultState();
  defaults.Display.Legend = 0;
  defaults.Display.ColorLegend = 0x00ABCDEF;
  // The opposite direction: a start-up file read over the fully changed state. It has no wall or
  // filling keys, so this shows that a missing key puts its setting back to the default instead of
  // keeping the previous value.
  EXPECT_EQ(test::DifferingFields(ReadBack(WriteSettingsText(defaults), state), defaults), test::NoField);
}

// An m of 0 is valid for this mode and must be written and read as 0, not dropped or raised to 1.
TEST(Writer, Te0nComesBackAsWritten) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1, state.Guide.m = 0, state.Guide.n = 2, state.Guide.kz = 700.0;
  ASSERT_TRUE(DeriveFromKz(state).Ok);
  const std::string text = WriteSettingsText(state);
  EXPECT_NE(text.find("\r\nm=0\r\nn=2\r\n"), std::string::npos);
  EXPECT_EQ(test::DifferingFields(ReadBack(text, MakeDefaultState()), state), test::NoField);
}

// The filling's keys come after the 40, each only when it is not at its default, so that the
// file of an air-filled copper guide is the file of the 40 alone.
TEST(Writer, FillingKeysOnlyWhenNotAtTheirDefaults) {
  // The text of the start-up state, header included, to which the expected filling lines are
  // appended below.
  SimulationState state = MakeDefaultState();
  const std::string forty = WriteSettingsText(state);
  state.Guide.LossTangent = 4e-4;
  EXPECT_EQ(WriteSettingsText(state), forty + "LossTangent=4.e-004\r\n");
  // LossTangent was set first but is still written last: the order of the keys is fixed and does
  // not depend on when a value was changed.
  state.Guide.EpsilonR = 2.08;
  state.Guide.Conductivity = 6.17e7;
  EXPECT_EQ(WriteSettingsText(state), forty + "EpsilonR=2.08\r\nConductivity=61700000.\r\nLossTangent=4.e-004\r\n");
  // Back at its default a key disappears again, while Conductivity stays. Its value is below 1e15,
  // so it is written in plain form as 61700000.
  state.Guide.EpsilonR = 1.0;
  state.Guide.LossTangent = 0.0;
  EXPECT_EQ(WriteSettingsText(state), forty + "Conductivity=61700000.\r\n");
}

// A filled guide below cut-off: the free wavelength's key and the filling's come back together.
TEST(Writer, FilledWaveBelowCutoffComesBack) {
  // With kz at 0 the file's kz says nothing about how the wave decays; the reader has to work that
  // out from FreeWavelength and the filling together.
  SimulationState state = MakeDefaultState();
  state.Guide.EpsilonR = 2.25, state.Guide.BelowCutoff = 1, state.Guide.WaveParamSelect = 1;
  state.Guide.FreeWavelength = 0.03;
  ASSERT_TRUE(AcceptGuideData(state).Ok);
  // Makes sure that the state really is below cut-off, since otherwise the rest would only repeat
  // the case of a travelling wave.
  ASSERT_EQ(state.Guide.kz, 0.0);
  const SimulationState back = ReadBack(WriteSettingsText(state));
  EXPECT_EQ(test::DifferingFields(back, state), test::NoField);
  // AllFields does not list Alpha, so it needs a comparison of its own.
  EXPECT_EQ(back.Derived.Alpha, state.Derived.Alpha);
}

// Uses values with more than 15 significant digits, where a bit-for-bit return cannot be expected.
// For example 0.12345678901234567 is written as 0.123456789012346 and read as exactly that.
TEST(Writer, RealsComeBackRoundedToFifteenDigits) {
  SimulationState state = MakeDefaultState();
  state.Guide.WaveParamSelect = 1;
  state.Guide.FreeWavelength = 0.010028276942842126;
  ASSERT_TRUE(DeriveFromFreeWavelength(state).Ok);
  // The free wavelength was picked so that kz lands just under 500. If the derivation gave exactly
  // 500, the later check that kz comes back as 500 would prove nothing about rounding.
  ASSERT_EQ(state.Guide.kz, 499.99999999999994);
  state.Display.WaitingPeriod = 1.0 / 3.0;
  state.Cuts.IntersectionX = 0.12345678901234567;
  state.Cuts.IntersectionZ = 0.0037500000000000003;

  const SimulationState back = ReadBack(WriteSettingsText(state));
  EXPECT_EQ(back.Guide.kz, 500.0);
  EXPECT_EQ(back.Display.WaitingPeriod, 0.333333333333333);
  EXPECT_EQ(back.Cuts.IntersectionX, 0.123456789012346);
  EXPECT_EQ(back.Cuts.IntersectionZ, 0.00375);
}

// Nothing is trimmed: "Type = 1" gives a key with a trailing blank and a value with a leading one.
// A line without an equals sign gives two empty strings. The value ends at LF or CR LF, but a CR
// with no LF after it stays part of the value.
TEST(SplitSettingsLine, KeyBeforeTheFirstEqualsValueUpToTheLineEnd) {
  const struct {
    const char* Line;
    const char* Key;
    const char* Value;
  } cases[] = {
      {"Type=1", "Type", "1"}, {"Type = 1", "Type ", " 1"},
      {"a=b=c", "a", "b=c"},   {"no equals", "", ""},
      {"=5", "", "5"},         {"k=", "k", ""},
      {"k=v\r\n", "k", "v"},   {"k=v\nrest", "k", "v"},
      {"k=v\r", "k", "v\r"},
  };
  for (const auto& c : cases) {
    const SettingsLine line = SplitSettingsLine(c.Line);
    EXPECT_EQ(line.Key, c.Key) << c.Line;
    EXPECT_EQ(line.Value, c.Value) << c.Line;
  }
}

// Leading white space and one sign are skipped, then digits are read up to the first other
// character, so 7.9 gives 7 and 0x10 gives 0. Text with no digits gives 0, not an error. Values
// beyond 32 bits stop at the nearest limit instead of wrapping.
TEST(ParseSettingsValue, IntegersAsAtoi) {
  const std::pair<const char*, int32_t> cases[] = {
      {"", 0},
      {"abc", 0},
      {"  -12abc", -12},
      {"+5", 5},
      {"--5", 0},
      {"+-5", 0},
      {" \t\v\f\r7", 7},
      {"7.9", 7},
      {"- 5", 0},
      {"0x10", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<int32_t>::max()},
      {"-99999999999999999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseSettingsInteger(text), value) << text;
}

// The text is read as a 64-bit number, held at the 64-bit limits, and its low 32 bits become the
// colour. So -1 gives all ones, and 4294967296, which is 2^32, gives 0.
TEST(ParseSettingsValue, ColoursAsAtol) {
  EXPECT_EQ(ParseSettingsColour("16777215"), 0x00FFFFFFu);
  EXPECT_EQ(ParseSettingsColour("4294967295"), 0xFFFFFFFFu);
  EXPECT_EQ(ParseSettingsColour("-1"), 0xFFFFFFFFu);
  EXPECT_EQ(ParseSettingsColour("4294967296"), 0u);
  EXPECT_EQ(ParseSettingsColour(" 255 blue"), 255u);
  // 2^64 must not wrap round to 0 on its way to the 64-bit limit.
  EXPECT_EQ(ParseSettingsColour("18446744073709551616"), 0xFFFFFFFFu);
  // The same text read as an integer stops at the 32-bit limit, whereas the colour above keeps the
  // low bits of the 64-bit limit.
  EXPECT_EQ(ParseSettingsInteger("18446744073709551616"), std::numeric_limits<int32_t>::max());
  // This is the lowest 64-bit number; its only set bit is the top one, so the low 32 bits are 0.
  EXPECT_EQ(ParseSettingsColour("-9223372036854775808"), 0u);
}

// The longest valid start of the text counts: 1e gives 1 because an exponent without digits is
// ignored, and 1,5 stops at the comma. The words inf and nan and hexadecimal digits are not
// numbers here. Range is judged on the whole number, not on the exponent alone: 0.00001e310 is
// 1e305 and fits, while 0.000001e-320 is 1e-326 and becomes 0.
TEST(ParseSettingsValue, RealsAsAtofInTheCLocale) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<const char*, double> cases[] = {
      {"1.5e-002", 0.015},
      {"500.", 500},
      {"0.", 0},
      {"-1.", -1},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+2.5", 2.5},
      {"1e", 1},
      {"1e+", 1},
      {"2.5E3x", 2500},
      {"  \t7", 7},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"e5", 0},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"--1", 0},
      {"+-1", 0},
      {"1,5", 1},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0},
      {"123456789e-999999999999", 0},
      {"0.00001e310", 1e305},
      {"0.000001e-320", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseSettingsReal(text), value) << text;
  // The table cannot check this, because -0.0 == 0.0 holds. The sign must survive both for a
  // written zero and for a value too small to represent.
  EXPECT_TRUE(std::signbit(ParseSettingsReal("-0.")));
  EXPECT_TRUE(std::signbit(ParseSettingsReal("-1e-400")));
}

}  // namespace
}  // namespace kalvor

namespace kalvor {
namespace {

// The choice to draw below cut-off: the key FreeWavelength follows the 40 only while it is
// on, and a wave below cut-off is written with kz = 0, which the reader without the key (an
// older one) refuses with its message.
TEST(Writer, BelowCutoffAddsItsKeyOnlyWhenChosen) {
  // Starts with the choice off, so that the missing key is checked on the same state that gets the
  // key further down.
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  EXPECT_EQ(WriteSettingsText(state).find("FreeWavelength"), std::string::npos);

  state.Guide.BelowCutoff = 1;
  state.Guide.WaveParamSelect = 1;
  state.Guide.FreeWavelength = 0.025;
  // Has to run before writing: it takes the wavelength chosen above and sets kz to 0 for a wave
  // below cut-off, which is what the next check expects in the text.
  ASSERT_TRUE(AcceptGuideData(state).Ok);
  const std::string text = WriteSettingsText(state);
  EXPECT_NE(text.find("\r\nkz=0.\r\n"), std::string::npos);
  // The expected line is 25 characters long with its CR LF, so this compares the end of the file
  // and shows that the key is the last one.
  EXPECT_EQ(text.substr(text.size() - 25), "FreeWavelength=2.5e-002\r\n");
  const SimulationState back = ReadBack(text, MakeDefaultState());
  EXPECT_EQ(test::DifferingFields(back, state), test::NoField);
  // BelowCutoff has no key of its own, and AllFields does not list it. The reader switches it on
  // because FreeWavelength is present, so it is checked here separately, as is Alpha.
  EXPECT_EQ(back.Guide.BelowCutoff, 1);
  EXPECT_EQ(back.Derived.Alpha, state.Derived.Alpha);
  EXPECT_TRUE(IsEvanescent(back));

  // Without the key the same file is the old reader's: kz = 0 is refused, nothing changes.
  std::string old = text.substr(0, text.find("FreeWavelength"));
  // FreeWavelength is the last line, so cutting the text at the key removes that line alone. The
  // target starts with kz at 500, which makes it visible that the refused 0 was not stored.
  SimulationState target = MakeDefaultState();
  std::istringstream in(old);
  const SettingsFileResult refused = ReadSettingsStream(in, target, "old.kcf");
  EXPECT_EQ(refused.Status, SettingsFileStatus::Refused);
  EXPECT_EQ(refused.Messages, std::vector<std::string>{"kz: ungültiger Wert!"});
  EXPECT_EQ(target.Guide.kz, 500.0);

  // With the key and a propagating kz an older reader loads the same picture; so does this one,
  // with the choice kept.
  SimulationState travelling = MakeDefaultState();
  // The start-up guide carries a travelling wave, so kz stays at 500 although the choice is on;
  // the key is written all the same.
  travelling.Guide.BelowCutoff = 1;
  ASSERT_TRUE(AcceptGuideData(travelling).Ok);
  const SimulationState again = ReadBack(WriteSettingsText(travelling), MakeDefaultState());
  EXPECT_EQ(again.Guide.kz, 500.0);
  EXPECT_EQ(again.Guide.BelowCutoff, 1);
  // A file without the key switches the choice off.
  EXPECT_EQ(ReadBack(WriteSettingsText(MakeDefaultState()), again).Guide.BelowCutoff, 0);

  // A guide so narrow that its cut-off wavelength underflows writes a free wavelength of 0 for a
  // travelling wave; the file still loads back as written.
  SimulationState narrow = travelling;
  // Only b changes and kz stays at 500, so DeriveFromKz has to find the free wavelength, which
  // comes out as 0. The reader must therefore accept a FreeWavelength of 0, although it refuses
  // negative ones. The final comparison is between texts, so the second writing must give the same
  // 0 again.
  narrow.Guide.b = 1e-215;
  ASSERT_TRUE(DeriveFromKz(narrow).Ok);
  const std::string narrowText = WriteSettingsText(narrow);
  EXPECT_NE(narrowText.find("\r\nFreeWavelength=0.\r\n"), std::string::npos);
  EXPECT_EQ(WriteSettingsText(ReadBack(narrowText, MakeDefaultState())), narrowText);
}

// Three ways in which the key and kz can contradict each other. A negative wavelength is reported
// under its own key with its value. When the wavelength belongs to a travelling wave, or when the
// key is missing, the message is about kz, because a kz of 0 is allowed only for a wave below
// cut-off.
TEST(Writer, BelowCutoffKeyRefusedWhereItCannotStand) {
  struct Case {
    const char* name;
    std::string lines;
    std::string message;
  };
  const Case cases[] = {
      {"negative wavelength", "kz=0.\r\nFreeWavelength=-1.\r\n", "FreeWavelength=-1.: ungültiger Wert!"},
      {"a wave that would propagate", "kz=0.\r\nFreeWavelength=1.e-002\r\n", "kz: ungültiger Wert!"},
      {"kz = 0 without the key", "kz=0.\r\n", "kz: ungültiger Wert!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState target = MakeDefaultState();
    // The four header lines followed by just the lines under test. The other settings are missing,
    // which by itself causes no message, so the single expected message comes from the case.
    std::istringstream in("Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n" + c.lines);
    const SettingsFileResult r = ReadSettingsStream(in, target, "f.kcf");
    EXPECT_EQ(r.Messages, std::vector<std::string>{c.message});
    // In the first two cases the key is present, yet a refused load must not leave the choice
    // switched on.
    EXPECT_EQ(target.Guide.BelowCutoff, 0);
  }
}

}  // namespace
}  // namespace kalvor
