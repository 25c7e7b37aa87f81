// The timer-driven player on the headless timer: ticks, chaining, hooking.
#include "music/tune_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "music/player_state.h"
#include "music/tune_buffer.h"
#include "music_test_support.h"
#include "platform/dos.h"

namespace {

// Steps the player through virtual timer ticks and checks the speaker, the end flag and the timer
// vector after them. Most tests go through Play, which hooks the timer, stores notes and starts
// them, and then call RunTicks to let PlayerTick work. The counting handler stands in for whatever
// held the vector before, to show that the player chains to it. Player, speaker and vector are
// shared by the whole process, so the fixture resets them before a test and stops and unhooks
// after it.
int previousHandlerCalls = 0;
// Size of the speaker log at the handler's latest call; 0 on a tick that sounds a note proves the
// handler ran before the player.
size_t speakerEventsSeenByPreviousHandler = 0;
void CountingHandler() {
  ++previousHandlerCalls;
  speakerEventsSeenByPreviousHandler = headless::SpeakerLog().size();
}

class Player : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    previousHandlerCalls = 0;
    // Starting a tune does not clear this flag, so one left set by an earlier test would carry
    // over.
    tuneEnded = 0;
  }
  void TearDown() override {
    StopTune();
    UnhookTimer();
  }
  // Hooks the player and starts `notes` as the loaded tune.
  static void Play(const std::vector<TuneNote>& notes) {
    HookTimer();
    StoreTune(notes);
    StartTune();
    // Cleared last, so that the log holds just what the ticks themselves do to the speaker.
    headless::ClearSpeakerLog();
  }
};

TEST_F(Player, AThreeTickNoteSoundsOnTicksOneToThreeAndEndsOnTheFourth) {
  Play({{34, 3}});
  for (int tick = 1; tick <= 3; ++tick) {
    RunTicks(1);
    EXPECT_EQ(SpeakerHz(), 441) << "tick " << tick;
    EXPECT_EQ(tuneEnded, 0) << "tick " << tick;
  }
  RunTicks(1);
  EXPECT_EQ(SpeakerHz(), 0);
  EXPECT_EQ(tuneEnded, 1);
  EXPECT_TRUE(PlayerStopped());
  // Comparing the log size also catches a repeated NoSound, which SpeakerHz could not show.
  const size_t events = headless::SpeakerLog().size();
  RunTicks(3);  // idle: only chains
  EXPECT_EQ(headless::SpeakerLog().size(), events);
  EXPECT_EQ(tuneEnded, 1);
}

TEST_F(Player, NotesFollowOneAnotherWithinATick) {
  // The lengths add up to 2 + 1 + 1 = 4 ticks, so the first 0 heard is the rest and the second, on
  // tick 5, is the end.
  Play({{25, 2}, {0, 1}, {29, 1}});
  std::vector<int> heard;
  for (int tick = 0; tick < 5; ++tick) {
    RunTicks(1);
    heard.push_back(SpeakerHz());
  }
  EXPECT_EQ(heard, (std::vector<int>{262, 262, 0, 330, 0}));
  EXPECT_EQ(tuneEnded, 1);
}

TEST_F(Player, ATuneOfNoNotesEndsOnTheFirstTickWithoutASound) {
  Play({});
  RunTicks(1);
  EXPECT_EQ(tuneEnded, 1);
  // Switching the speaker off may be logged here; what must not appear is an event that turns it
  // on.
  for (const auto& event : headless::SpeakerLog()) EXPECT_FALSE(event.on);
}

TEST_F(Player, ARestSilencesASoundEffectAtTheNextTick) {
  Play({{0, 10}});
  RunTicks(2);
  Sound(1500);  // a press sound during the rest
  EXPECT_EQ(SpeakerHz(), 1500);
  RunTicks(1);
  EXPECT_EQ(SpeakerHz(), 0);
}

TEST_F(Player, ANoteSoundsAgainOverASoundEffectAtTheNextTick) {
  Play({{34, 10}});
  RunTicks(2);
  Sound(1500);
  RunTicks(1);
  EXPECT_EQ(SpeakerHz(), 441);
  NoSound();
  RunTicks(1);
  EXPECT_EQ(SpeakerHz(), 441);
}

TEST_F(Player, StopTuneAloneLeavesTheToneUntilUnhookTimer) {
  Play({{34, 10}});
  RunTicks(2);
  // StopTune makes later ticks idle, and idle ticks leave the speaker alone, so silence needs
  // UnhookTimer as well.
  StopTune();
  RunTicks(3);
  EXPECT_EQ(SpeakerHz(), 441);
  EXPECT_EQ(tuneEnded, 0);
  UnhookTimer();
  EXPECT_EQ(SpeakerHz(), 0);
}

TEST_F(Player, StartTuneNeitherClearsNorSetsTheEndFlag) {
  Play({});
  RunTicks(1);
  ASSERT_EQ(tuneEnded, 1);
  StoreTune({{34, 5}});
  StartTune();
  RunTicks(2);
  EXPECT_EQ(tuneEnded, 1);  // only a caller clears it
  EXPECT_EQ(SpeakerHz(), 441);
  EXPECT_EQ(CurrentNote(), 1);
}

TEST_F(Player, ChainsToThePreviousHandlerFirst) {
  // Installed before Play, because HookTimer takes the vector it finds as the handler to chain to.
  SetTimerVector(CountingHandler);
  Play({{34, 5}});
  RunTicks(1);
  EXPECT_EQ(previousHandlerCalls, 1);
  // It ran before the player's NoSound and Sound of this tick.
  EXPECT_EQ(speakerEventsSeenByPreviousHandler, 0u);
  EXPECT_EQ(headless::SpeakerLog().size(), 2u);
  StopTune();
  RunTicks(2);
  EXPECT_EQ(previousHandlerCalls, 3);  // idle, it still chains
}

TEST_F(Player, UnhookTimerTwicePutsBackTheHandlerFromBefore) {
  SetTimerVector(CountingHandler);
  HookTimer();
  EXPECT_EQ(GetTimerVector(), &PlayerTick);
  UnhookTimer();
  UnhookTimer();
  EXPECT_EQ(GetTimerVector(), &CountingHandler);
  RunTicks(2);
  EXPECT_EQ(previousHandlerCalls, 2);
}

TEST_F(Player, HookTimerTwiceNeverChainsToItself) {
  SetTimerVector(CountingHandler);
  HookTimer();
  // If the second call took PlayerTick itself for the previous handler, the next tick would call
  // itself without end.
  HookTimer();
  RunTicks(1);
  EXPECT_EQ(previousHandlerCalls, 1);
  UnhookTimer();
  EXPECT_EQ(GetTimerVector(), &CountingHandler);
}

TEST_F(Player, UnhookTimerBeforeAnyHookOnlySilences) {
  const TimerVector before = GetTimerVector();
  Sound(500);
  UnhookTimer();
  EXPECT_EQ(GetTimerVector(), before);
  EXPECT_EQ(SpeakerHz(), 0);
}

TEST_F(Player, NeverSoundsWhileStopped) {
  HookTimer();
  StoreTune({{34, 5}});
  headless::ClearSpeakerLog();
  RunTicks(5);
  EXPECT_TRUE(headless::SpeakerLog().empty());
  EXPECT_EQ(tuneEnded, 0);
}

TEST_F(Player, OneTickNotesSoundForOneTickEach) {
  Play({{34, 1}, {25, 1}});
  RunTicks(1);
  EXPECT_EQ(SpeakerHz(), 441);
  RunTicks(1);
  EXPECT_EQ(SpeakerHz(), 262);
  RunTicks(1);
  EXPECT_EQ(tuneEnded, 1);
}

}  // namespace
