// The settings files in a running game: every kind of line end, a defined
// speed too short to play at, and a glyph colour the blocks would hide.
#include <string>

#include "gameplay/play_scenario_support.h"
#include "platform/graph.h"
#include "program/program.h"
#include "rules/tick_length.h"

namespace {

// SLOW's tick, scaled by the run's measured loop rate into wait steps.
constexpr int SlowTickMs = 480;

struct LineEndCase {
  const char* name;
  // The line ends of the settings lines, in turn.
  const char* ends[4];
};

void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class SettingsLineEndScenario : public PlayScenario,
                                public testing::WithParamInterface<LineEndCase> {};

TEST_P(SettingsLineEndScenario, EveryLineOfBothFilesCounts) {
  const char* const* ends = GetParam().ends;
  Prepare();
  WriteWholeFile("glyfall2.cfg",
                 std::string("openingonoff=off;") + ends[0] + "definedspeed=300;" + ends[1]);
  WriteWholeFile("glyfall.cfg", std::string("level=2;") + ends[0] + "music=off;" + ends[1] +
                                    "textcolor=4;" + ends[2] + "bkcolor=10;" + ends[3]);
  StartPlay();
  script.Then([](uint64_t) {
    EXPECT_FALSE(game.openingOn);
    EXPECT_EQ(game.tickLength, 300);
    EXPECT_EQ(game.level, 2);
    EXPECT_FALSE(game.musicOn);
    EXPECT_EQ(game.textColour, 4);
    EXPECT_EQ(GetPaletteEntry(0), 10) << "the background shows bkcolor";
    return true;
  });
  Quit();
  Run();
  // The game writes its own file with CR LF, whatever it read.
  EXPECT_EQ(ReadWholeFile("glyfall.cfg"),
            "level=2;\r\nmusic=off;\r\nsound=on;\r\ntextcolor=4;\r\nbkcolor=10;\r\n");
}

const LineEndCase LineEndCases[] = {
    {"CrLf", {"\r\n", "\r\n", "\r\n", "\r\n"}},
    {"Lf", {"\n", "\n", "\n", "\n"}},
    {"Cr", {"\r", "\r", "\r", "\r"}},
    {"Mixed", {"\n", "\r", "\r\n", ""}},
};

INSTANTIATE_TEST_SUITE_P(LineEnds, SettingsLineEndScenario, testing::ValuesIn(LineEndCases),
                         [](const testing::TestParamInfo<LineEndCase>& info) {
                           return std::string(info.param.name);
                         });

// A defined speed below one wait step would leave the main loop no step to
// read keys and clicks in; the game plays at its usual speed instead.
class DefinedSpeedScenario : public PlayScenario,
                             public testing::WithParamInterface<const char*> {};

TEST_P(DefinedSpeedScenario, BelowOneStepCountsAsNotSet) {
  Prepare(std::string("definedspeed=") + GetParam() + ";\r\n");
  StartPlay();
  uint64_t typedAt = 0;
  script.Then([&](uint64_t now) {
    EXPECT_FALSE(game.definedSpeedOn);
    EXPECT_EQ(game.tickLength, TickLengthFor(SlowTickMs));
    headless::TypeText("ab");
    typedAt = now;
    return true;
  });
  script.Then([&](uint64_t now) {
    if (now < typedAt + 100) return false;
    EXPECT_EQ(game.code.length, 2) << "the keys are read during play";
    EXPECT_FALSE(game.gameOver);
    return true;
  });
  Quit();
  Run();
}

INSTANTIATE_TEST_SUITE_P(Values, DefinedSpeedScenario,
                         testing::Values("0", "-5", "abc", "$FFFF", "", "-32768"));

// Grey glyphs on the grey block face would leave every block blank at
// AMATEUR and EXPERT: a text colour of 7 is ignored like 16, and the blocks
// keep the random colours.
class FaceColourScenario : public PlayScenario, public testing::WithParamInterface<int> {};

// Pixels of a block's face in none of the face's own colours (grey, the
// edges' white and dark, the playfield's 0): the glyph's ink.
int GlyphInk(int c) {
  const Column& column = game.columns[c];
  int ink = 0;
  for (int y = column.blockY + 2; y <= column.blockY + 25; ++y) {
    for (int x = ColumnX[c] + 2; x <= ColumnX[c] + 25; ++x) {
      const int colour = GetPixel(x, y);
      ink += colour != 0 && colour != 7 && colour != 8 && colour != 15;
    }
  }
  return ink;
}

TEST_P(FaceColourScenario, TextColourSevenIsIgnored) {
  Prepare("", "textcolor=7;\r\nlevel=" + std::to_string(GetParam()) + ";\r\n");
  StartPlay();
  script.Then([](uint64_t) {
    if (game.tickCountdown < 100) return false;  // in the wait phase, the blocks drawn
    EXPECT_EQ(game.textColour, 15);
    int blocks = 0;
    for (int c = 1; c <= ColumnCount; ++c) {
      if (!Falling(c)) continue;
      ++blocks;
      EXPECT_GT(GlyphInk(c), 0) << "block " << c << " shows its glyph";
    }
    EXPECT_GT(blocks, 0);
    return true;
  });
  Quit();
  Run();
}

INSTANTIATE_TEST_SUITE_P(Levels, FaceColourScenario, testing::Values(2, 3));

}  // namespace
