/*
 * Works out, from one shared batch length, how far wait steps may run ahead of their deadlines and
 * which time they then read.
 */
#include "platform/clock/step_batch.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/clock/deadline_clock.h"

namespace {
std::atomic<int> stepBatchMs{DefaultStepBatchMs};
}  // namespace

// At least 1, so the batch length less one never turns negative below.
void SetStepBatchMs(int ms) { stepBatchMs.store(std::max(ms, 1)); }
int StepBatchMs() { return stepBatchMs.load(); }

int64_t StepBatchEnd(int64_t wakeDeadlineNs, int64_t nextTickNs, int64_t tickMarginNs) {
  const int64_t end = wakeDeadlineNs + static_cast<int64_t>(StepBatchMs() - 1) * 1'000'000;
  if (nextTickNs < 0) return end;
  const int64_t marginStart = nextTickNs - tickMarginNs;
  // Woken at 100 ms with 8 ms batches and a tick at 105 ms, this gives 1 ns before 105, or before
  // 103 with a 2 ms margin; a wake already inside the margin runs up to the tick.
  return std::min(end, (wakeDeadlineNs < marginStart ? marginStart : nextTickNs) - 1);
}

int64_t StepRunAheadFromNs(int64_t deadlineNs, int64_t nextTickNs) {
  const int64_t from = deadlineNs - static_cast<int64_t>(StepBatchMs() - 1) * 1'000'000;
  return nextTickNs >= 0 && deadlineNs >= nextTickNs ? std::max(from, nextTickNs) : from;
}

int64_t StepTimeNs(int64_t deadlineNs, int64_t nowNs, int64_t lateWindowNs) {
  if (deadlineNs < 0) return nowNs;
  const int64_t aheadNs = static_cast<int64_t>(StepBatchMs() - 1) * 1'000'000;
  if (nowNs >= deadlineNs - aheadNs && nowNs - deadlineNs <= lateWindowNs) return deadlineNs;
  return nowNs;
}

int64_t TimeOfDayLateWindowNs(int64_t usualNs) {
  return MainFlowStall() == Stall::MadeUp ? std::numeric_limits<int64_t>::max() : usualNs;
}
