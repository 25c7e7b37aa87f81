// Where a speaker change lands in time: on its tick, on the Delay deadline
// it follows closely, or at the moment it was made.
#include "platform/speaker_stamp.h"

#include <gtest/gtest.h>

TEST(SpeakerStamp, TickThenNearDeadlineThenNow) {
  struct Case {
    const char* what;
    int64_t tick, deadline, now, expected;
  };
  constexpr int64_t Ms = 1'000'000;
  const Case cases[] = {
      {"inside a tick handler", 50 * Ms, 90 * Ms, 91 * Ms, 50 * Ms},
      {"just after a deadline", -1, 90 * Ms, 91 * Ms, 90 * Ms},
      {"at the window's end", -1, 90 * Ms, 90 * Ms + DeadlineStampWindowNs, 90 * Ms},
      {"long after a deadline", -1, 90 * Ms, 96 * Ms, 96 * Ms},
      {"before the deadline (the clock jumped to now)", -1, 90 * Ms, 89 * Ms, 89 * Ms},
      {"before the first Delay", -1, -1, 3 * Ms, 3 * Ms},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpeakerStampNs(c.tick, c.deadline, c.now), c.expected) << c.what;
}

TEST(SpeakerStamp, ABatchedStepKeepsItsDeadlineWithinTheGivenWindow) {
  constexpr int64_t Ms = 1'000'000;
  EXPECT_EQ(SpeakerStampNs(-1, 90 * Ms, 99 * Ms, 20 * Ms), 90 * Ms);
  EXPECT_EQ(SpeakerStampNs(-1, 90 * Ms, 111 * Ms, 20 * Ms), 111 * Ms);
}
