/*
 * Fires the handler at each time its schedule gives, on a thread that runs until Stop wakes and
 * joins it.
 */
#include "platform/timer/tick_thread.h"

#include <chrono>

#include "platform/clock/deadline_clock.h"

// The thread member is declared last, so Run starts after everything it uses is built.
TickThread::TickThread(TickFn onTick, int64_t unitsPerTick, int64_t unitsPerSecond)
    : onTick_(std::move(onTick)),
      unitsPerTick_(unitsPerTick),
      unitsPerSecond_(unitsPerSecond),
      nextTickNs_(MonotonicNowNs() + TickOffsetNs(1, unitsPerTick, unitsPerSecond)),
      thread_([this] { Run(); }) {}

TickThread::~TickThread() { Stop(); }

void TickThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TickThread::Run() {
  TickSchedule schedule{MonotonicNowNs(), unitsPerTick_, unitsPerSecond_};
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // The :: is needed: the plain name would find the member function, which takes no schedule.
    const int64_t tickNs = ::NextTickNs(schedule);
    nextTickNs_.store(tickNs, std::memory_order_release);
    // The steady clock is the monotonic clock on Linux.
    const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(tickNs)};
    // True only when stopping; a timeout gives false and the tick fires.
    if (wake_.wait_until(lock, deadline, [this] { return stopping_; })) break;
    lock.unlock();
    onTick_(tickNs);
    lock.lock();
    PassTick(schedule, MonotonicNowNs());
  }
}
