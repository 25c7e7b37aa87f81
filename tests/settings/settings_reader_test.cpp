// The settings files' grammar, line by line and file by file.
#include "settings/settings_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "core/game_state.h"
#include "core/screen_layout.h"

namespace {

// The fields the two files can set.
struct Fields {
  // These values are both the state a file case starts from and the result expected of a rejected
  // line, so changing one moves both sides of the comparison.
  int level = 1;
  bool musicOn = true;
  bool soundOn = true;
  int textColour = 7;  // not the default 15, so that a 15 read shows
  int backgroundColour = 3;
  bool overallMusic = true;
  bool openingOn = true;
  bool definedSpeedOn = false;
  int definedSpeed = 0;
  int gameMode = 1;
  // Comparing all the members means a case also fails when a line changes a field it should have
  // left alone.
  bool operator==(const Fields&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fields& f) {
  return out << "level " << f.level << " music " << f.musicOn << " sound " << f.soundOn << " text "
             << f.textColour << " bk " << f.backgroundColour << " overall " << f.overallMusic
             << " opening " << f.openingOn << " defined " << f.definedSpeedOn << "/"
             << f.definedSpeed << " mode " << f.gameMode;
}

// Fields holds plain ints, so the numbers are narrowed to the 16-bit members of GameState.
// Whatever Fields does not cover keeps its GameState default.
GameState StateFrom(const Fields& f) {
  GameState s;
  s.level = static_cast<int16_t>(f.level);
  s.musicOn = f.musicOn;
  s.soundOn = f.soundOn;
  s.textColour = static_cast<int16_t>(f.textColour);
  s.backgroundColour = static_cast<int16_t>(f.backgroundColour);
  s.overallMusic = f.overallMusic;
  s.openingOn = f.openingOn;
  s.definedSpeedOn = f.definedSpeedOn;
  s.definedSpeed = static_cast<int16_t>(f.definedSpeed);
  s.gameMode = static_cast<int16_t>(f.gameMode);
  return s;
}

// The values are matched to Fields by position, not by name, so this list must follow the order in
// which Fields declares its members. Two swapped bools would still compile.
Fields FieldsOf(const GameState& s) {
  return {s.level,        s.musicOn,   s.soundOn,        s.textColour,   s.backgroundColour,
          s.overallMusic, s.openingOn, s.definedSpeedOn, s.definedSpeed, s.gameMode};
}

enum class File { Preferences, Setup };

struct FileCase {
  const char* name;
  File file;
  std::string bytes;
  Fields expected;
};

// GoogleTest finds this overload through the argument's type and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// Starts from the defaults and lets the caller alter just the fields a case is about. The
// parameter is a plain function pointer, so a lambda passed here must not capture anything.
Fields With(void (*change)(Fields&)) {
  Fields f;
  change(f);
  return f;
}

// Must stay above FileCases: objects in one source file are initialised in order of definition,
// and the table copies this one.
const Fields Unchanged{};

// Gives the same bytes on each run. As 197 is odd, 256 steps pass through all 256 byte values
// once, so 4096 bytes hold each value 16 times; the sequence starts 13, 210, 151.
std::string Junk() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 197 + 13) % 256);
  return bytes;
}

// Each row is a separate test on a fresh state, so the order of rows does not matter. A mode in
// the setup file is one less than the state's, which is why "gamemode=3" expects 4. In the "mode
// 0" row the second line is accepted and takes the mode from 4 back to 1, which equals the
// default.
const FileCase FileCases[] = {
    // glyfall.cfg, one line each, ended by CR LF as the game writes them.
    {"level", File::Preferences, "level=2;\r\n", With([](Fields& f) { f.level = 2; })},
    {"leading blanks", File::Preferences, "   level=2;\r\n", With([](Fields& f) { f.level = 2; })},
    {"blank before value", File::Preferences, "level= 2;\r\n",
     With([](Fields& f) { f.level = 2; })},
    {"blank after key", File::Preferences, "level =2;\r\n", Unchanged},
    {"blank before semicolon", File::Preferences, "level=2 ;\r\n", Unchanged},
    {"upper-case key", File::Preferences, "LEVEL=2;\r\n", Unchanged},
    {"blank after semicolon", File::Preferences, "level=2; \r\n", Unchanged},
    {"level 4", File::Preferences, "level=4;\r\n", Unchanged},
    {"level 0", File::Preferences, "level=0;\r\n", Unchanged},
    {"level 257", File::Preferences, "level=257;\r\n", Unchanged},
    {"level x", File::Preferences, "level=x;\r\n", Unchanged},
    {"hex text colour", File::Preferences, "textcolor=$F;\r\n",
     With([](Fields& f) { f.textColour = 15; })},
    {"entry cut to 20", File::Preferences, "textcolor=00000000015;\r\n",
     With([](Fields& f) { f.textColour = 1; })},
    {"text colour 16", File::Preferences, "textcolor=16;\r\n", Unchanged},
    // Grey on the grey block face would hide every bitmap glyph.
    {"text colour 7", File::Preferences, "textcolor=7;\r\n", Unchanged},
    {"text colour 8", File::Preferences, "textcolor=8;\r\n",
     With([](Fields& f) { f.textColour = 8; })},
    {"background 47", File::Preferences, "bkcolor=47;\r\n",
     With([](Fields& f) { f.backgroundColour = 47; })},
    {"background 4", File::Preferences, "bkcolor=4;\r\n", Unchanged},
    {"music ON", File::Preferences, "music=ON;\r\n", Unchanged},
    {"music off", File::Preferences, "music=off;\r\n", With([](Fields& f) { f.musicOn = false; })},
    {"sound off", File::Preferences, "sound=off;\r\n", With([](Fields& f) { f.soundOn = false; })},
    {"setup key in preferences", File::Preferences, "gamemode=2;\r\n", Unchanged},
    {"two level lines", File::Preferences, "level=2;\r\nlevel=3;\r\n",
     With([](Fields& f) { f.level = 3; })},
    {"last equals splits", File::Preferences, "level==2;\r\n", Unchanged},
    {"no equals", File::Preferences, "level2;\r\n", Unchanged},
    {"tab is no blank", File::Preferences, "\tlevel=2;\r\n", Unchanged},
    // glyfall2.cfg.
    {"fixed mode", File::Setup, "gamemode=1;\r\n", With([](Fields& f) { f.gameMode = 2; })},
    {"mode 3", File::Setup, "gamemode=3;\r\n", With([](Fields& f) { f.gameMode = 4; })},
    {"mode 0", File::Setup, "gamemode=3;\r\ngamemode=0;\r\n", Unchanged},
    {"mode 01", File::Setup, "gamemode=01;\r\n", Unchanged},
    {"mode 4", File::Setup, "gamemode=4;\r\n", Unchanged},
    // Below one wait step a defined speed counts as not set.
    {"defined speed text", File::Setup, "definedspeed=abc;\r\n", Unchanged},
    {"defined speed 0", File::Setup, "definedspeed=0;\r\n", Unchanged},
    {"defined speed negative", File::Setup, "definedspeed=-40;\r\n", Unchanged},
    {"defined speed 1", File::Setup, "definedspeed=1;\r\n", With([](Fields& f) {
       // 1 is the lowest speed accepted, and an accepted speed sets the flag together with the
       // number.
       f.definedSpeedOn = true;
       f.definedSpeed = 1;
     })},
    {"defined speed 0 after a good one", File::Setup, "definedspeed=90;\r\ndefinedspeed=0;\r\n",
     With([](Fields& f) {
       // The rejected 0 does not switch the speed off again; the 90 from the line before stays in
       // force.
       f.definedSpeedOn = true;
       f.definedSpeed = 90;
     })},
    {"defined speed", File::Setup, "definedspeed= 150;\r\n", With([](Fields& f) {
       // Blanks between the equals sign and the number are skipped, as they are for level.
       f.definedSpeedOn = true;
       f.definedSpeed = 150;
     })},
    {"overall music off", File::Setup, "overallmusic=off;\r\n",
     With([](Fields& f) { f.overallMusic = false; })},
    {"opening off", File::Setup, "openingonoff=off;\r\n",
     With([](Fields& f) { f.openingOn = false; })},
    {"preference key in setup", File::Setup, "level=2;\r\n", Unchanged},
    // Line ends and file ends.
    {"LF ends a line", File::Preferences, "level=2;\nlevel=3;\n",
     With([](Fields& f) { f.level = 3; })},
    {"LF CR is two line ends", File::Preferences, "music=off;\n\rlevel=3;", With([](Fields& f) {
       // The LF ends the first line and the CR then ends an empty one. The last line counts
       // although the text stops without a line end.
       f.musicOn = false;
       f.level = 3;
     })},
    {"CR alone ends a line", File::Preferences, "level=2;\rsound=off;\r", With([](Fields& f) {
       f.level = 2;
       f.soundOn = false;
     })},
    {"CR CR LF keeps the empty line", File::Preferences, "level=2;\r\r\nsound=off;",
     With([](Fields& f) {
       // The first CR ends the level line, and the CR LF after it ends an empty line that changes
       // nothing.
       f.level = 2;
       f.soundOn = false;
     })},
    {"no line end at all", File::Preferences, "level=3;", With([](Fields& f) { f.level = 3; })},
    {"char 26 ends the file", File::Preferences, "level=2;\r\n\x1alevel=3;\r\n",
     With([](Fields& f) { f.level = 2; })},
    {"char 26 inside a line", File::Preferences, "level=2;\x1a junk\r\nlevel=3;\r\n",
     With([](Fields& f) { f.level = 2; })},
    {"char 26 before the semicolon", File::Preferences, "level=2\x1a;\r\n", Unchanged},
    {"300-character line ending in ';'", File::Preferences, std::string(292, 'x') + "level=2;\r\n",
     Unchanged},
    {"300-character line cut after 255", File::Preferences,
     std::string(247, ' ') + "level=2;" + std::string(45, 'x') + "\r\nsound=off;\r\n",
     With([](Fields& f) {
       // 247 blanks and the 8 characters of "level=2;" make exactly 255, so the cut falls just
       // after the semicolon and the line is accepted. The 45 x's are dropped up to the line end
       // and do not become a line of their own.
       f.level = 2;
       f.soundOn = false;
     })},
    {"empty file", File::Preferences, "", Unchanged},
    {"only line ends", File::Preferences, "\r\n\r\n\r\n", Unchanged},
    {"binary junk", File::Preferences, Junk(), Unchanged},
    {"binary junk in setup", File::Setup, Junk(), Unchanged},
    {"more than five lines", File::Preferences,
     "level=2;\r\nmusic=off;\r\nsound=off;\r\ntextcolor=4;\r\nbkcolor=10;\r\n"
     "level=3;\r\ntextcolor=12;\r\nbkcolor=46;\r\nmusic=on;\r\n",
     With([](Fields& f) {
       // The last accepted line for a key wins, however many lines there are. Sound is named only
       // once, so it stays off.
       f.level = 3;
       f.musicOn = true;
       f.soundOn = false;
       f.textColour = 12;
       f.backgroundColour = 46;
     })},
};

class SettingsFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(SettingsFileTest, AppliesAcceptedLines) {
  const FileCase& c = GetParam();
  // The start state comes from Fields, not from a bare GameState, so that the text colour begins
  // at 7 and a 15 read from the file can be told from no change.
  GameState state = StateFrom(Fields{});
  if (c.file == File::Preferences) {
    // The two files have separate sets of keys; a key of one is ignored in the other, so the case
    // has to say which reader gets its bytes.
    ApplyPreferencesText(c.bytes, state);
  } else {
    ApplySetupText(c.bytes, state);
  }
  EXPECT_EQ(FieldsOf(state), c.expected);
}

// GoogleTest allows only letters, digits and underscores in a test name, so other characters
// become underscores. Two row names that differ only in such characters would clash, and the suite
// needs them distinct.
std::string CaseName(const testing::TestParamInfo<FileCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) {
    // The cast matters because isalnum is undefined for a negative char.
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsFileTest, testing::ValuesIn(FileCases), CaseName);

TEST(SettingsLines, CutsLongLinesAndEndsThemAtEveryLineEnd) {
  // The a's are cut to 255 and end at CR LF, b ends at LF, c at CR and d at CR LF. The next CR LF
  // and the LF after it each end an empty line, and e has no line end: seven lines in all.
  const auto lines = SplitSettingsLines(std::string(300, 'a') + "\r\nb\nc\rd\r\n\r\n\ne");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], std::string(255, 'a'));
  EXPECT_EQ(lines[1], "b");
  EXPECT_EQ(lines[2], "c");
  EXPECT_EQ(lines[3], "d");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "e");
}

// The rest of the grammar is the same whichever line end a file uses.
TEST(SettingsLines, TheLineRulesHoldWithEveryLineEnd) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    // 245 blanks and the 10 characters of "sound=off;" fill the 255 that are kept, so the x's fall
    // away. The upper-case key and the blank after "music=off;" make their lines void, and char 26
    // stops the reading before "level=3;".
    const std::string bytes = "   level=2;" + end + "LEVEL=3;" + end + std::string(245, ' ') +
                              "sound=off;" + std::string(45, 'x') + end + "textcolor=00000000012;" +
                              end + "music=off; " + end + "bkcolor=10;" + end + "\x1alevel=3;" +
                              end;
    GameState state = StateFrom(Fields{});
    ApplyPreferencesText(bytes, state);
    EXPECT_EQ(FieldsOf(state), With([](Fields& f) {
                f.level = 2;
                f.soundOn = false;
                // The entry is cut to 20 characters. "textcolor=" takes 10 of them, which leaves
                // 0000000001 of the eleven digits, so the value is 1 and not 12.
                f.textColour = 1;
                f.backgroundColour = 10;
              }))
        << testing::PrintToString(end);
  }
}

TEST(SettingsEntries, KeepsEveryAcceptedLineInOrder) {
  std::string bytes;
  // The keys are made up on purpose: collecting checks only the shape of a line, and unknown keys
  // are dropped later, when the entries are applied. Leading blanks and the semicolon are gone
  // from the result.
  for (int i = 0; i < 40; ++i) bytes += "  key" + std::to_string(i) + "=v;\r\n";
  const auto entries = CollectSettingsEntries(bytes);
  ASSERT_EQ(entries.size(), 40u);
  EXPECT_EQ(entries[0], "key0=v");
  EXPECT_EQ(entries[39], "key39=v");
}

TEST(SettingsEntries, CutsToTwentyCharacters) {
  // The 20 characters are counted after the leading blanks are removed, so the entry runs from a
  // to t. An equals sign is not needed at this stage.
  const auto entries = CollectSettingsEntries("   abcdefghijklmnopqrstuvwxyz;");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "abcdefghijklmnopqrst");
}

struct ConversionCase {
  const char* text;
  // An empty value means the text is refused as a whole; no part of it is converted.
  std::optional<int16_t> value;
};

TEST(ConvertInteger, ReadsLikeTheRunTimeLibrary) {
  // Blanks may stand before a number but not after it, and a sign must touch its digits. Decimal
  // text has to fit 16 signed bits, so 32768 is refused, whereas hex may use all 16 bits and $FFFF
  // becomes -1. $10000 needs a 17th bit and is refused.
  const ConversionCase cases[] = {
      {"2", 2},
      {"  2", 2},
      {"2 ", std::nullopt},
      {"+5", 5},
      {"-5", -5},
      {"$F", 15},
      {"$f", 15},
      {"$7FFF", 32767},
      {"$FFFF", -1},
      {"-$F", -15},
      {"$", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"x", std::nullopt},
      {"1a", std::nullopt},
      {"- 5", std::nullopt},
      {"\t2", std::nullopt},
      {"32767", 32767},
      {"32768", std::nullopt},
      {"-32768", -32768},
      {"-32769", std::nullopt},
      {"$10000", std::nullopt},
      {"0000000001", 1},
      {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
      {"+", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(PreferencesText, DefaultsAreFiveLines) {
  GameState state;
  EXPECT_EQ(PreferencesText(state),
            "level=1;\r\nmusic=on;\r\nsound=on;\r\ntextcolor=15;\r\nbkcolor=3;\r\n");
}

TEST(PreferencesText, OverallMusicOffLeavesOutMusicAndSound) {
  GameState state;
  // With music off as a whole, the two keys are left out of the text instead of being written as
  // off.
  state.overallMusic = false;
  state.level = 3;
  state.textColour = 4;
  state.backgroundColour = 47;
  EXPECT_EQ(PreferencesText(state), "level=3;\r\ntextcolor=4;\r\nbkcolor=47;\r\n");
}

TEST(PreferencesText, ReadsBackToTheSameFields) {
  for (int level = 1; level <= 3; ++level) {
    // The two low bits stand for music and sound, so 0 to 3 gives all four on and off pairs at
    // each level.
    for (int bits = 0; bits < 4; ++bits) {
      Fields written;
      written.level = level;
      written.musicOn = bits & 1;
      written.soundOn = bits & 2;
      // The colour varies with both loops: 6 to 9 at level 1, 11 to 14 at level 2 and 1 to 4 at
      // level 3.
      written.textColour = 1 + (level * 5 + bits) % 15;
      // The remainder is 0 to BackgroundColourCount - 1, and adding 1 gives table indices from 1
      // up to the count; entry 0 is not used here.
      written.backgroundColour = BackgroundColours[1 + (level * 4 + bits) % BackgroundColourCount];
      // A fresh state for each round keeps values from the round before out of the comparison.
      GameState read = StateFrom(Fields{});
      ApplyPreferencesText(PreferencesText(StateFrom(written)), read);
      EXPECT_EQ(FieldsOf(read), written);
    }
  }
}

}  // namespace
