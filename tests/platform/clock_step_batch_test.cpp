#include <gtest/gtest.h>

#include "platform/step_batch.h"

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
