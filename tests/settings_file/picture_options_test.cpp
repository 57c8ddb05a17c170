// The picture options after the 40 settings (underlays, exact lines): written only when they
// differ from the start-up state, read back, and refused out of range like any other value.
#include <gtest/gtest.h>

#include <sstream>

#include "settings_file/settings_file.h"
#include "settings_file/state_link.h"
#include "settings_file/state_fields.h"

namespace kalvor {
namespace {

// The lines after the 44 of the start-up file.
std::string Tail(const std::string& text) {
  size_t at = 0;
  for (int line = 0; line < 44; ++line) at = text.find("\r\n", at) + 2;
  return text.substr(at);
}

TEST(PictureOptions, WrittenOnlyWhenSetAndReadBack) {
  const struct {
    int32_t xy, yz, xz, exact;
    const char* tail;
  } cases[] = {
      {0, 0, 0, 0, ""},
      {1, 0, 0, 0, "UnderlayXY=1\r\n"},
      {0, 5, 0, 0, "UnderlayYZ=5\r\n"},
      {0, 0, 0, 1, "ExactLines=YES\r\n"},
      {2, 3, 4, 7, "UnderlayXY=2\r\nUnderlayYZ=3\r\nUnderlayXZ=4\r\nExactLines=YES\r\n"},
  };
  for (const auto& c : cases) {
    SimulationState state = MakeDefaultState();
    state.Display.UnderlayXY = c.xy;
    state.Display.UnderlayYZ = c.yz;
    state.Display.UnderlayXZ = c.xz;
    state.Display.ExactLines = c.exact;
    const std::string text = WriteSettingsText(state);
    EXPECT_EQ(Tail(text), c.tail);

    SimulationState read = MakeDefaultState();
    std::istringstream in(text);
    const SettingsFileResult result = ReadSettingsStream(in, read, "options.kcf");
    EXPECT_EQ(result.Status, SettingsFileStatus::Done) << c.tail;
    EXPECT_EQ(read.Display.UnderlayXY, c.xy);
    EXPECT_EQ(read.Display.UnderlayYZ, c.yz);
    EXPECT_EQ(read.Display.UnderlayXZ, c.xz);
    EXPECT_EQ(read.Display.ExactLines, c.exact != 0 ? 1 : 0);
  }
}

// A file without the keys was saved with the options off (or before they existed): loaded over
// a session with an underlay on, it gives back the picture it was saved with.
TEST(PictureOptions, RefusedOutOfRangeAndAbsentInOldFiles) {
  SimulationState base = MakeDefaultState();
  base.Display.UnderlayYZ = 2;
  base.Display.ExactLines = 1;
  const std::string old = WriteSettingsText(MakeDefaultState());
  {
    SimulationState read = base;
    std::istringstream in(old);
    EXPECT_EQ(ReadSettingsStream(in, read, "old.kcf").Status, SettingsFileStatus::Done);
    EXPECT_EQ(WriteSettingsText(read), old);
    EXPECT_EQ(read.Display.UnderlayYZ, 0);
    EXPECT_EQ(read.Display.ExactLines, 0);
  }
  for (const char* line : {"UnderlayXY=6", "UnderlayXZ=-1", "UnderlayYZ=abc3"}) {
    SimulationState read = base;
    std::istringstream in(old + line + "\r\n");
    const SettingsFileResult result = ReadSettingsStream(in, read, "bad.kcf");
    if (std::string(line) == "UnderlayYZ=abc3") {
      // Like every integer key, an unreadable number reads as 0: no underlay.
      EXPECT_EQ(result.Status, SettingsFileStatus::Done);
      EXPECT_EQ(read.Display.UnderlayYZ, 0);
      continue;
    }
    EXPECT_EQ(result.Status, SettingsFileStatus::Refused) << line;
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_EQ(result.Messages[0], std::string(line) + ": ungültiger Wert!");
    EXPECT_EQ(test::DifferingFields(read, base), test::NoField) << line;
  }
}

// A state link carries the options as the file does, and reads them back.
TEST(PictureOptions, TravelInStateLinks) {
  SimulationState state = MakeDefaultState();
  state.Display.UnderlayXZ = 4;
  state.Display.ExactLines = 1;
  const std::string link = WriteStateLink(state);
  EXPECT_NE(link.find("UnderlayXZ=4"), std::string::npos) << link;
  EXPECT_NE(link.find("ExactLines=YES"), std::string::npos) << link;
  SimulationState read = MakeDefaultState();
  const StateLinkResult result = ReadStateLink(link, read);
  EXPECT_TRUE(result.Messages.empty()) << (result.Messages.empty() ? "" : result.Messages.front());
  EXPECT_EQ(read.Display.UnderlayXZ, 4);
  EXPECT_EQ(read.Display.ExactLines, 1);
  EXPECT_EQ(WriteStateLink(MakeDefaultState()).find("Underlay"), std::string::npos);
}

}  // namespace
}  // namespace kalvor
