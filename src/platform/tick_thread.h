// A thread that fires at exact absolute deadlines: tick n at
// start + n * unitsPerTick / unitsPerSecond seconds (interrupt 1Ch: 65536 /
// 1193182), so a tune's tempo never drifts. After a stall it goes on from
// now rather than firing the missed ticks in a burst.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/timer_chip.h"

// Nanoseconds from the start to tick n.
int64_t TickOffsetNs(int64_t n, int64_t unitsPerTick, int64_t unitsPerSecond);

class TickThread {
 public:
  // `onTick` runs on the thread with the tick's ideal time (monotonic ns).
  using TickFn = std::function<void(int64_t tickTimeNs)>;
  explicit TickThread(TickFn onTick, int64_t unitsPerTick = TimerTickUnits,
                      int64_t unitsPerSecond = TimerUnitsPerSecond);
  ~TickThread();  // stops and joins
  TickThread(const TickThread&) = delete;
  TickThread& operator=(const TickThread&) = delete;

  void Stop();

  // Any thread: the ideal time of the next tick not yet handled; at or
  // before now while a tick is running late or being handled.
  int64_t NextTickNs() const { return nextTickNs_.load(std::memory_order_acquire); }

 private:
  void Run();

  TickFn onTick_;
  int64_t unitsPerTick_, unitsPerSecond_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<int64_t> nextTickNs_;
  std::thread thread_;
};
