/*
 * Measures what running processes cost and how often a window is redrawn. SampleProcess takes a
 * snapshot from /proc, and Figures turns two snapshots of one process into percentages of a core,
 * which PrintFigures writes out; SleepLoopFloorPercent puts a forked child through the same path.
 * DamageCounter stamps redraws on a thread of its own with the clock that also stamps the
 * snapshots, so a phase's bounds can be handed to CountBetween.
 */
#include "window_bench.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

namespace {
// A file that cannot be opened gives an empty string, so a process or thread that has ended reads
// as no text.
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// utime + stime of a /proc stat line, in clock ticks.
uint64_t StatTicks(const std::string& stat) {
  // The command name in parentheses may itself hold spaces or brackets, so fields are counted from
  // the last ')': in "7 (a b) S 1", the text after it starts at field 3, the state.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  uint64_t utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return utime + stime;
}
}  // namespace

ProcessSample SampleProcess(pid_t pid) {
  ProcessSample sample;
  sample.wallNs = MonotonicNs();
  const std::string base = "/proc/" + std::to_string(pid);
  if (DIR* dir = opendir((base + "/task").c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      const std::string task = base + "/task/" + entry->d_name;
      ThreadTime t;
      t.name = Trimmed(ReadText(task + "/comm"));
      // schedstat: nanoseconds on a processor, first field.
      std::istringstream(ReadText(task + "/schedstat")) >> t.cpuNs;
      sample.threads[std::stoi(entry->d_name)] = t;
    }
    closedir(dir);
  }
  // Clock ticks are coarse: at 100 a second, each is 10,000,000 ns. Figures uses the finer
  // per-thread times instead.
  sample.processCpuNs =
      StatTicks(ReadText(base + "/stat")) * (1'000'000'000 / sysconf(_SC_CLK_TCK));
  std::istringstream status(ReadText(base + "/status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) sample.residentKb = std::stol(line.substr(6));
  }
  return sample;
}

// Threads are matched by id, and one that is not in `from` counts with its whole time. 50 ms used
// over 10 s of wall time is 0.5%; several busy threads together can pass 100%.
PhaseFigures Figures(const std::string& name, const ProcessSample& from, const ProcessSample& to) {
  PhaseFigures f;
  f.name = name;
  const double wall = static_cast<double>(to.wallNs - from.wallNs);
  uint64_t total = 0;
  for (const auto& [tid, t] : to.threads) {
    const auto before = from.threads.find(tid);
    const uint64_t used = t.cpuNs - (before != from.threads.end() ? before->second.cpuNs : 0);
    total += used;
    f.threadPercent.emplace_back(t.name + "/" + std::to_string(tid), 100.0 * used / wall);
  }
  f.cpuPercent = 100.0 * total / wall;
  f.residentKb = to.residentKb;
  f.threads = static_cast<int>(to.threads.size());
  return f;
}

void PrintFigures(const std::string& who, const PhaseFigures& f) {
  std::printf("%-8s %-8s cpu %6.3f%% of a core  rss %6.1f MB  threads %2d", who.c_str(),
              f.name.c_str(), f.cpuPercent, f.residentKb / 1024.0, f.threads);
  // A negative rate means not measured and is left out; a measured zero is printed.
  if (f.presentsPerSecond >= 0) std::printf("  presents %5.2f/s", f.presentsPerSecond);
  if (f.damagePerSecond >= 0) std::printf("  redraws seen %5.2f/s", f.damagePerSecond);
  std::printf("\n");
  if (f.serverSharePercent != 0) {
    std::printf("           sound server over its idle %6.3f%%, with it %6.3f%%\n",
                f.serverSharePercent, f.cpuPercent + f.serverSharePercent);
  }
  for (const auto& [thread, percent] : f.threadPercent) {
    std::printf("           thread %-22s %6.3f%%\n", thread.c_str(), percent);
  }
}

// The thread takes its own copy of the display name, as the caller's string may be gone before it
// runs.
DamageCounter::DamageCounter(const std::string& display, unsigned long window)
    : thread_([this, display, window] { Run(display, window); }) {}

// Run looks at the flag at least after each 50 ms poll, so the join is short.
DamageCounter::~DamageCounter() {
  stop_.store(true);
  thread_.join();
}

// The start is included and the end is not, so a redraw on the border of two adjoining phases
// counts once.
int DamageCounter::CountBetween(int64_t fromNs, int64_t toNs) {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (int64_t t : redraws_) n += t >= fromNs && t < toNs;
  return n;
}

void DamageCounter::Run(const std::string& displayName, unsigned long window) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return;
  int eventBase = 0, errorBase = 0;
  if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
    XCloseDisplay(display);
    return;
  }
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XFlush(display);
  // Damage events less than this apart are taken as one redraw. The gap is measured from the
  // previous event, counted or not: events at 0, 2 and 4 ms make one redraw.
  constexpr int64_t SameRedrawNs = 3'000'000;
  int64_t last = -SameRedrawNs;
  while (!stop_.load()) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    // Xlib may already hold events it has read from the socket, where poll would not see them, so
    // its queue is checked first.
    if (XPending(display) == 0) poll(&fd, 1, 50);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XDamageNotify) continue;
      // With XDamageReportNonEmpty the server reports only the change from no damage to some;
      // without emptying the region here, no further event would come.
      XDamageSubtract(display, damage, None, None);
      const int64_t now = MonotonicNs();
      if (now - last >= SameRedrawNs) {
        std::lock_guard<std::mutex> lock(mutex_);
        redraws_.push_back(now);
      }
      last = now;
    }
  }
  XCloseDisplay(display);
}

double SleepLoopFloorPercent(int seconds) {
  const pid_t child = fork();
  if (child == 0) {
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int i = 0; i < seconds * 1000; ++i) {
      // Each deadline follows from the last deadline, not from the time of waking, so late
      // wake-ups do not add up.
      next.tv_nsec += 1'000'000;
      if (next.tv_nsec >= 1'000'000'000) {
        next.tv_nsec -= 1'000'000'000;
        ++next.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    // An ended child would have no thread times left to read, so it waits here until the parent
    // kills it.
    pause();  // stays for the last reading
    _exit(0);
  }
  const ProcessSample from = SampleProcess(child);
  timespec wait{seconds, 0};
  nanosleep(&wait, nullptr);
  const ProcessSample to = SampleProcess(child);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return Figures("floor", from, to).cpuPercent;
}

std::vector<PresentRecord> ReadPresentLog(const std::string& path) {
  std::vector<PresentRecord> records;
  std::istringstream log(ReadText(path));
  std::string line;
  while (std::getline(log, line)) {
    long long at = 0, waited = 0;
    int rows = 0;
    // Lines that do not yield all three numbers are skipped, so the log may hold other output too.
    if (std::sscanf(line.c_str(), "Glyfall: present %lld waited %lld rows %d", &at, &waited,
                    &rows) == 3) {
      records.push_back({at, waited, rows});
    }
  }
  return records;
}
