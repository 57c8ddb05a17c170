// The reader on a table of small files: header checks, line splitting and pieces, value
// conversion, duplicates, refusal of unusable values, and what changes in the state.
#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <limits>
#include <sstream>
#include <streambuf>

#include "model/derivation.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_fields.h"

namespace kalvor {
namespace {

// Four complete lines, each with its CR LF, so a case can append its first key directly. Without
// the last line end that key would become part of the separator line. The cases show that the
// reader insists on the first and third lines, while the version number and the separator may hold
// other text.
const std::string Header = "Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n";

using Edit = std::function<void(SimulationState&)>;

// One row describes a load as a difference: the bytes of the file, the edits it should cause and
// the outcome. Fields named by neither edit are still checked, because the test compares whole
// states.
struct ReaderCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  std::string Name;
  std::string File;
  SettingsFileStatus Status = SettingsFileStatus::Done;
  // Compared as a whole list, so order, count and exact text matter. A refusal gives one message
  // even with several bad values, and not always for the first line: LossTangent=5 followed by a=0
  // reports a, since dimensions are checked before the filling, and kz comes after both.
  std::vector<std::string> Messages;
  Edit Expected;  // the settings the file changes; none when nothing changes
  // Needed where the defaults would hide the effect: IntersectionYes starts from 0 so that YES
  // visibly switches it on. It also shows that checks run on the merged settings: with n=0 already
  // in the state, a file holding only WaveType=1 is refused for its n.
  Edit Before;    // the state before the load, when it is not the defaults
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ReaderCase. Without it a failing case would be printed as a dump of the object's bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.Name;
}

class Reader : public ::testing::TestWithParam<ReaderCase> {};

// Runs one row by building the expected state from a copy of the starting state, loading the file
// into another copy and comparing the two field by field. A setting changed by mistake therefore
// fails the case even if the row never mentions it.
TEST_P(Reader, ChangesOnlyWhatTheFileSays) {
  const ReaderCase& c = GetParam();
  SimulationState before = MakeDefaultState();
  // An edit given as nullptr is an empty std::function, and calling that would throw, hence the
  // check. This edit runs before the marker wavelength is set, so a FreeWavelength chosen in
  // Before would be overwritten.
  if (c.Before) c.Before(before);
  // A free wavelength no derivation from these guides gives shows whether the load derived.
  before.Guide.FreeWavelength = 0.5;

  // The flag serves twice: as the expected Repaint, and as the sign that the derived values were
  // recomputed. A wrong file or wrong version changes no setting but still derives and repaints; a
  // refusal does neither.
  const bool repaints = c.Status == SettingsFileStatus::Done || c.Status == SettingsFileStatus::WrongFile ||
                        c.Status == SettingsFileStatus::WrongVersion;
  // Copied after the marker is set, so a refused load must leave FreeWavelength at exactly 0.5.
  SimulationState expected = before;
  if (c.Expected) c.Expected(expected);
  // The derivation has to follow the Expected edit, because it works from the edited guide and its
  // kz. With kz=400 in the file, deriving first would give the wavelength of the old kz. The
  // assertion ends the case if derivation fails, since there would be no valid state to compare
  // with.
  if (repaints) {
    ASSERT_TRUE(DeriveFromKz(expected).Ok);
  }

  SimulationState state = before;
  // The stream takes the whole std::string, embedded NUL included. EchoedValueEscaped relies on
  // this and passes its length of 28 bytes explicitly, because a plain literal would end at the
  // NUL.
  std::istringstream in(c.File);
  const SettingsFileResult result = ReadSettingsStream(in, state, "test.kcf");
  EXPECT_EQ(result.Status, c.Status);
  EXPECT_EQ(result.Messages, c.Messages);
  EXPECT_EQ(result.Repaint, repaints);
  EXPECT_EQ(test::DifferingFields(state, expected), test::NoField);
}

std::string Repeat(char ch, size_t count) {
  return std::string(count, ch);
}

// Lets a row leave out the starting edit and pass nullptr for the expected one. The arguments are
// taken by value and moved on, so the long file texts are not copied a second time.
ReaderCase Case(std::string name, std::string file, SettingsFileStatus status, std::vector<std::string> messages,
                Edit expected, Edit before = nullptr) {
  return {std::move(name), std::move(file), status, std::move(messages), std::move(expected), std::move(before)};
}

// The body comes after the two valid lines, so a body that names m or Threshold again replaces
// them: with "m=-1" the last duplicate counts and m=2 is never checked. TmWithNZero in turn relies
// on the m=2 from here, so that n is the only problem left.
ReaderCase Refused(std::string name, std::string body, std::string message, Edit before = nullptr) {
  // Valid settings ahead of the bad one must not be applied either.
  return {std::move(name),
          Header + "m=2\r\nThreshold=50\r\n" + body,
          SettingsFileStatus::Refused,
          {std::move(message)},
          nullptr,
          std::move(before)};
}

// Rows are built during static initialisation, which runs top to bottom within a file, so Header
// must stay defined above. Example for the 99-character pieces: "Threshold=" is 10 characters, and
// with 88 zeros and "42" the line has 100. The first piece ends after the 4, giving 4, and the
// remaining "2" is a line without an equals sign and is skipped. With 87 zeros the line fits and
// gives 42.
const ReaderCase Cases[] = {
    // Line ends and header lines.
    Case("LfOnly", "Kalvor Simulation\nKalvor Version 1.04\nFile-Format: 1.0\n-----\nm=2\nkz=400.\n",
         SettingsFileStatus::Done, {}, [](SimulationState& s) { s.Guide.m = 2, s.Guide.kz = 400.0; }),
    Case("NoLineEndAtTheEnd", Header + "m=2\r\nn=3", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Guide.m = 2, s.Guide.n = 3; }),
    Case("OtherVersionAndEmptySeparator",
         "Kalvor Simulation\r\nKalvor Version 9.99\r\nFile-Format: 1.0\r\n\r\nThreshold=40\r\n",
         SettingsFileStatus::Done, {}, [](SimulationState& s) { s.Display.Threshold = 40; }),
    Case("HeaderOnlyChangesNothingButDerives", Header, SettingsFileStatus::Done, {}, nullptr),
    Case("ThreeHeaderLines", "Kalvor Simulation\nx\nFile-Format: 1.0\n", SettingsFileStatus::Done, {}, nullptr),
    Case("LowerCaseIdentification", "Kalvor simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\nm=2\r\n",
         SettingsFileStatus::WrongFile, {"Error: wrong file!"}, nullptr),
    Case("EmptyFile", "", SettingsFileStatus::WrongFile, {"Error: wrong file!"}, nullptr),
    Case("IdentificationWithoutLineEnd", "Kalvor Simulation", SettingsFileStatus::WrongFile, {"Error: wrong file!"},
         nullptr),
    Case("IdentificationWithTrailingBlank", "Kalvor Simulation \r\n", SettingsFileStatus::WrongFile,
         {"Error: wrong file!"}, nullptr),
    Case("WrongFormatLine", "Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.1\r\n-----\r\nm=2\r\n",
         SettingsFileStatus::WrongVersion, {"Error: wrong file version!"}, nullptr),
    Case("FormatLineMissing", "Kalvor Simulation\r\nKalvor Version 1.04\r\n", SettingsFileStatus::WrongVersion,
         {"Error: wrong file version!"}, nullptr),

    // Keys: exact and case-sensitive; other lines are skipped without a message.
    Case("BlanksAroundEqualsMakeAnotherKey", Header + "Type = 1\r\n", SettingsFileStatus::Done, {}, nullptr),
    Case("BlankAfterEqualsIsTaken", Header + "Type= 1\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Guide.Type = 1; }),
    Case("UnknownKeysAndLinesWithoutEquals",
         Header + "type=1\r\nM=4\r\nLegend=0\r\nm 4\r\n\r\n=4\r\nColorLegend=255\r\n", SettingsFileStatus::Done, {},
         nullptr),
    Case("TeWithMZeroLoads", Header + "m=0\r\nn=2\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Guide.m = 0, s.Guide.n = 2; }),
    Case("LastDuplicateWins", Header + "m=2\r\nm=3\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Guide.m = 3; }),
    Case("LoneCarriageReturnIsNoLineEnd", Header + "m=2\rn=3\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Guide.m = 2; }),

    // The switch: only exactly "YES" is on.
    Case("IntersectionLowerCaseYes", Header + "Intersection=yes\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.Intersection = 0; }),
    Case("IntersectionEmpty", Header + "Intersection=\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.Intersection = 0; }),
    Case("IntersectionYesWithBlank", Header + "Intersection=YES \r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.Intersection = 0; }),
    Case(
        "IntersectionYes", Header + "Intersection=YES\r\n", SettingsFileStatus::Done, {},
        [](SimulationState& s) { s.Display.Intersection = 1; }, [](SimulationState& s) { s.Display.Intersection = 0; }),

    // Value conversion as atoi, atol and atof.
    Case("UnreadableNumberIsZero", Header + "Threshold=abc\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.Threshold = 0; }),
    Case("ValueForms",
         Header + "m= +7\r\nn=\t12x\r\nArrowSize=-3\r\nColorE=-1\r\nColorH=4294967295\r\nColorMetal=4294967296\r\n" +
             "kz=  4e2\r\na=.02\r\nz0=-1.5E-3\r\nb=2.5e\r\nIntersectionX=0,25\r\nDependency=99999999999\r\n",
         SettingsFileStatus::Done, {},
         [](SimulationState& s) {
           // Leading blanks, a tab and a plus sign are skipped, and reading stops at the first
           // character that does not fit, so "12x" gives 12.
           s.Guide.m = 7, s.Guide.n = 12, s.Display.ArrowSize = -3;
           // Colours keep the low 32 bits: -1 and 4294967295 both become 0xFFFFFFFF, and
           // 4294967296, which is 2 to the 32nd, becomes 0.
           s.Display.ColorE = 0xFFFFFFFF, s.Display.ColorH = 0xFFFFFFFF, s.Display.ColorMetal = 0;
           // An exponent mark without digits is dropped, so "2.5e" is 2.5. A comma ends the
           // number, so "0,25" is 0, which is acceptable for a cut position but would be refused
           // for a width.
           s.Guide.kz = 400.0, s.Guide.a = 0.02, s.Guide.z0 = -0.0015, s.Guide.b = 2.5, s.Cuts.IntersectionX = 0.0;
           // Whole numbers stop at the int32 limit instead of wrapping as the colours do:
           // 99999999999 becomes 2147483647.
           s.Display.Dependency = std::numeric_limits<int32_t>::max();
         }),
    Case("ValuesOutsideTheDialogChoicesThatDrawLoad",
         Header + "Type=5\r\nWaveType=7\r\nDisplayType=3\r\nArrowExy=9\r\nForegroundXY=-1\r\nArrowSize=100\r\n" +
             "IntersectionY=2.5\r\nIntersectionZ=-3.\r\n",
         SettingsFileStatus::Done, {},
         [](SimulationState& s) {
           // These load unchanged and without a message, so the reader must not clamp or refuse
           // them. ArrowSize=100 is the upper bound itself; 101 is the first value that is held
           // and reported.
           s.Guide.Type = 5, s.Guide.WaveType = 7, s.Display.DisplayType = 3, s.Display.ArrowExy = 9;
           s.Display.ForegroundXY = -1, s.Display.ArrowSize = 100;
           s.Cuts.IntersectionY = 2.5, s.Cuts.IntersectionZ = -3.0;
         }),

    // Arrowheads beyond the range load at the nearer bound, with the value as the file wrote it;
    // the rest of the file is applied.
    Case("ArrowSizeTooLargeIsHeld", Header + "ArrowSize=1000000\r\nm=3\r\n", SettingsFileStatus::Done,
         {"ArrowSize=1000000: außerhalb des erlaubten Bereichs, auf den Grenzwert gesetzt!"},
         [](SimulationState& s) { s.Display.ArrowSize = 100, s.Guide.m = 3; }),
    Case("ArrowSizeBelowTheInt32RangeIsHeld", Header + "ArrowSize=-99999999999 \r\n", SettingsFileStatus::Done,
         {"ArrowSize=-99999999999 : außerhalb des erlaubten Bereichs, auf den Grenzwert gesetzt!"},
         [](SimulationState& s) { s.Display.ArrowSize = -100; }),
    Case("ArrowSizeAtTheLowerBound", Header + "ArrowSize=-100\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.ArrowSize = -100; }),
    Case("ArrowSizeJustOutside", Header + "ArrowSize=101\r\n", SettingsFileStatus::Done,
         {"ArrowSize=101: außerhalb des erlaubten Bereichs, auf den Grenzwert gesetzt!"},
         [](SimulationState& s) { s.Display.ArrowSize = 100; }),
    // A refused file changes nothing, not even the arrows, and says only why it was refused.
    Case("RefusedFileHoldsNoArrowSize", Header + "ArrowSize=5000\r\nPrecision=0\r\n", SettingsFileStatus::Refused,
         {"Precision=0: ungültiger Wert!"}, nullptr),

    // The wave number is always the entered parameter after a load.
    Case("FreeWavelengthSelectedDerivesFromKz", Header + "WaveParamSelect=1\r\nkz=400\r\n", SettingsFileStatus::Done,
         {}, [](SimulationState& s) { s.Guide.WaveParamSelect = 1, s.Guide.kz = 400.0; }),

    // Pieces of at most 99 characters.
    Case("LineOf99CharactersIsReadWhole", Header + "Threshold=" + Repeat('0', 87) + "42\r\n", SettingsFileStatus::Done,
         {}, [](SimulationState& s) { s.Display.Threshold = 42; }),
    Case("LineOf100CharactersIsSplit", Header + "Threshold=" + Repeat('0', 88) + "42\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.Threshold = 4; }),
    Case("RestOfALongLineIsALineOfItsOwn", Header + Repeat('x', 99) + "m=4\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Guide.m = 4; }),

    // Settings that are not stored stay as they were.
    Case("LegendAndLegendColourUntouched", WriteSettingsText(MakeDefaultState()), SettingsFileStatus::Done, {}, nullptr,
         [](SimulationState& s) { s.Display.Legend = 0, s.Display.ColorLegend = 0x00123456; }),

    // The filling's keys follow the 40; a file without them is of an air-filled copper guide.
    Case("FillingKeys", Header + "m=2\r\nEpsilonR=2.08\r\nConductivity=41000000.\r\nLossTangent=4.e-004\r\n",
         SettingsFileStatus::Done, {},
         [](SimulationState& s) {
           // The numbers use the forms with a bare decimal point, "41000000." and "4.e-004", which
           // must read the same as 4.1e7 and 4e-4.
           s.Guide.m = 2, s.Guide.EpsilonR = 2.08, s.Guide.Conductivity = 4.1e7, s.Guide.LossTangent = 4e-4;
         }),
    Case(
        "FileWithoutFillingIsAirFilledCopper", Header + "m=2\r\nEpsilonR=3\r\n", SettingsFileStatus::Done, {},
        [](SimulationState& s) {
          // The file gives only EpsilonR, yet the other two filling values change as well:
          // conductivity goes from 1e6 to 5.8e7 and the loss tangent from 0.01 to 0. Missing
          // filling keys are reset, whereas a missing key such as n keeps the value of the state.
          s.Guide.m = 2, s.Guide.EpsilonR = 3.0, s.Guide.Conductivity = 5.8e7, s.Guide.LossTangent = 0.0;
        },
        [](SimulationState& s) { s.Guide.EpsilonR = 2.0, s.Guide.Conductivity = 1e6, s.Guide.LossTangent = 0.01; }),
    Case("WrongFileKeepsTheFilling", "Kalvor simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n",
         SettingsFileStatus::WrongFile, {"Error: wrong file!"}, nullptr,
         [](SimulationState& s) { s.Guide.EpsilonR = 2.0, s.Guide.Conductivity = 1e6, s.Guide.LossTangent = 0.01; }),

    // Hand-edited values the dialogs refuse: the whole file is refused, naming the first one.
    Refused("PrecisionZero", "Precision=0\r\n", "Precision=0: ungültiger Wert!"),
    Refused("PrecisionTooLarge", "Precision=2000000000\r\n", "Precision=2000000000: ungültiger Wert!"),
    Refused("PrecisionUnreadable", "Precision=abc\r\n", "Precision=abc: ungültiger Wert!"),
    Refused("ThresholdTooLarge", "Threshold=101\r\n", "Threshold=101: ungültiger Wert!"),
    Refused("WaitingPeriodTooLong", "WaitingPeriod=1e9\r\n", "WaitingPeriod=1e9: ungültiger Wert!"),
    Refused("WaitingPeriodNegative", "WaitingPeriod=-0.5\r\n", "WaitingPeriod=-0.5: ungültiger Wert!"),
    Refused("LineCountInTheMillions", "LineNumberHyz=1000000\r\n", "LineNumberHyz=1000000: ungültiger Wert!"),
    Refused("LineCountNegative", "LineNumberExy=-1\r\n", "LineNumberExy=-1: ungültiger Wert!"),
    Refused("ModeIndexMNegative", "m=-1\r\n", "m=-1: ungültiger Wert!"),
    Refused("TmWithMZero", "WaveType=1\r\nm=0\r\n", "m=0: ungültiger Wert!"),
    Refused("TeWithMAndNZero", "m=0\r\nn=0\r\n", "m und n dürfen nicht beide 0 sein!"),
    Refused("ModeIndexNNegative", "n=-1\r\n", "n=-1: ungültiger Wert!"),
    Refused("TmWithNZero", "WaveType=1\r\nn=0\r\n", "n=0: ungültiger Wert für E-Welle!"),
    Refused("TmOverTheStatesNZero", "WaveType=1\r\n", "n=0: ungültiger Wert für E-Welle!",
            [](SimulationState& s) { s.Guide.n = 0; }),
    Refused("WidthZero", "a=0.\r\n", "a=0.: ungültiger Wert!"),
    Refused("HeightNegative", "b=-1.e-002\r\n", "b=-1.e-002: ungültiger Wert!"),
    Refused("LengthInfinite", "c=1e999\r\n", "c=1e999: ungültiger Wert!"),
    Refused("StartInfinite", "z0=-1e400\r\n", "z0=-1e400: ungültiger Wert!"),
    Refused("KzZero", "kz=0.\r\n", "kz: ungültiger Wert!"),
    Refused("KzNegative", "kz=-1\r\n", "kz: ungültiger Wert!"),
    Refused("KzInfinite", "kz=1e400\r\n", "kz: ungültiger Wert!"),
    Refused("EpsilonBelowVacuum", "EpsilonR=0.5\r\n", "EpsilonR=0.5: ungültiger Wert!"),
    Refused("EpsilonUnreadable", "EpsilonR=PTFE\r\n", "EpsilonR=PTFE: ungültiger Wert!"),
    Refused("ConductivityZero", "Conductivity=0\r\n", "Conductivity=0: ungültiger Wert!"),
    Refused("LossTangentNegative", "LossTangent=-1e-3\r\n", "LossTangent=-1e-3: ungültiger Wert!"),
    Refused("FillingAfterDimensions", "LossTangent=5\r\na=0\r\n", "a=0: ungültiger Wert!"),
    Refused("FillingBeforeKz", "kz=0\r\nEpsilonR=0\r\n", "EpsilonR=0: ungültiger Wert!"),
    Refused("CutInfinite", "IntersectionZ=1e999\r\n", "IntersectionZ=1e999: ungültiger Wert!"),
    Refused("LastDuplicateIsChecked", "Precision=3\r\nPrecision=0\r\n", "Precision=0: ungültiger Wert!"),
    Refused("FirstProblemInFileOrder", "kz=0\r\nThreshold=200\r\n", "Threshold=200: ungültiger Wert!"),
    // A value echoed in a message is never markup or control: cut at 40 characters, every
    // byte outside printable ASCII (NUL included) and the backslash as \xNN.
    Refused("EchoedValueEscaped", std::string("Precision=<b>0</b>\x1b[2J\0\\\xc3\xa4\r\n", 28),
            "Precision=<b>0</b>\\x1B[2J\\x00\\x5C\\xC3\\xA4: ungültiger Wert!"),
    Refused("EchoedValueCut", "Threshold=" + Repeat('9', 60) + "\r\n",
            "Threshold=" + Repeat('9', 40) + "...: ungültiger Wert!"),
    Refused("EchoedValueOfFortyKept", "Threshold=-" + Repeat('9', 39) + "\r\n",
            "Threshold=-" + Repeat('9', 39) + ": ungültiger Wert!"),
    // Settings added after the 40: plain whole numbers in their ranges; a file without them
    // sets them to their start-up values.
    Case("WallSettingsRead",
         Header + "WallCurrentsYZ=1\r\nWallCurrentsXZ=1\r\nWallView=1\r\nColorCurrent=16777215\r\n"
                  "LineNumberWall=100\r\nArrowWall=2\r\n",
         SettingsFileStatus::Done, {},
         [](SimulationState& s) {
           DisplaySettings& d = s.Display;
           // 16777215 is 0x00FFFFFF, the largest 24-bit colour, and one more is refused. This key
           // is stricter than the older colours, where -1 and 4294967296 still load.
           d.WallCurrentsYZ = 1, d.WallCurrentsXZ = 1, d.WallView = 1, d.ColorCurrent = 0x00FFFFFF;
           d.LineNumberWall = 100, d.ArrowWall = 2;
         }),
    Case(
        "FileWithoutWallSettingsTurnsThemOff", Header + "m=2\r\n", SettingsFileStatus::Done, {},
        [](SimulationState& s) {
          s.Guide.m = 2;
          // A default-constructed object supplies the start-up values, so the case keeps working
          // when a default changes. The starting edit must still set values that differ from them,
          // or the reset would go unnoticed.
          const DisplaySettings start;
          s.Display.WallView = start.WallView, s.Display.ColorCurrent = start.ColorCurrent;
          s.Display.ArrowWall = start.ArrowWall;
        },
        [](SimulationState& s) { s.Display.WallView = 1, s.Display.ColorCurrent = 0, s.Display.ArrowWall = 1; }),
    Refused("WallViewNotANumber", "WallView=NaN\r\n", "WallView=NaN: ungültiger Wert!"),
    Refused("WallViewTwo", "WallView=2\r\n", "WallView=2: ungültiger Wert!"),
    Refused("WallCurrentsYesNotANumber", "WallCurrentsYZ=YES\r\n", "WallCurrentsYZ=YES: ungültiger Wert!"),
    Refused("WallCurrentsNegative", "WallCurrentsXZ=-1\r\n", "WallCurrentsXZ=-1: ungültiger Wert!"),
    Refused("CurrentColourHuge", "ColorCurrent=4294967296\r\n", "ColorCurrent=4294967296: ungültiger Wert!"),
    Refused("CurrentColourBeyond24Bits", "ColorCurrent=16777216\r\n", "ColorCurrent=16777216: ungültiger Wert!"),
    Refused("CurrentColourNegative", "ColorCurrent=-1\r\n", "ColorCurrent=-1: ungültiger Wert!"),
    Refused("WallLineCountHuge", "LineNumberWall=99999999999\r\n", "LineNumberWall=99999999999: ungültiger Wert!"),
    Refused("WallLineCountWithBlank", "LineNumberWall= 5\r\n", "LineNumberWall= 5: ungültiger Wert!"),
    Refused("WallArrowsThree", "ArrowWall=3\r\n", "ArrowWall=3: ungültiger Wert!"),
    Refused("WallArrowsEmpty", "ArrowWall=\r\n", "ArrowWall=: ungültiger Wert!"),
    Case("BadValueOverwrittenByALaterLine", Header + "Precision=0\r\nPrecision=3\r\n", SettingsFileStatus::Done, {},
         [](SimulationState& s) { s.Display.Precision = 3; }),
};

// GoogleTest aborts at start-up if two rows share a name or a name holds a character it does not
// accept, so a new row needs a fresh one.
INSTANTIATE_TEST_SUITE_P(Files, Reader, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

// Serves its text, then fails like a device that stops answering.
class FailingBuffer : public std::streambuf {
 public:
  // No read area is set here, so the very first read already calls underflow.
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {}

 protected:
  // The first call offers the whole text at once; the next one, after the last character is
  // consumed, throws. The extraction functions of std::istream catch such an exception and set
  // badbit, which differs from an ordinary end of file. The text must not be empty, since its
  // first character is returned.
  int_type underflow() override {
    if (served_) throw std::ios_base::failure("device gone");
    served_ = true;
    // The read area points into text_, so the string must stay unchanged while the buffer is in
    // use.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    // The conversion goes through unsigned char, so a 0xFF byte is not mistaken for end of file.
    // The character is returned without being consumed, as underflow requires.
    return traits_type::to_int_type(text_[0]);
  }

 private:
  std::string text_;
  bool served_ = false;
};

// The failure comes once after complete, valid settings and once inside the first header line. The
// first text must not be applied although it could be parsed, and the second must count as a read
// error and not as a wrong file.
TEST(ReaderReadError, ChangesNothingAndDoesNotRepaint) {
  for (const std::string& served : {Header + "m=2\r\nkz=400.\r\n", std::string("Kalvor Sim")}) {
    SCOPED_TRACE(served);
    SimulationState state = MakeDefaultState();
    state.Guide.FreeWavelength = 0.5;
    const SimulationState before = state;
    // The stream only points to the buffer and does not own it, so the buffer is declared first
    // and is destroyed last.
    FailingBuffer buffer(served);
    std::istream in(&buffer);
    const SettingsFileResult result = ReadSettingsStream(in, state, "/home/user/kalvor.kcf");
    EXPECT_EQ(result.Status, SettingsFileStatus::ReadError);
    // The name passed to the reader appears in the message unchanged, directly after the colon.
    EXPECT_EQ(result.Messages, std::vector<std::string>{"Error reading file:/home/user/kalvor.kcf"});
    EXPECT_FALSE(result.Repaint);
    EXPECT_EQ(test::DifferingFields(state, before), test::NoField);
  }
}

}  // namespace
}  // namespace kalvor
