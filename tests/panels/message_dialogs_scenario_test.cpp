// The title bar's new-game and exit icons in a running game: OK, CANCEL,
// the close box and Esc; and the exit over the READY dialog, which leaves
// the preferences file as it was; and an exit once chosen, which no pause
// takes back.
#include <string>

#include "gameplay/play_scenario_support.h"
#include "platform/headless/headless.h"
#include "program/program_run.h"

namespace {

constexpr int CloseBoxX = 404, CloseBoxY = 164;  // of a box at (230, 150)
constexpr int OverReadyOkX = 300, OverReadyCancelX = 390, OverReadyY = 257;

bool DialogUp() { return GetPixel(240, 160) == 1; }  // a message box's blue title bar

enum class Cancel { Button, CloseBox, Esc };

// Answers the open question with a cancel of the given kind.
void CancelWith(Cancel how, uint64_t now) {
  switch (how) {
    case Cancel::Button:
      PressAt(now + 1, CancelX, AnswerY);
      break;
    case Cancel::CloseBox:
      PressAt(now + 1, CloseBoxX, CloseBoxY);
      break;
    case Cancel::Esc:
      headless::KeyAt(now + 1, EscKey);
      break;
  }
}

TEST_F(PlayScenario, TheNewGameQuestionCancelledThreeWaysThenAnsweredOk) {
  Prepare();
  StartPlay();
  script.Then([](uint64_t) {
    game.score = 500;
    game.cleared = 50;
    return true;
  });
  for (Cancel how : {Cancel::Button, Cancel::CloseBox, Cancel::Esc}) {
    script.Then(After(100, [](uint64_t now) { PressAt(now, NewGameIconX, IconY); }));
    script.Then(After(400, [how](uint64_t now) {
      EXPECT_TRUE(DialogUp()) << static_cast<int>(how);
      CancelWith(how, now);
    }));
    script.Then(After(400, [how](uint64_t) {
      EXPECT_FALSE(DialogUp()) << static_cast<int>(how);
      EXPECT_EQ(game.score, 500);
      EXPECT_EQ(game.cleared, 50);
    }));
  }
  script.Then(After(100, [](uint64_t now) { PressAt(now, NewGameIconX, IconY); }));
  script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
  script.Then([](uint64_t) { return game.score == 0 && game.cleared == 0; });
  script.Then([](uint64_t) {
    for (int c = 1; c <= ColumnCount; ++c) {
      EXPECT_EQ(game.columns[c].blockCount, 1);
      EXPECT_EQ(game.columns[c].landingY, BottomY);
    }
    return true;
  });
  script.Then([](uint64_t) { return AllRevealed(); });
  script.Then([](uint64_t) {
    EXPECT_FALSE(DialogUp());
    return true;
  });
  Quit();
  Run();
}

TEST_F(PlayScenario, TheNewGameIconIsRefusedInAFixedMode) {
  Prepare("gamemode=1;\r\n");
  StartPlay();
  size_t speakerFrom = 0;
  script.Then(After(100, [&](uint64_t now) {
    speakerFrom = headless::SpeakerLog().size();
    PressAt(now, NewGameIconX, IconY);
  }));
  script.Then(After(400, [&](uint64_t) {
    EXPECT_FALSE(DialogUp());
    const std::vector<int> hz = SoundsSince(speakerFrom);
    ASSERT_FALSE(hz.empty());
    EXPECT_EQ(hz.front(), 2250) << "only the press sound";
  }));
  Quit();
  Run();
}

TEST_F(PlayScenario, TheExitQuestionCancelledKeepsPlayingAndOkLeaves) {
  Prepare();
  StartPlay();
  for (Cancel how : {Cancel::Button, Cancel::CloseBox, Cancel::Esc}) {
    script.Then(After(100, [](uint64_t now) { PressAt(now, ExitIconX, IconY); }));
    script.Then(After(400, [how](uint64_t now) {
      EXPECT_TRUE(DialogUp()) << static_cast<int>(how);
      CancelWith(how, now);
    }));
    script.Then(After(400, [how](uint64_t) {
      EXPECT_FALSE(DialogUp()) << static_cast<int>(how);
      EXPECT_FALSE(game.exitRequested);
    }));
  }
  script.Then(After(100, [](uint64_t now) { PressAt(now, ExitIconX, IconY); }));
  script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
  script.Then([](uint64_t) { return game.exitRequested; });
  script.Then(After(2000, [](uint64_t now) { headless::KeyAt(now, ' '); }));  // the farewell
  Run();
  if (IsSkipped()) return;
  EXPECT_NE(ReadWholeFile("glyfall.cfg").find("level=1;"), std::string::npos);
}

// After OK the game plays out its wait phase before it leaves; the exit icon
// pressed again meanwhile asks nothing: the box closes by itself at once.
TEST_F(PlayScenario, TheExitQuestionAfterAnExitWasChosenClosesAtOnce) {
  Prepare("definedspeed=5000;\r\n");  // wait phases of about 5 s
  StartPlay();
  script.Then([](uint64_t now) {
    if (game.tickCountdown < 4000) return false;
    PressAt(now, ExitIconX, IconY);
    return true;
  });
  script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
  script.Then(After(400, [](uint64_t now) {
    EXPECT_TRUE(game.exitRequested);
    EXPECT_FALSE(DialogUp());
    PressAt(now, ExitIconX, IconY);
  }));
  script.Then(After(400, [](uint64_t) {
    EXPECT_FALSE(DialogUp()) << "no question is left open";
    EXPECT_TRUE(game.exitRequested);
  }));
  script.Then([](uint64_t) { return programRun.stage == ProgramStage::Farewell; });
  script.Then(After(100, [](uint64_t now) { headless::KeyAt(now, ' '); }));
  Run();
}

// PAUSE or COLOUR pressed while the game plays out its wait phase after OK
// does not take the exit back: the game still leaves after that phase.
class PauseAfterExit : public PlayScenario, public ::testing::WithParamInterface<int> {};

TEST_P(PauseAfterExit, DoesNotCancelTheExit) {
  Prepare("definedspeed=5000;\r\n");  // wait phases of about 5 s
  StartPlay();
  uint64_t leaveByMs = 0;
  script.Then([](uint64_t now) {
    if (game.tickCountdown < 4000) return false;
    PressAt(now, ExitIconX, IconY);
    return true;
  });
  script.Then(After(400, [](uint64_t now) { PressAt(now, OkX, AnswerY); }));
  script.Then(After(400, [&](uint64_t now) {
    EXPECT_TRUE(game.exitRequested);
    PressAt(now, GetParam(), PlayButtonY);
    leaveByMs = now + game.tickCountdown + 1000;  // the phase's rest and a tick
  }));
  script.Then(After(400, [](uint64_t) { EXPECT_TRUE(game.exitRequested); }));
  script.Then([&](uint64_t now) {
    if (programRun.stage == ProgramStage::Farewell) return true;
    if (now < leaveByMs) return false;
    ADD_FAILURE() << "the game went on after the exit was chosen";
    headless::RequestQuit();
    return true;
  });
  script.Then(After(100, [](uint64_t now) { headless::KeyAt(now, ' '); }));
  Run();
}

INSTANTIATE_TEST_SUITE_P(PauseAndColour, PauseAfterExit, ::testing::Values(PauseX, ColourX));

TEST_F(PlayScenario, LeavingOverTheReadyDialogLeavesThePreferencesUntouched) {
  Prepare("", "level=2;\r\n");
  const std::string before = ReadWholeFile("glyfall.cfg");
  // First the READY dialog's own close box, answered CANCEL: READY is back.
  script.Then(After(ReadyAtMs, [](uint64_t now) { PressAt(now, CloseBoxX, CloseBoxY); }));
  script.Then(After(400, [](uint64_t now) {
    EXPECT_EQ(GetPixel(435, 275), 7) << "the exit box over READY";
    PressAt(now, OverReadyCancelX, OverReadyY);
  }));
  script.Then(After(400, [](uint64_t now) {
    EXPECT_TRUE(DialogUp()) << "READY is restored";
    EXPECT_EQ(GetPixel(435, 275), 0) << "the rest of the exit box is gone";
    EXPECT_TRUE(game.beforeStart);
    PressAt(now, ExitIconX, IconY);  // now the title bar's exit icon
  }));
  script.Then(After(400, [](uint64_t now) { PressAt(now, OverReadyOkX, OverReadyY); }));
  script.Then([](uint64_t) { return game.exitRequested; });
  script.Then(After(2000, [](uint64_t now) { headless::KeyAt(now, ' '); }));
  Run();
  if (IsSkipped()) return;
  EXPECT_TRUE(game.beforeStart) << "no game was played";
  EXPECT_EQ(ReadWholeFile("glyfall.cfg"), before);
}

}  // namespace
