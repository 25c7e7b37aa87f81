/*
 * Runs parec as a child writing raw mono float samples into a pipe, while a reader thread turns
 * them into onset times under the mutex that FirstFrom also takes. The constructor starts both;
 * the destructor joins the thread before ending the child and closing the pipe. A query sees just
 * the onsets recorded so far.
 */
#include "window_sound_onsets.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "window_bench.h"

extern char** environ;

namespace {
constexpr int RateHz = 48000;
constexpr int QuietSamples = RateHz / 50;  // 20 ms
constexpr float Threshold = 0.01f;
}  // namespace

SoundOnsets::SoundOnsets(const std::string& sink) {
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> args{"parec",           "--device=" + sink + ".monitor",
                                "--raw",           "--format=float32le",
                                "--rate=48000",    "--channels=1",
                                "--latency-msec=2"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&recorder_, "parec", &actions, nullptr, argv.data(), environ) != 0)
    recorder_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read returns 0 once parec exits or if it never started,
  // which ends Run.
  close(fds[1]);
  pipe_ = fds[0];
  thread_ = std::thread([this] { Run(); });
}

SoundOnsets::~SoundOnsets() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  if (recorder_ > 0) {
    kill(recorder_, SIGTERM);
    waitpid(recorder_, nullptr, 0);
  }
  if (pipe_ >= 0) close(pipe_);
}

int64_t SoundOnsets::FirstFrom(int64_t fromNs) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int64_t t : onsets_)
    if (t >= fromNs) return t;
  return -1;
}

void SoundOnsets::Run() {
  std::vector<float> samples(4096);
  // Starts as if the silence had already passed, so a sound in the very first samples counts.
  int quiet = QuietSamples;
  while (!stop_.load()) {
    pollfd fd{pipe_, POLLIN, 0};
    if (poll(&fd, 1, 50) <= 0) continue;
    const ssize_t bytes = read(pipe_, samples.data(), samples.size() * sizeof(float));
    if (bytes <= 0) return;
    const int64_t arrivedNs = MonotonicNs();
    const int n = static_cast<int>(bytes / sizeof(float));
    for (int i = 0; i < n; ++i) {
      if (std::fabs(samples[i]) < Threshold) {
        ++quiet;
        continue;
      }
      if (quiet >= QuietSamples) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Dated back by the samples from i to the end of this read: n = 480, i = 0 gives 10 ms
        // before arrival.
        onsets_.push_back(arrivedNs - static_cast<int64_t>(n - i) * 1'000'000'000 / RateHz);
      }
      quiet = 0;
    }
  }
}
