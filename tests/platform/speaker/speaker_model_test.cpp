/*
 * Checks how a requested frequency becomes a divisor and a heard pitch, and how successive sound
 * and no-sound calls on one carried SpeakerState decide what each change reports.
 */
#include "platform/speaker/speaker_model.h"

#include <gtest/gtest.h>

TEST(SpeakerModel, DivisorAndHeardPitch) {
  struct Case {
    int hz;
    int divisor;
  };
  // Division truncates: 1193181 / 440 is 2711.77, giving 2711. At 18 Hz the quotient, 66287, no
  // longer fits 16 bits, so 19 is the lowest pitch with a divisor.
  const Case cases[] = {{18, 0}, {0, 0}, {-5, 0}, {19, 62799}, {440, 2711}, {1000, 1193}};
  for (const Case& c : cases) EXPECT_EQ(SpeakerDivisorFor(c.hz), c.divisor) << c.hz;
  EXPECT_NEAR(SpeakerHeardHz(2711), 440.126, 0.001);  // 1193181 / 2711, not 440
  EXPECT_EQ(SpeakerHeardHz(0), 0.0);
}

TEST(SpeakerModel, LowFrequencyLeavesTheSpeakerAsItWas) {
  SpeakerState state;
  SpeakerChange change;
  EXPECT_FALSE(ApplySound(state, 18, change));
  EXPECT_FALSE(state.on);
  ASSERT_TRUE(ApplySound(state, 440, change));
  EXPECT_FALSE(ApplySound(state, 18, change));
  EXPECT_TRUE(state.on);
  EXPECT_EQ(state.divisor, 2711);
}

TEST(SpeakerModel, PhaseRestartsOnlyAfterSilence) {
  SpeakerState state;
  SpeakerChange change;
  ASSERT_TRUE(ApplySound(state, 440, change));
  EXPECT_TRUE(change.restartPhase);
  ASSERT_TRUE(ApplySound(state, 880, change));
  EXPECT_FALSE(change.restartPhase);  // frequency change while sounding
  change = ApplyNoSound(state);
  EXPECT_FALSE(change.on);
  // Same 880 Hz as before the silence: the restart comes from having been off, not from a new
  // pitch.
  ASSERT_TRUE(ApplySound(state, 880, change));
  EXPECT_TRUE(change.restartPhase);
}
