/*
 * Holds the current timer handler in an atomic, so one thread can replace it while another fires
 * it.
 */
#include "platform/timer/timer_vector.h"

#include <atomic>

namespace {
void BiosTimerHandler() {}

// Read by the timer thread, written by the main flow.
std::atomic<TimerVector> currentVector{&BiosTimerHandler};
}  // namespace

TimerVector GetTimerVector() { return currentVector.load(); }

void SetTimerVector(TimerVector handler) {
  // Null selects the built-in handler, so FireTimerVector can call without a check.
  currentVector.store(handler != nullptr ? handler : &BiosTimerHandler);
}

TimerVector BuiltInTimerVector() { return &BiosTimerHandler; }
void ResetTimerVector() { currentVector.store(&BiosTimerHandler); }

void FireTimerVector() {
  const TimerVector handler = currentVector.load();
  handler();
}
