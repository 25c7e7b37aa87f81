// A link's query turned into setup lines: the setup file's own settings
// pass, everything else is dropped.
#include "platform/query_settings.h"

#include <gtest/gtest.h>

TEST(QuerySettings, OnlyKnownKeysWithAcceptedValuesPass) {
  struct Case {
    const char* query;
    const char* lines;
  };
  const Case cases[] = {
      {"?openingonoff=off&gamemode=2", "openingonoff=off;\r\ngamemode=2;\r\n"},
      {"gamemode=3", "gamemode=3;\r\n"},
      {"overallmusic=on&definedspeed=120", "overallmusic=on;\r\ndefinedspeed=120;\r\n"},
      {"", ""},
      {"?", ""},
      // Unknown keys, the preferences' own keys, malformed pairs.
      {"level=3&music=off&colour=red", ""},
      {"gamemode&=2&==&&", ""},
      {"GameMode=2", ""},
      // Values the file would not accept, or that would stall the game.
      {"gamemode=4&gamemode=01&gamemode=-1&gamemode=", ""},
      {"openingonoff=OFF&openingonoff=of", ""},
      {"definedspeed=0&definedspeed=32768&definedspeed=abc&definedspeed=$10", ""},
      {"definedspeed=32767", "definedspeed=32767;\r\n"},
      {"practice=review&practice=all", "practice=review;\r\n"},
      // Nothing may slip another line or entry into the file.
      {"gamemode=2%3B%0D%0Alevel=3", ""},
      {"gamemode=2;&openingonoff=off%0A", ""},
      {"gamemode=2=2", ""},
      // Escapes decode; broken ones drop the pair.
      {"game%6Dode=%32", "gamemode=2;\r\n"},
      {"gamemode=%3&gamemode=%", ""},
      {"openingonoff=off&&gamemode=1&", "openingonoff=off;\r\ngamemode=1;\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetupLinesFromQuery(c.query), c.lines) << c.query;
}
