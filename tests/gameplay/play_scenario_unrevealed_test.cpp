// A block not yet revealed after GO (or a new game) is not on the screen and
// cannot be hit: typing its code leaves the column as it was, so its block
// still shows at its first place and never at the waiting place above the
// playfield.
#include <string>

#include "play_scenario_support.h"

namespace {

TEST_F(PlayScenario, AHiddenBlockOfAColumnNotYetRevealedCannotBeHit) {
  Prepare();
  script.Then([](uint64_t now) {
    if (now < ReadyAtMs) return false;
    PressAt(now + 1, GoX, GoY);
    return true;
  });
  int column = 0;
  std::string code;
  int32_t cleared = 0;
  script.Then([&](uint64_t) {
    if (!Playing() || game.tickCountdown < 100) return false;
    for (int c = 1; c <= ColumnCount; ++c) {
      if (!game.columns[c].unrevealed) continue;
      const std::string hidden(game.columns[c].blockCodes[1].View());
      // Only a code no revealed block carries tests the hidden one alone.
      bool shared = hidden.empty();
      for (int d = 1; d <= ColumnCount; ++d) {
        if (d != c &&
            std::string(game.columns[d].blockCodes[game.columns[d].blockCount].View()) == hidden) {
          shared = true;
        }
      }
      if (shared) continue;
      column = c;
      code = hidden;
      cleared = game.cleared;
      headless::TypeText(code + " ");
      return true;
    }
    return false;
  });
  uint64_t until = 0;
  script.Then([&](uint64_t now) {
    if (until == 0) until = now + 20;  // the keys are read by then
    if (now < until) return false;
    EXPECT_EQ(game.cleared, cleared);
    EXPECT_EQ(game.columns[column].waitTicks, 0);
    EXPECT_EQ(game.columns[column].blockY, FirstShownY);
    return true;
  });
  script.Then([&](uint64_t) {
    if (game.columns[column].unrevealed) return false;
    EXPECT_EQ(game.columns[column].blockY, FirstShownY) << "revealed at its first place";
    return true;
  });
  Quit();
  Run();
}

}  // namespace
