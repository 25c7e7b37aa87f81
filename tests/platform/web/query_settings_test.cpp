// A link's query turned into setup lines, and what the game then takes
// from them: the setup file's own settings with values it accepts, nothing
// else.
#include "platform/web/query_settings.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "record/practice_drill.h"
#include "settings/settings_reader.h"

namespace {

TEST(QuerySettings, EveryPairBecomesOneLineAndNothingSlipsInAnother) {
  struct Case {
    const char* query;
    const char* lines;
  };
  const Case cases[] = {
      {"?openingonoff=off&gamemode=2", "openingonoff=off;\r\ngamemode=2;\r\n"},
      {"level=3&colour=red", "level=3;\r\ncolour=red;\r\n"},  // the reader decides
      {"", ""},
      {"?", ""},
      {"gamemode&=2&==&&", ""},
      // Nothing may slip another line or entry into the file.
      {"gamemode=2%3B%0D%0Alevel=3", ""},
      {"gamemode=2;&openingonoff=off%0A", ""},
      {"gamemode=2=2", ""},
      {"gamemode=2%1A", ""},  // the file's end mark
      {"definedspeed=1234567890123456789012345678901234567890", ""},
      // Escapes decode; broken ones drop the pair.
      {"game%6Dode=%32", "gamemode=2;\r\n"},
      {"gamemode=%3&gamemode=%", ""},
      {"openingonoff=off&&gamemode=1&", "openingonoff=off;\r\ngamemode=1;\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetupLinesFromQuery(c.query), c.lines) << c.query;
}

// What a game started from the link takes: the setup file's reader keeps
// its own keys with the values it accepts.
struct Taken {
  bool overallMusic, openingOn;
  int16_t gameMode;
  bool definedSpeedOn;
  int16_t definedSpeed;
  bool drill;
  int16_t level;
  bool musicOn;
  bool operator==(const Taken&) const = default;
};

Taken FromLink(const char* query) {
  const std::string lines = SetupLinesFromQuery(query);
  GameState state;
  ApplySetupText(lines, state);
  return {state.overallMusic, state.openingOn,     state.gameMode, state.definedSpeedOn,
          state.definedSpeed, DrillAskedIn(lines), state.level,    state.musicOn};
}

TEST(QuerySettings, OnlyTheSetupFilesKeysWithValuesItAcceptsChangeTheGame) {
  const Taken none = FromLink("");
  const auto with = [&none](auto change) {
    Taken t = none;
    change(t);
    return t;
  };
  struct Case {
    const char* query;
    Taken taken;
  };
  const Case cases[] = {
      {"?openingonoff=off&gamemode=2", with([](Taken& t) {
         t.openingOn = false;
         t.gameMode = 3;
       })},
      {"gamemode=3", with([](Taken& t) { t.gameMode = 4; })},
      {"overallmusic=off&definedspeed=120", with([](Taken& t) {
         t.overallMusic = false;
         t.definedSpeedOn = true;
         t.definedSpeed = 120;
       })},
      {"definedspeed=32767", with([](Taken& t) {
         t.definedSpeedOn = true;
         t.definedSpeed = 32767;
       })},
      {"practice=review&practice=all", none},  // the last line counts, as in the file
      {"practice=all&practice=review", with([](Taken& t) { t.drill = true; })},
      // Unknown keys, the preferences' own keys, keys in another case.
      {"level=3&music=off&colour=red", none},
      {"GameMode=2", none},
      // Values the file does not accept, or that would stall the game.
      {"gamemode=4&gamemode=01&gamemode=-1&gamemode=", none},
      {"openingonoff=OFF&openingonoff=of", none},
      {"definedspeed=0&definedspeed=32768&definedspeed=abc&definedspeed=-5", none},
  };
  for (const Case& c : cases) EXPECT_EQ(FromLink(c.query), c.taken) << c.query;
}

}  // namespace
