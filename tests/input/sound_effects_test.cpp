// Calibration on the headless clock and the press sounds.
#include "input/sound_effects.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "input/delay_calibration.h"
#include "input/mouse_input.h"
#include "platform/crt.h"
#include "platform/headless/headless.h"

namespace {

TEST(CalibrationTest, OneMillisecondStepsGiveAThousand) {
  // The offsets place the start at different points within a second. From 999 the second changes
  // after 1 ms, yet the result must still be a full second's 1000 passes.
  for (int offsetMs : {0, 1, 500, 999}) {
    headless::Options options;
    headless::Reset(options);
    // Start a little before a change of second: pass 0 must not count.
    Delay(offsetMs);
    // LoopsPerSecond is global; zeroing it proves that each offset's 1000 comes from its own
    // calibration and not from the round before.
    ResetInputCounters();
    EXPECT_EQ(LoopsPerSecond, 0);
    CalibrateDelay();
    EXPECT_EQ(LoopsPerSecond, 1000) << offsetMs;
  }
  EXPECT_NE(headless::ConsoleOutput().find("Initializing ... please wait\n"), std::string::npos);
}

// A machine stopped or not scheduled for a while during the count (a busy
// start-up, a laptop waking) still counts the steps the clock schedules:
// otherwise every tick and every tune would be shorter for the whole run.
TEST(CalibrationTest, StallsDuringTheCountAreMadeUp) {
  struct Case {
    const char* what;
    uint64_t everyMs, stallMs;
  } cases[] = {{"30 ms of every 100", 100, 30},
               {"100 ms of every 200", 200, 100},
               {"300 ms of every 300", 300, 300},
               {"one of 2 s", 4000, 2000}};
  for (const Case& c : cases) {
    headless::Reset();
    for (uint64_t at = 7; at < 10'000; at += c.everyMs) headless::StallAt(at, c.stallMs);
    ResetInputCounters();
    CalibrateDelay();
    EXPECT_EQ(LoopsPerSecond, 1000) << c.what;
  }
}

TEST(SweepTest, FallingAndRisingSweeps) {
  headless::Reset();
  FallingSweep();
  const auto& log = headless::SpeakerLog();
  // The figures fit fifty tones 45 Hz apart (2250 - 49 * 45 = 45), each lasting 3 ms and logged as
  // an on and an off: 100 entries in 150 ms, with the last tone at index 98.
  ASSERT_EQ(log.size(), 100u);
  EXPECT_EQ(log.front().requestedHz, 2250);
  EXPECT_EQ(log[98].requestedHz, 45);
  EXPECT_EQ(log[1].timeMs - log[0].timeMs, 3u);
  EXPECT_FALSE(log.back().on);
  EXPECT_EQ(headless::NowMs(), 150u);
  // Without clearing, front() would still be the falling sweep's first tone.
  headless::ClearSpeakerLog();
  RisingSweep();
  EXPECT_EQ(headless::SpeakerLog().front().requestedHz, 45);
  EXPECT_EQ(headless::SpeakerLog()[98].requestedHz, 2250);
}

TEST(SweepTest, PressFeedbackWithoutSoundIsASilentPause) {
  headless::Reset();
  game.soundOn = false;
  PressFeedback();
  EXPECT_TRUE(headless::SpeakerLog().empty());
  // Muting must not change the pace, so the pause lasts the same 150 ms as the sweep.
  EXPECT_EQ(headless::NowMs(), 150u);
  game.soundOn = true;
  PressFeedback();
  EXPECT_EQ(headless::SpeakerLog().size(), 100u);
}

TEST(SweepTest, PressFeedbackSweepsTheWayItIsAskedAndPausesAsLongWithoutSound) {
  struct Case {
    Sweep sweep;
    int firstHz;
  } cases[] = {{Sweep::Falling, 2250}, {Sweep::Rising, 45}};
  for (const Case& c : cases) {
    headless::Reset();
    game.soundOn = true;
    PressFeedback(c.sweep);
    ASSERT_EQ(headless::SpeakerLog().size(), 100u);
    EXPECT_EQ(headless::SpeakerLog().front().requestedHz, c.firstHz);
    // A second reset puts the clock back to 0 and empties the log, so the silent run is measured
    // alone.
    headless::Reset();
    game.soundOn = false;
    PressFeedback(c.sweep);
    EXPECT_TRUE(headless::SpeakerLog().empty());
    EXPECT_EQ(headless::NowMs(), 150u);
  }
  // The flag is global, and the loop leaves it off; later tests in the same process expect sound.
  game.soundOn = true;
}

}  // namespace
