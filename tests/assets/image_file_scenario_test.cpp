// A picture file that runs past the bottom of the screen, as a player's own
// farewell picture might: the game draws what fits and cuts the rest.
#include <string>
#include <vector>

#include "gameplay/play_scenario_support.h"
#include "program/program_run.h"
#include "support/stand_in_data.h"

namespace {

TEST_F(PlayScenario, AFarewellPicturePastTheBottomIsCutThere) {
  Prepare();
  // 200 x 400 at (112, 112) would reach y = 511.
  constexpr int Width = 200, Height = 400, Colour = 12;
  const std::vector<uint8_t> tall = SolidImageFile(Width, Height, Colour);
  WriteWholeFile("exit.blk", std::string(tall.begin(), tall.end()));
  StartPlay();
  script.Then([](uint64_t now) {
    PressAt(now + 1, ExitIconX, IconY);
    return true;
  });
  uint64_t answerAt = 0;
  script.Then([&](uint64_t now) {
    if (answerAt == 0) answerAt = now + 400;
    if (now < answerAt) return false;
    PressAt(now + 1, OkX, AnswerY);
    return true;
  });
  script.Then([&](uint64_t) {
    if (programRun.stage != ProgramStage::Farewell) return false;
    const int right = 112 + Width - 1;
    EXPECT_EQ(GetPixel(112, 112), Colour) << "top left";
    EXPECT_EQ(GetPixel(right, 300), Colour) << "right edge";
    EXPECT_EQ(GetPixel(112, 479), Colour) << "bottom row of the screen";
    EXPECT_EQ(GetPixel(right, 479), Colour);
    EXPECT_EQ(GetPixel(111, 300), 0) << "left of it";
    EXPECT_EQ(GetPixel(right + 1, 300), 0) << "right of it";
    EXPECT_EQ(GetPixel(112, 111), 0) << "above it";
    headless::PushKey(' ');
    return true;
  });
  Run();
}

}  // namespace
