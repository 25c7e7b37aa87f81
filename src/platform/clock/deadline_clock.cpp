#include "platform/clock/deadline_clock.h"

#include <ctime>

#include "platform/graph.h"

int64_t MonotonicNowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void SleepUntilNs(int64_t deadlineNs) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
  // A signal (SIGINT, SIGTERM) ends the sleep early, so that the caller can
  // see the quit request; callers that must wait it out look at the clock.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

Stall MainFlowStall() { return GraphActive() ? Stall::Skipped : Stall::MadeUp; }

int64_t AdvanceDeadline(DeadlineClock& clock, int ms, Stall stall) {
  const int64_t now = clock.now();
  const bool farBehind = now - clock.deadlineNs > MaxDelayLagNs;
  if (clock.deadlineNs < 0 || (farBehind && stall == Stall::Skipped)) clock.deadlineNs = now;
  if (ms > 0) clock.deadlineNs += static_cast<int64_t>(ms) * 1'000'000;
  return clock.deadlineNs;
}

void DeadlineDelay(DeadlineClock& clock, int ms, Stall stall) {
  if (ms <= 0) return;
  clock.sleepUntil(AdvanceDeadline(clock, ms, stall));
}
