// The tick schedule whoever fires the ticks follows: exact ideal times, a
// short lag made up tick by tick, a stall skipped.
#include "platform/timer/tick_schedule.h"

#include <gtest/gtest.h>

TEST(TickSchedule, LateTicksAreMadeUpUntilTheLagPassesTheBound) {
  struct Case {
    const char* what;
    int64_t nowAfterFirstTickNs;  // when tick 1 has fired
    int64_t expectedNext;
  };
  const int64_t tick = TickOffsetNs(1, TimerTickUnits, TimerUnitsPerSecond);
  const Case cases[] = {
      {"on time", tick, 2},
      {"a little late: every tick still fires", tick + MaxTickLagNs, 2},
      {"a stall: on with the first tick after now", tick + 2'000'000'000, 38},
  };
  for (const Case& c : cases) {
    TickSchedule schedule{1'000'000'000};
    EXPECT_EQ(NextTickNs(schedule), 1'000'000'000 + tick);
    PassTick(schedule, schedule.startNs + c.nowAfterFirstTickNs);
    EXPECT_EQ(schedule.next, c.expectedNext) << c.what;
    EXPECT_GT(NextTickNs(schedule) + MaxTickLagNs, schedule.startNs + c.nowAfterFirstTickNs)
        << c.what;
  }
}
