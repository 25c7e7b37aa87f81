// Leaving under fault: the window closed at any moment (start-up, READY,
// play, dialogs, help, the farewell) leaves the speaker silent, the timer
// given back and "glyfall.cfg" either as it was or complete; and a process
// killed outright while it writes the preferences never leaves a torn file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <regex>
#include <string>

#include "hardening_support.h"
#include "settings/settings_files.h"
#include "settings/settings_reader.h"

namespace {

const std::string OldPreferences =
    "level=2;\r\nmusic=off;\r\nsound=on;\r\ntextcolor=12;\r\nbkcolor=1;\r\n";

bool CompletePreferences(const std::string& text) {
  static const std::regex complete(
      "level=[0-9]+;\r\n(music=(on|off);\r\nsound=(on|off);\r\n)?textcolor=[0-9]+;\r\n"
      "bkcolor=[0-9]+;\r\n");
  return std::regex_match(text, complete);
}

TEST(LeavingUnderFault, TheWindowClosedAtRandomMomentsLeavesEverythingInOrder) {
  if (!HaveGeneratedData()) GTEST_SKIP() << "the data files have not been generated";
  constexpr int Runs = 60;
  std::mt19937 random(99);
  int rewritten = 0;
  for (int run = 1; run <= Runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    HardeningRun files(run % 4 == 0 ? "openingonoff=on;\r\n" : "openingonoff=off;\r\n",
                       OldPreferences);
    headless::Options options;
    options.randomSeed = static_cast<uint32_t>(run);
    headless::Reset(options);
    const TimerVector startVector = GetTimerVector();
    // Quit anywhere from the calibration to well into play; a quarter of the
    // runs leave through the exit icon first and quit at the farewell.
    const uint64_t quitAt = random() % 40000;
    const bool viaFarewell = run % 4 == 1;
    uint64_t nextInput = ReadyAtMs + 300;
    uint64_t exitAskedAt = 0;
    headless::SetStepHook([&](uint64_t now) {
      if (programRun.stage == ProgramStage::Ready && now % 1000 == 0) {
        headless::ClickAt(now + 1, GoX, GoY);
      }
      if (programRun.stage == ProgramStage::Play && now >= nextInput) {
        nextInput = now + 200 + random() % 400;
        const int pick = static_cast<int>(random() % 6);
        if (pick == 0) headless::ClickAt(now + 1, HelpItemX[1 + random() % 8], HelpItemY[1]);
        if (pick == 1) headless::ClickAt(now + 1, AboutIconX, IconY);
        if (pick == 2) headless::ClickAt(now + 1, PauseX, PlayButtonY);
        if (pick == 3) headless::KeyAt(now + 1, EscKey);
        if (pick == 4)
          headless::TextAt(now + 1,
                           std::string(CandidateCode(game.columns[1 + random() % 7])) + " ");
        if (pick == 5) headless::ClickAt(now + 1, 70, 240);  // MUSIC
      }
      if (viaFarewell && programRun.stage == ProgramStage::Play && now >= quitAt &&
          now >= exitAskedAt + 5000) {
        // Esc first closes whatever the random input opened.
        exitAskedAt = now;
        headless::KeyAt(now + 1, EscKey);
        headless::KeyAt(now + 400, EscKey);
        headless::ClickAt(now + 1000, ExitIconX, IconY);
        headless::ClickAt(now + 2000, OkX, AnswerY);
        nextInput = now + 5000;
      }
      if ((!viaFarewell && now >= quitAt) || programRun.stage == ProgramStage::Farewell) {
        headless::RequestQuit();
      }
    });
    EXPECT_EQ(RunGlyfall(), 0);
    headless::SetStepHook(nullptr);
    EXPECT_FALSE(headless::TimedOut());
    ExpectLeftCleanly(startVector);
    const std::string saved = ReadWholeFile("glyfall.cfg");
    if (game.playBegun) {
      EXPECT_EQ(saved, PreferencesText(game)) << "play had begun: the settings are saved";
      ++rewritten;
    } else {
      EXPECT_EQ(saved, OldPreferences) << "no play: the file stays as it was";
    }
  }
  std::printf("%d runs closed at random moments, %d of them after play began\n", Runs, rewritten);
  EXPECT_GT(rewritten, 0);
  EXPECT_LT(rewritten, Runs);
}

// A child writes the preferences over and over, each time with other
// values; it is killed with SIGKILL at a random moment. What is on disk must
// be the file from before or one whole file.
TEST(LeavingUnderFault, KillNineDuringTheWriteNeverTearsThePreferences) {
  ScenarioDir dir(false);
  constexpr int Kills = 150;
  std::mt19937 random(5);
  int torn = 0, neverWritten = 0;
  for (int k = 0; k < Kills; ++k) {
    WriteWholeFile("glyfall.cfg", OldPreferences);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        game.level = static_cast<int16_t>(1 + i % 3);
        game.textColour = static_cast<int16_t>(1 + i % 15);
        game.backgroundColour = static_cast<int16_t>(i % 64);
        game.overallMusic = i % 2 == 0;
        WritePreferences();
      }
    }
    usleep(static_cast<useconds_t>(random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string saved = ReadWholeFile("glyfall.cfg");
    if (saved == OldPreferences) {
      ++neverWritten;
    } else if (!CompletePreferences(saved)) {
      ++torn;
      ADD_FAILURE() << "torn after kill " << k << ": " << saved;
    }
    unlink("glyfall.cfg.new");
  }
  std::printf("%d kills during the write: %d torn, %d before the first rename\n", Kills, torn,
              neverWritten);
  RecordProperty("kills", Kills);
  RecordProperty("torn", torn);
  EXPECT_EQ(torn, 0);
}

}  // namespace
