// What the window benchmarks read about a running program: its threads'
// CPU time from /proc, its resident memory, and how often its window is
// redrawn (counted by the X server's damage reports).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ThreadTime {
  std::string name;
  uint64_t cpuNs = 0;
};

struct ProcessSample {
  int64_t wallNs = 0;
  std::map<int, ThreadTime> threads;  // by thread id
  uint64_t processCpuNs = 0;          // utime + stime, dead threads included
  long residentKb = 0;
};

ProcessSample SampleProcess(pid_t pid);

struct PhaseFigures {
  std::string name;
  double cpuPercent = 0;  // of one core
  std::vector<std::pair<std::string, double>> threadPercent;
  long residentKb = 0;
  int threads = 0;
  double presentsPerSecond = -1;  // -1: not counted
  double damagePerSecond = -1;
  double serverSharePercent = 0;  // the sound server's CPU over its idle, while this ran
};

PhaseFigures Figures(const std::string& name, const ProcessSample& from, const ProcessSample& to);
void PrintFigures(const std::string& who, const PhaseFigures& f);

// Counts the redraws of one window: damage reports closer than 3 ms
// together count as one.
class DamageCounter {
 public:
  DamageCounter(const std::string& display, unsigned long window);
  ~DamageCounter();
  // Redraws with a time stamp (CLOCK_MONOTONIC) in [fromNs, toNs).
  int CountBetween(int64_t fromNs, int64_t toNs);

 private:
  void Run(const std::string& display, unsigned long window);
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<int64_t> redraws_;
  std::thread thread_;
};

int64_t MonotonicNs();

// A bare 1 kHz clock_nanosleep loop in a process of its own for `seconds`:
// its CPU use, in percent of a core (the machine's floor for the game's
// 1000 wait steps a second).
double SleepLoopFloorPercent(int seconds);

// Present lines of GLYFALL_PRESENT_LOG ("Glyfall: present <ns> waited <ns>
// rows <n>") in a log.
struct PresentRecord {
  int64_t atNs, waitedNs;
  int rows;
};
std::vector<PresentRecord> ReadPresentLog(const std::string& path);
