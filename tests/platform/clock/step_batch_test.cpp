#include "platform/clock/step_batch.h"

#include <gtest/gtest.h>

namespace {
constexpr int64_t Ms = 1'000'000;

// Each test sets the batch length it needs and puts the default back.
struct BatchLength {
  explicit BatchLength(int ms) { SetStepBatchMs(ms); }
  ~BatchLength() { SetStepBatchMs(DefaultStepBatchMs); }
};
}  // namespace

TEST(StepBatch, EndsBeforeTheNextTimerTick) {
  const BatchLength eight(8);
  // No tick near: the waking step and the seven due after it.
  EXPECT_EQ(StepBatchEnd(100 * Ms, 200 * Ms), 107 * Ms);
  EXPECT_EQ(StepBatchEnd(100 * Ms, -1), 107 * Ms);
  // A tick at 103.5 ms: steps due at 101, 102 and 103 run before it.
  EXPECT_EQ(StepBatchEnd(100 * Ms, 103 * Ms + Ms / 2), 103 * Ms + Ms / 2 - 1);
  // A step due exactly at the tick waits for it.
  EXPECT_LT(StepBatchEnd(100 * Ms, 103 * Ms), 103 * Ms);
  // A tick late or being handled: no step runs ahead.
  EXPECT_LT(StepBatchEnd(100 * Ms, 99 * Ms), 100 * Ms);
}

// A key that comes while the next step waits for a tick waits as long as
// the batch ran ahead; stopping short of the tick bounds that wait.
TEST(StepBatch, StopsTheMarginShortOfTheNextTickUnlessItWokeWithinIt) {
  const BatchLength long32(32);
  struct Case {
    int64_t wake, nextTick, expected;
  } cases[] = {
      {100 * Ms, 120 * Ms, 118 * Ms - 1},  // woke well before: stops 2 ms short
      {100 * Ms, 102 * Ms, 102 * Ms - 1},  // woke within the margin: up to the tick
      {101 * Ms, 102 * Ms, 102 * Ms - 1},
      {100 * Ms, 200 * Ms, 131 * Ms},  // no tick near: the batch's length
      {100 * Ms, -1, 131 * Ms},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepBatchEnd(c.wake, c.nextTick, 2 * Ms), c.expected) << c.wake << " " << c.nextTick;
  }
}

TEST(StepBatch, LengthOneRunsEveryStepOnItsOwn) {
  const BatchLength one(1);
  EXPECT_EQ(StepBatchEnd(100 * Ms, 200 * Ms), 100 * Ms);
  EXPECT_EQ(StepTimeNs(101 * Ms, 100 * Ms), 100 * Ms);  // nothing runs ahead
}

TEST(StepBatch, StepTimeIsTheDeadlineAheadOfItAndJustAfterIt) {
  const BatchLength eight(8);
  struct Case {
    int64_t deadline, now, expected;
  } cases[] = {
      {107 * Ms, 100 * Ms, 107 * Ms},  // the last step of a batch, 7 ms ahead
      {108 * Ms, 100 * Ms, 100 * Ms},  // further ahead: no step of a batch
      {100 * Ms, 104 * Ms, 100 * Ms},  // drawing took 4 ms after the deadline
      {100 * Ms, 106 * Ms, 106 * Ms},  // long after it: the clock
      {-1, 50 * Ms, 50 * Ms},          // before the first Delay
  };
  for (const Case& c : cases) EXPECT_EQ(StepTimeNs(c.deadline, c.now), c.expected) << c.now;
}

TEST(StepBatch, InputLetsTheNextStepRunWithinABatchLengthAndNotPastATick) {
  const BatchLength eight(8);
  struct Case {
    int64_t deadline, nextTick, expected;
  } cases[] = {
      {108 * Ms, -1, 101 * Ms},        // no timer: up to 7 ms ahead
      {108 * Ms, 200 * Ms, 101 * Ms},  // a tick far off
      {108 * Ms, 105 * Ms, 105 * Ms},  // a tick first: not before it
      {108 * Ms, 108 * Ms, 108 * Ms},  // due with the tick: after it is handled
      {108 * Ms, 103 * Ms, 103 * Ms},  // a tick early in the window
      {104 * Ms, 109 * Ms, 97 * Ms},   // before the tick: the batch rule alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepRunAheadFromNs(c.deadline, c.nextTick), c.expected) << c.nextTick;
    // From then on (with the tick handled) the step lies within a batch.
    const int64_t tickAfter = c.nextTick >= 0 && c.deadline >= c.nextTick ? -1 : c.nextTick;
    EXPECT_LE(c.deadline, StepBatchEnd(c.expected, tickAfter));
  }
}

// A back end whose timers often fire late (a web page's) keeps a step's
// deadline for as long as its deadline clock catches up.
TEST(StepBatch, StepTimeKeepsTheDeadlineWithinAWiderLateWindow) {
  const BatchLength eight(8);
  EXPECT_EQ(StepTimeNs(90 * Ms, 99 * Ms, 20 * Ms), 90 * Ms);
  EXPECT_EQ(StepTimeNs(90 * Ms, 110 * Ms, 20 * Ms), 90 * Ms);
  EXPECT_EQ(StepTimeNs(90 * Ms, 111 * Ms, 20 * Ms), 111 * Ms);
  EXPECT_EQ(StepTimeNs(90 * Ms, 84 * Ms, 20 * Ms), 90 * Ms);  // ahead in a batch as ever
}
