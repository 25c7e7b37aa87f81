// The caller sequences and the rotation of the three background tunes, on
// the headless timer with real tune files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "input/delay_calibration.h"
#include "music/player_state.h"
#include "music/tune_buffer.h"
#include "music/tune_player.h"
#include "music_test_support.h"
#include "platform/dos.h"
#include "support/scenario.h"

namespace {

// Each rotation tune is one short note of its own pitch: music1 C, music2 D,
// music3 E (262, 294, 330 Hz).
constexpr int TuneHz[4] = {0, 262, 294, 330};

class Sequences : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    LoopsPerSecond = 1000;
    WriteWholeFile("music1.mus", "120\r\nCL16\r\n");
    WriteWholeFile("music2.mus", "120\r\nDL16\r\n");
    WriteWholeFile("music3.mus", "120\r\nEL16\r\n");
    HookTimer();  // as the screen set-up does
    TuneIndex = 1;
  }
  void TearDown() override { UnhookTimer(); }

  // Which tune sounds at the next tick (by its pitch), 0 for none.
  static int TuneHeardNext() {
    RunTicks(1);
    for (int k = 1; k <= 3; ++k) {
      if (SpeakerHz() == TuneHz[k]) return k;
    }
    return 0;
  }

  // The main loop's wait steps for `ms`: NextTune whenever a tune ended.
  // `last` is the tune already sounding.
  static std::vector<int> MainLoopTunes(int ms, int last = 0) {
    std::vector<int> heard;
    for (int step = 0; step < ms; ++step) {
      Delay(1);
      if (tuneEnded == 1) NextTune();
      for (int k = 1; k <= 3; ++k) {
        if (SpeakerHz() == TuneHz[k] && k != last) heard.push_back(last = k);
      }
      if (SpeakerHz() == 0) last = 0;
    }
    return heard;
  }

  ScenarioDir dir{false};
};

TEST_F(Sequences, AfterARandomFirstTuneTheRotationIsMusic2Music3Music1) {
  for (int first = 1; first <= 3; ++first) {
    TuneIndex = 1;
    // Start of play, as the spine does it after GO.
    LoadTune(TuneFileNames[first]);
    StartTune();
    StopTune();
    UnhookTimer();
    HookTimer();
    tuneEnded = 0;
    LoadTune(TuneFileNames[first]);
    StartTune();
    // Each tune: 2 ticks of note, 1 tick to end; about 170 ms a tune.
    const std::vector<int> heard = MainLoopTunes(1000);
    ASSERT_GE(heard.size(), 5u) << first;
    EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 5),
              (std::vector<int>{first, 2, 3, 1, 2}))
        << "first tune " << first;
    PauseMusic();
  }
}

TEST_F(Sequences, ResumeMusicStartsTheNamedTuneThenAdvances) {
  TuneIndex = 2;  // a help page closes while tune 2 plays
  tuneEnded = 1;
  ResumeMusic();
  EXPECT_EQ(tuneEnded, 0);
  EXPECT_EQ(TuneIndex, 3);
  EXPECT_EQ(TuneHeardNext(), 2);
  // When it ends, the main loop's NextTune plays music1.
  const std::vector<int> heard = MainLoopTunes(400, 2);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], 1);
  EXPECT_EQ(heard[1], 2);
}

TEST_F(Sequences, NextTuneAdvancesThenStarts) {
  TuneIndex = 3;
  tuneEnded = 1;
  NextTune();
  EXPECT_EQ(tuneEnded, 0);
  EXPECT_EQ(TuneIndex, 1);
  EXPECT_EQ(TuneHeardNext(), 1);
}

TEST_F(Sequences, TheMusicSwitchVariantLeavesTheEndFlag) {
  for (int flag : {0, 1}) {
    TuneIndex = 1;
    tuneEnded = flag;
    NextTuneKeepingEndFlag();
    EXPECT_EQ(tuneEnded, flag);
    EXPECT_EQ(TuneIndex, 2);
    EXPECT_EQ(TuneHeardNext(), 2);
    PauseMusic();
  }
}

TEST_F(Sequences, PauseMusicSilencesAtOnceAndForGood) {
  ResumeMusic();
  EXPECT_EQ(TuneHeardNext(), 1);
  PauseMusic();
  EXPECT_EQ(SpeakerHz(), 0);
  EXPECT_TRUE(PlayerStopped());
  EXPECT_EQ(GetTimerVector(), &PlayerTick);  // hooked again, idle
  RunTicks(10);
  EXPECT_EQ(SpeakerHz(), 0);
  EXPECT_EQ(tuneEnded, 0);
  EXPECT_EQ(TuneIndex, 2);
}

TEST_F(Sequences, AMissingFileReplaysTheTuneBefore) {
  ResumeMusic();  // music1, TuneIndex now 2
  std::remove("music2.mus");
  NextTune();  // index 3
  EXPECT_EQ(TuneHeardNext(), 3);
  std::remove("music1.mus");
  NextTune();  // index 1, missing: music3 again
  EXPECT_EQ(TuneHeardNext(), 3);
}

TEST_F(Sequences, WithNothingLoadedATuneEndsAtOnce) {
  std::remove("music1.mus");
  std::remove("music2.mus");
  std::remove("music3.mus");
  ResumeMusic();
  RunTicks(1);
  EXPECT_EQ(tuneEnded, 1);
}

TEST_F(Sequences, AStrayTuneIndexStartsTheRotationAgain) {
  TuneIndex = 7;
  ResumeMusic();
  EXPECT_EQ(TuneHeardNext(), 1);
  EXPECT_EQ(TuneIndex, 2);
}

}  // namespace
