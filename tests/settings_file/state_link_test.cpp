// State links: the written fragment, the round trip through the settings file's text, and how a
// hand-written link with bad pairs is read (the reader's messages, the rest applied).
#include <gtest/gtest.h>

#include <random>

#include "model/derivation.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_link.h"

namespace kalvor {
namespace {

// Changes something of each kind that a link can carry: integers, reals, a colour, a switch and
// one cut. DeriveFromKz comes last so that the derived values belong to the sizes, mode and kz set
// before it.
SimulationState Wr90Te21() {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  s.Guide.m = 2;
  s.Guide.a = 0.02286;
  s.Guide.b = 0.01016;
  s.Guide.kz = 129.76;
  s.Display.ColorE = 0x00123456;
  s.Display.Intersection = 0;
  s.Cuts.IntersectionZ = 0.004;
  DeriveFromKz(s);
  return s;
}

// The pairs follow the order of the settings file, not the order in which the state was changed:
// ColorE and Intersection come before m. The colour 0x123456 is written in decimal, 1193046, and n
// is missing because it still has its start-up value of 1.
TEST(StateLink, HoldsOnlyWhatDiffersFromStartUpInFileForm) {
  EXPECT_EQ(WriteStateLink(MakeDefaultState()), "");
  EXPECT_EQ(WriteStateLink(Wr90Te21()),
            "Type=1&ColorE=1193046&Intersection=NO&m=2&a=2.286e-002&b=1.016e-002&kz=129.76&IntersectionZ=4.e-003");
}

// Every state the dialogs can reach comes back from its link as the same settings file.
TEST(StateLink, RoundTripsToTheSameSettingsFile) {
  // The fixed seed repeats the same sequence of states in each run with the same standard library,
  // so a failure can be reproduced.
  std::mt19937 random(20270105);
  // Both bounds can be drawn, so pick(0, 1) gives 0 as well as 1 and the range limits 0, 50 and
  // 100 below do get tested.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (int i = 0; i < 300; ++i) {
    SimulationState s = MakeDefaultState();
    s.Guide.Type = pick(0, 1);
    s.Guide.WaveType = pick(0, 1);
    // Neither m nor n is drawn as 0, because WaveType is drawn independently and the reader
    // refuses n=0 with WaveType=1, as the TmNeedsN row shows.
    s.Guide.m = pick(1, 12);
    s.Guide.n = pick(1, 12);
    s.Guide.a = real(1e-3, 0.2);
    s.Guide.b = real(1e-3, 0.2);
    s.Guide.c = real(1e-3, 0.5);
    s.Guide.z0 = real(-0.1, 0.1);
    s.Guide.kz = real(1.0, 5000.0);
    s.Guide.WaveParamSelect = pick(0, 1);
    s.Display.DisplayType = pick(0, 2);
    s.Display.Threshold = pick(0, 100);
    s.Display.Precision = pick(1, 50);
    s.Display.WaitingPeriod = real(0.0, 100.0);
    s.Display.ColorBackground = static_cast<uint32_t>(pick(0, 0xFFFFFF));
    s.Display.LineNumberHyz = pick(0, 100);
    s.Display.ArrowExz = pick(0, 2);
    s.Display.ArrowSize = pick(1, 30);
    s.Display.ForegroundYZ = pick(0, 1);
    s.Display.WallView = pick(0, 1);
    s.Display.WallCurrentsXZ = pick(0, 1);
    s.Display.ColorCurrent = static_cast<uint32_t>(pick(0, 0xFFFFFF));
    s.Display.ArrowWall = pick(0, 2);
    // The cuts are drawn after a, b and c because those sizes are their upper limits.
    s.Cuts.IntersectionX = real(0.0, s.Guide.a);
    s.Cuts.IntersectionY = real(0.0, s.Guide.b);
    s.Cuts.IntersectionZ = real(0.0, s.Guide.c);
    // About half of the states get a filling. Whole steps keep the text short: 208 / 100.0 is
    // written as 2.08. The full 15 digits in each of these would eat into the length limit checked
    // at the end of the loop.
    if (pick(0, 1) == 1) {  // fillings and metals as typed: a few digits
      s.Guide.EpsilonR = pick(100, 1200) / 100.0;
      s.Guide.Conductivity = pick(10, 620) * 1e5;
      s.Guide.LossTangent = pick(0, 100) * 1e-4;
    }
    const std::string link = WriteStateLink(s);
    SimulationState back = MakeDefaultState();
    // The leading # stands for the way a fragment arrives from an address; WriteStateLink itself
    // gives none.
    const StateLinkResult read = ReadStateLink("#" + link, back);
    EXPECT_EQ(read.Messages, std::vector<std::string>{}) << link;
    // The texts are compared, not the states, because a real is written with 15 significant digits
    // and may come back with other last bits. The rounded value must then give the same text
    // again, and that is what is checked.
    EXPECT_EQ(WriteSettingsText(back), WriteSettingsText(s)) << link;
    // Every setting changed at once, the wall and filling ones too, still makes a short link.
    EXPECT_LE(link.size(), 600u) << link;
  }
}

// One row of the table. Messages lists what the reader must report, in link order; rows with an
// empty list are links that must be read without complaint.
struct BadLink {
  const char* Name;
  const char* Link;
  std::vector<std::string> Messages;
  const char* Applied;  // the link the read state gives back
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. Without it
// a failing row would be shown as the raw bytes of the struct.
void PrintTo(const BadLink& c, std::ostream* os) {
  *os << c.Name;
}

class BadLinks : public ::testing::TestWithParam<BadLink> {};

// Runs once for each row. The state passed in is already changed, so a row also shows whether the
// reader drops what was there before.
TEST_P(BadLinks, RefuseThePairAndApplyTheRest) {
  const BadLink& c = GetParam();
  SimulationState s = Wr90Te21();  // whatever came before, a link starts from start-up
  s.Display.Legend = 0;
  const StateLinkResult read = ReadStateLink(c.Link, s);
  EXPECT_EQ(read.Messages, c.Messages);
  // Writing the state back as a link checks all linkable settings at once: a leftover a=2.286e-002
  // from the earlier state, or a refused value that was applied after all, would appear as an
  // extra pair.
  EXPECT_EQ(WriteStateLink(s), c.Applied);
  EXPECT_EQ(s.Display.Legend, 0) << "the legend is not part of a state";
}

// Applied is in file order, so Duplicate gives m=4&n=3 although n stood before the second m. In
// Escapes, %32 is the digit 2 and %2E the point. A plus sign stays a plus, so 1.e+003 is 1000. In
// EscapedLineEnd the decoded line break stays inside the value of m: it starts no new pair for n,
// and the message shows it as \x0D\x0A.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLinks,
    ::testing::Values(
        BadLink{"Empty", "", {}, ""}, BadLink{"OnlyHash", "kalvor:#", {}, ""},
        BadLink{"WholeAddress", "https://example.org/kalvor/?lang=en#Type=1&m=2", {}, "Type=1&m=2"},
        BadLink{"SchemeWithoutHash", "kalvor:Type=1", {}, "Type=1"},
        BadLink{"OutOfRange", "#Type=1&Precision=0&m=3", {"Precision=0: ungültiger Wert!"}, "Type=1&m=3"},
        BadLink{"NaN", "#a=nan&n=2", {"a=nan: ungültiger Wert!"}, "n=2"},
        BadLink{"Huge", "#kz=1e999&m=2", {"kz: ungültiger Wert!"}, "m=2"},
        BadLink{"TwoBadKeepOrder",
                "#LineNumberExy=101&m=2&b=-1",
                {"LineNumberExy=101: ungültiger Wert!", "b=-1: ungültiger Wert!"},
                "m=2"},
        BadLink{"TmNeedsN", "#WaveType=1&n=0&m=2", {"n=0: ungültiger Wert für E-Welle!"}, "WaveType=1&m=2"},
        BadLink{"Duplicate", "#m=2&n=3&m=4", {"m=2: Schlüssel doppelt, der letzte gilt!"}, "m=4&n=3"},
        BadLink{"Unknown", "#Colour=5&m=2&novalue", {"Colour=5: unbekannter Schlüssel!", "novalue=: unbekannter Schlüssel!"}, "m=2"},
        BadLink{"CaseMatters", "#type=1", {"type=1: unbekannter Schlüssel!"}, ""},
        BadLink{"Filling", "#LossTangent=4e-4&EpsilonR=2.08", {}, "EpsilonR=2.08&LossTangent=4.e-004"},
        BadLink{"FillingOutOfRange", "#EpsilonR=0.5&m=2", {"EpsilonR=0.5: ungültiger Wert!"}, "m=2"},
        BadLink{"Escapes", "#m=%32&a=2%2E5e-002", {}, "m=2&a=2.5e-002"},
        BadLink{"ExponentPlusIsNoBlank", "#kz=1.e+003", {}, "kz=1000."},
        BadLink{"EscapedLineEnd", "#m=2%0D%0An=5", {"m=2\\x0D\\x0An=5: ungültiger Wert!"}, ""},
        BadLink{"MarkupShownAsText",
                "#Precision=<script>alert(1)</script>&<b>=1&m=2",
                {"Precision=<script>alert(1)</script>: ungültiger Wert!", "<b>=1: unbekannter Schlüssel!"},
                "m=2"}));

// The link exceeds the limit by its five leading characters, so it is too long whether or not the
// # counts. It starts with a valid m=2, yet the result is the start-up state: neither that pair
// nor the earlier settings remain.
TEST(StateLink, RefusesAnOverlongLinkWhole) {
  SimulationState s = Wr90Te21();
  const std::string link = "#m=2&" + std::string(MaxStateLinkLength, 'x');
  const StateLinkResult read = ReadStateLink(link, s);
  // Stops the test here on a wrong count, since the next line reads Messages[0].
  ASSERT_EQ(read.Messages.size(), 1u);
  EXPECT_NE(read.Messages[0].find("Link zu lang!"), std::string::npos);
  EXPECT_EQ(WriteStateLink(s), "");
}

}  // namespace
}  // namespace kalvor
