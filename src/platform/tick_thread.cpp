/*
 * Runs a handler on its own thread at tick times computed from one fixed start, so lateness in one
 * tick never shifts the next. Run waits on a condition variable that Stop also signals, so
 * stopping cuts a wait short.
 */
#include "platform/tick_thread.h"

#include <chrono>

#include "platform/deadline_clock.h"

namespace {
// Ticks further behind than this are dropped (a stall of the machine).
constexpr int64_t MaxTickLagNs = 250'000'000;
}  // namespace

int64_t TickOffsetNs(int64_t n, int64_t unitsPerTick, int64_t unitsPerSecond) {
  const int64_t units = n * unitsPerTick;
  // Whole seconds are split off first: units times a billion would overflow 64 bits after about
  // two hours at 1193182 units per second.
  return units / unitsPerSecond * 1'000'000'000 +
         units % unitsPerSecond * 1'000'000'000 / unitsPerSecond;
}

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
  const int64_t startNs = MonotonicNowNs();
  int64_t n = 1;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    const int64_t tickNs = startNs + TickOffsetNs(n, unitsPerTick_, unitsPerSecond_);
    nextTickNs_.store(tickNs, std::memory_order_release);
    // The steady clock is the monotonic clock on Linux.
    const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(tickNs)};
    if (wake_.wait_until(lock, deadline, [this] { return stopping_; })) break;
    // Unlocked while the handler runs, so Stop can set its flag meanwhile; the loop sees it before
    // waiting again.
    lock.unlock();
    onTick_(tickNs);
    lock.lock();
    ++n;
    const int64_t now = MonotonicNowNs();
    // A lag of 100 ms drops nothing, and the late ticks fire back to back.
    if (now - (startNs + TickOffsetNs(n, unitsPerTick_, unitsPerSecond_)) > MaxTickLagNs) {
      // Go on with the first tick after now.
      while (startNs + TickOffsetNs(n, unitsPerTick_, unitsPerSecond_) <= now) ++n;
    }
  }
}
