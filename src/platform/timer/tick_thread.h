// A thread that fires at the exact absolute deadlines of a tick schedule.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/timer/tick_schedule.h"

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
