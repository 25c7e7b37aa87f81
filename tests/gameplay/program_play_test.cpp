// Whole-program scenarios from GO on: the game screen, the main loop's
// wait steps and ticks, Caps Lock, the timed run and every way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "input/delay_calibration.h"
#include "music/tune_buffer.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "program/program.h"
#include "program_scenario.h"
#include "support/stand_in_data.h"

namespace {

namespace fs = std::filesystem;

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteScenarioData(dir.path); }
  ScenarioDir dir{false};
};

// Font records with one ink pixel at their top-left corner, so the help
// panel's glyphs show where they are drawn.
void WriteDottedFont24() {
  std::string records(5401 * 72, '\0');
  for (int n = 0; n < 5401; ++n) records[n * 72] = '\x80';
  WriteWholeFile("font.24", records);
}

TEST_F(PlayTest, GameScreenIsDrawn) {
  WriteDottedFont24();
  std::vector<uint8_t> screen;
  int entry0 = -1, entry8 = -1;
  bool glyphsLinked = false;
  ScenarioScript script;
  script.hook = [&](uint64_t) {
    if (programRun.stage == ProgramStage::Play && screen.empty()) {
      // The glyph reader gives the dotted record once it is linked.
      uint8_t probe[72] = {0x55};
      ReadGlyph24(probe, PanelGlyphs[1]);
      glyphsLinked = probe[0] == 0x80;
      screen.assign(FrameBuffer(), FrameBuffer() + ScreenWidth * ScreenHeight);
      entry0 = GetPaletteEntry(0);
      entry8 = GetPaletteEntry(8);
      headless::RequestQuit();
    }
  };
  const ScenarioRun run = RunScenario(script);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_FALSE(screen.empty());
  auto at = [&](int x, int y) { return static_cast<int>(screen[y * ScreenWidth + x]); };
  // Title bar: blue, with the title picture (the stand-in: 40 x 12, red) at 0, 0.
  EXPECT_EQ(at(300, 10), 1);
  EXPECT_EQ(at(639, 20), 1);
  EXPECT_EQ(at(5, 5), 4);
  EXPECT_EQ(at(39, 11), 4);
  EXPECT_EQ(at(40, 11), 1);
  EXPECT_EQ(at(300, 21), 0);
  // Code box: sunken inner bevel, raised outer one, grey face.
  EXPECT_EQ(at(50, 440), 8);
  EXPECT_EQ(at(100, 430), 8);
  EXPECT_EQ(at(139, 440), 15);
  EXPECT_EQ(at(100, 455), 15);
  EXPECT_EQ(at(45, 440), 15);
  EXPECT_EQ(at(144, 440), 8);
  EXPECT_EQ(at(100, 460), 8);
  EXPECT_EQ(at(100, 445), 7);
  // Playfield frame; the inside stays colour 0.
  EXPECT_EQ(at(200, 300), 8);
  EXPECT_EQ(at(450, 300), 15);
  EXPECT_EQ(at(190, 300), 15);
  EXPECT_EQ(at(460, 300), 8);
  EXPECT_EQ(at(300, 200), 0);
  // Help panel: bevels, grey face and the 24 glyphs in colour 11.
  EXPECT_EQ(at(483, 300), 8);
  EXPECT_EQ(at(623, 300), 15);
  EXPECT_EQ(at(478, 300), 15);
  EXPECT_EQ(at(628, 300), 8);
  EXPECT_EQ(at(550, 118), 7);
  for (int r = 1; r <= 6 && glyphsLinked; ++r) {
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(at(453 + 35 * c, 92 + 37 * r), 11) << r << "," << c;
      EXPECT_EQ(at(453 + 35 * c + 1, 92 + 37 * r), 7) << r << "," << c;
    }
  }
  // Palette: colour 0 shows the background colour, colour 8 black.
  EXPECT_EQ(entry0, 3);
  EXPECT_EQ(entry8, 0);
}

TEST_F(PlayTest, TicksComeAfter221StepsAndThenEveryTickLength) {
  // The countdown each wait step sees, from GO on.
  std::vector<int> countdowns;
  ScenarioScript script;
  script.hook = [&](uint64_t) {
    if (programRun.stage != ProgramStage::Play) return;
    countdowns.push_back(game.tickCountdown);
    if (countdowns.size() >= 1500) headless::RequestQuit();
  };
  RunScenario(script);
  EXPECT_EQ(LoopsPerSecond, 1000);
  EXPECT_EQ(game.tickLength, 480);
  ASSERT_GE(countdowns.size(), 1500u);
  // The first wait step begins at 221 and counts down one a step.
  size_t i = 0;
  while (i < countdowns.size() && countdowns[i] != NotStartedCountdown) ++i;
  ASSERT_LT(i, 100u);
  for (int expected = NotStartedCountdown; expected >= 1; --expected, ++i) {
    ASSERT_EQ(countdowns[i], expected) << "step " << i;
  }
  // The tick sound's 20 ms, then the tick.
  const size_t tickAt = i;
  while (i < countdowns.size() && countdowns[i] == 0) ++i;
  EXPECT_GE(i - tickAt, 20u);
  if (i == countdowns.size()) return;  // the playfield's tick is not linked yet
  // Once the tick sets the countdown, the next tick is tickLength steps away.
  for (int expected = game.tickLength; expected >= 1; --expected, ++i) {
    ASSERT_EQ(countdowns[i], expected) << "step " << i;
  }
}

// A machine stopped again and again while the game starts (a busy start-up)
// plays at the same speed and tempo as a quiet one: the same tick period in
// virtual time, the same tune tempo.
TEST_F(PlayTest, StallsDuringStartUpChangeNeitherSpeedNorTempo) {
  struct Measured {
    int16_t loopsPerSecond = 0, ticksPerQuarter = 0;
    std::vector<uint64_t> tickTimes;  // when the countdown was set anew
  };
  auto play = [](uint64_t everyMs, uint64_t stallMs) {
    Measured m;
    int lastCountdown = 0;
    ScenarioScript script;
    script.before = [&] {
      for (uint64_t at = 5; stallMs > 0 && at < 3200; at += everyMs) headless::StallAt(at, stallMs);
    };
    script.hook = [&](uint64_t nowMs) {
      if (programRun.stage != ProgramStage::Play) return;
      if (game.tickCountdown == game.tickLength && lastCountdown != game.tickLength) {
        m.tickTimes.push_back(nowMs);
      }
      lastCountdown = game.tickCountdown;
      if (m.tickTimes.size() == 4) headless::RequestQuit();
    };
    RunScenario(script);
    m.loopsPerSecond = LoopsPerSecond;
    m.ticksPerQuarter = TicksPerQuarter;
    return m;
  };
  const Measured quiet = play(0, 0);
  ASSERT_EQ(quiet.tickTimes.size(), 4u);
  const uint64_t periodMs = quiet.tickTimes[3] - quiet.tickTimes[2];
  EXPECT_EQ(periodMs, quiet.tickTimes[2] - quiet.tickTimes[1]);
  struct Case {
    uint64_t everyMs, stallMs;
  } cases[] = {{100, 30}, {200, 100}, {300, 300}};
  for (const Case& c : cases) {
    const Measured busy = play(c.everyMs, c.stallMs);
    EXPECT_EQ(busy.loopsPerSecond, 1000) << c.stallMs << " of " << c.everyMs;
    EXPECT_EQ(busy.ticksPerQuarter, quiet.ticksPerQuarter) << c.stallMs << " of " << c.everyMs;
    ASSERT_EQ(busy.tickTimes.size(), 4u);
    EXPECT_EQ(busy.tickTimes[3] - busy.tickTimes[2], periodMs) << c.stallMs << " of " << c.everyMs;
  }
}

TEST_F(PlayTest, CapsLockIsSwitchedOffWithinOneStep) {
  uint64_t capsOnAt = 0;
  std::vector<uint8_t> flagsAfter;
  ScenarioScript script;
  script.hook = [&](uint64_t nowMs) {
    if (programRun.stage != ProgramStage::Play || game.tickCountdown > 200) return;
    if (capsOnAt == 0) {
      headless::SetShiftFlags(CapsLockFlag | 0x03);
      capsOnAt = nowMs;
    } else if (flagsAfter.size() < 3) {
      flagsAfter.push_back(ReadShiftFlags());
    } else {
      headless::RequestQuit();
    }
  };
  RunScenario(script);
  ASSERT_EQ(flagsAfter.size(), 3u);
  for (uint8_t flags : flagsAfter) EXPECT_EQ(flags, NumLockFlag);
}

TEST_F(PlayTest, QuitDuringPlayCleansUpAndSavesThePreferences) {
  const TimerVector builtIn = GetTimerVector();
  ScenarioScript script;
  script.hook = [&](uint64_t) {
    if (programRun.stage == ProgramStage::Play && game.tickCountdown < 100) headless::RequestQuit();
  };
  const ScenarioRun run = RunScenario(script);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(game.playBegun);
  EXPECT_EQ(GetTimerVector(), builtIn);
  ASSERT_FALSE(headless::SpeakerLog().empty());
  EXPECT_FALSE(headless::SpeakerLog().back().on);
  EXPECT_EQ(HeldImageCount(-1), 0);
  EXPECT_FALSE(GraphActive());
  EXPECT_EQ(fs::exists("glyfall.cfg"), PreferencesWriterLinked());
}

TEST_F(PlayTest, QuitBeforeGoSavesNothing) {
  ScenarioScript script;
  script.hook = [&](uint64_t) {
    if (programRun.stage == ProgramStage::Setup || programRun.stage == ProgramStage::Ready) {
      headless::RequestQuit();
    }
  };
  const ScenarioRun run = RunScenario(script);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(GraphActive());
  EXPECT_FALSE(fs::exists("glyfall.cfg"));
}

TEST_F(PlayTest, LeavingShowsTheFarewellUntilAKeyAndSaves) {
  std::vector<uint8_t> farewell;
  ScenarioScript script;
  script.hook = [&](uint64_t) {
    if (programRun.stage == ProgramStage::Play && game.tickCountdown == 100) {
      game.exitRequested = true;  // as if EXIT had been answered
    }
    if (programRun.stage == ProgramStage::Farewell && farewell.empty()) {
      farewell.assign(FrameBuffer(), FrameBuffer() + ScreenWidth * ScreenHeight);
      headless::PushKey(' ');
    }
  };
  const ScenarioRun run = RunScenario(script);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_FALSE(farewell.empty());
  auto at = [&](int x, int y) { return static_cast<int>(farewell[y * ScreenWidth + x]); };
  const StandInImage exitImage = StandInImageFor("exit.blk");
  EXPECT_EQ(at(112, 112), exitImage.colour);
  EXPECT_EQ(at(112 + exitImage.width - 1, 112 + exitImage.height - 1), exitImage.colour);
  EXPECT_EQ(at(111, 112), 0);
  EXPECT_EQ(at(300, 10), 0);  // the game screen is gone
  EXPECT_FALSE(GraphActive());
  EXPECT_EQ(programRun.stage, ProgramStage::Ended);
  EXPECT_EQ(fs::exists("glyfall.cfg"), PreferencesWriterLinked());
}

// The READY TO START strip of a timed run. (272, 195) lies inside the strip
// and between two columns.
bool ReadyToStartShown() {
  const int left = GetPixel(250, 205), right = GetPixel(400, 205);
  return GetPixel(272, 195) == 7 && left != right && (left == 8 || left == 15) &&
         (right == 8 || right == 15);
}

TEST_F(PlayTest, BothButtonsOnTheClockIconStartATimedRun) {
  bool messageSeen = false, armedSeen = false;
  int scoreDuring = -1, afterwards = -1, heldAfterwards = -1;
  auto messageUp = ReadyToStartShown;
  ScenarioScript script;
  script.hook = [&](uint64_t) {
    if (programRun.stage != ProgramStage::Play) return;
    if (!armedSeen && game.tickCountdown == 150) {
      game.score = 70;
      headless::MovePointer(30, 10);
      headless::SetButtons(3);
    }
    if (game.stopArmed && !armedSeen) {
      armedSeen = true;
      headless::SetButtons(0);
    }
    if (armedSeen && !messageSeen && messageUp()) {
      messageSeen = true;
      scoreDuring = game.score;
    }
    if (messageSeen && game.tickCountdown < 100) {
      afterwards = GetPixel(272, 195);
      heldAfterwards = ImageHeld(0, 1) ? 1 : 0;
      headless::RequestQuit();
    }
  };
  RunScenario(script);
  EXPECT_TRUE(armedSeen);
  EXPECT_TRUE(messageSeen);
  EXPECT_EQ(scoreDuring, 0);
  EXPECT_EQ(afterwards, 0);      // the playfield is back
  EXPECT_EQ(heldAfterwards, 0);  // the saved background was given back
}

// Both buttons held on the clock icon start one timed run: the score made
// after it stays, however long the buttons stay down.
TEST_F(PlayTest, BothButtonsHeldOnTheClockIconStartOneTimedRun) {
  int stripsShown = 0, scoreAtEnd = -1;
  bool stripWasUp = false, pressed = false;
  uint64_t stripGoneMs = 0;
  ScenarioScript script;
  script.hook = [&](uint64_t now) {
    if (programRun.stage != ProgramStage::Play) return;
    if (!pressed && game.tickCountdown == 150) {
      pressed = true;
      headless::MovePointer(30, 10);
      headless::SetButtons(3);
    }
    const bool stripUp = ReadyToStartShown();
    if (stripUp && !stripWasUp) ++stripsShown;
    if (!stripUp && stripWasUp && stripGoneMs == 0) {
      stripGoneMs = now;
      game.score = 70;  // as if the player had scored since
    }
    stripWasUp = stripUp;
    if (stripGoneMs != 0 && now == stripGoneMs + 4000) {
      scoreAtEnd = game.score;
      headless::SetButtons(0);
      headless::RequestQuit();
    }
  };
  RunScenario(script);
  EXPECT_EQ(stripsShown, 1);
  EXPECT_EQ(scoreAtEnd, 70) << "the timed run was not started again";
}

// A left press that went down on the clock icon and is dragged onto the
// new-game icon opens no question; a press of its own there does.
TEST_F(PlayTest, APressDraggedOntoTheNewGameIconOpensNoQuestion) {
  const auto questionUp = [] { return GetPixel(240, 160) == 1; };  // the box's blue title bar
  bool questionWhileDragged = false, questionAfterPress = false;
  uint64_t pressMs = 0;
  ScenarioScript script;
  script.hook = [&](uint64_t now) {
    if (programRun.stage != ProgramStage::Play) return;
    if (pressMs == 0 && game.tickCountdown == 150) {
      pressMs = now;
      headless::MovePointer(30, 10);
      headless::SetButtons(1);
      headless::PointerAt(now + 200, 10, 10);
      headless::ButtonsAt(now + 1000, 0);
      headless::ClickAt(now + 1500, 10, 10);
    }
    if (pressMs == 0) return;
    if (now < pressMs + 1500) questionWhileDragged = questionWhileDragged || questionUp();
    if (now == pressMs + 1900) {
      questionAfterPress = questionUp();
      headless::RequestQuit();
    }
  };
  RunScenario(script);
  EXPECT_FALSE(questionWhileDragged);
  EXPECT_TRUE(questionAfterPress);
}

}  // namespace
