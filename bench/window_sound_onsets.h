// When sounds reach a sound server's null sink: its monitor recorded with
// parec, each onset (a sound after at least 20 ms of silence) timed on the
// monotonic clock as the moment the sink played it (the recording's own
// latency, a few milliseconds, is included: the figures err long).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SoundOnsets {
 public:
  explicit SoundOnsets(const std::string& sink);  // records "<sink>.monitor"
  ~SoundOnsets();
  bool Recording() const { return recorder_ > 0; }
  // The first onset at or after `fromNs`, or -1.
  int64_t FirstFrom(int64_t fromNs);

 private:
  void Run();
  pid_t recorder_ = -1;
  int pipe_ = -1;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<int64_t> onsets_;
  std::thread thread_;
};
