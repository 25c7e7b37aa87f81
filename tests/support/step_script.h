// The one engine of the scenario tests' scripts: steps run in order from
// the headless back end's per-millisecond step hook. A step is called every
// millisecond until it gives true; the next one starts in the same
// millisecond (or, with OneStepPerMs, in the next), so a test can wait for
// what the game shows and answer it while a modal loop runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"

class StepScript {
 public:
  using Step = std::function<bool(uint64_t nowMs)>;
  using Action = std::function<void(uint64_t nowMs)>;

  StepScript& Then(Step step) {
    progress_->steps.push_back(std::move(step));
    return *this;
  }
  // Acts as soon as `test` holds.
  template <class A>
  StepScript& When(std::function<bool()> test, A action) {
    // The step lives in the progress it reads: a plain pointer, no cycle.
    Progress* progress = progress_.get();
    return Then([progress, test = std::move(test), act = Act(std::move(action))](uint64_t now) {
      if (!Ready(*progress, now) || !test()) return false;
      act(now);
      return true;
    });
  }
  // Acts `ms` after the previous step ran (or the script was installed).
  template <class A>
  StepScript& After(uint64_t ms, A action) {
    // The step lives in the progress it reads: a plain pointer, no cycle.
    Progress* progress = progress_.get();
    return Then([progress, ms, act = Act(std::move(action))](uint64_t now) {
      if (!Ready(*progress, now) || now < progress->lastDoneMs + ms) return false;
      act(now);
      return true;
    });
  }
  // Something to do every millisecond, whatever step is running.
  StepScript& Watch(std::function<void(uint64_t)> watcher) {
    progress_->watchers.push_back(std::move(watcher));
    return *this;
  }
  // At most one step a millisecond: the next waits for the game to answer.
  StepScript& OneStepPerMs() {
    progress_->oneStepPerMs = true;
    return *this;
  }
  // The run ends (as a closed window would) once the last step has run, or
  // at `limitMs` of virtual time.
  StepScript& EndRunWhenDone(uint64_t limitMs) {
    progress_->endRunAtMs = limitMs;
    return *this;
  }

  void Install() {
    auto progress = progress_;
    progress->lastDoneMs = headless::NowMs();
    headless::SetStepHook([progress](uint64_t now) { Run(*progress, now); });
  }
  // Runs the steps that are due; Install makes the step hook call it.
  void RunDue(uint64_t now) { Run(*progress_, now); }

  bool Done() const { return progress_->next >= progress_->steps.size(); }
  bool Finished() const { return Done(); }
  size_t StepsDone() const { return progress_->next; }
  uint64_t LastStepMs() const { return progress_->lastDoneMs; }

 private:
  struct Progress {
    std::vector<Step> steps;
    std::vector<std::function<void(uint64_t)>> watchers;
    size_t next = 0;
    uint64_t lastDoneMs = 0;
    bool oneStepPerMs = false;
    uint64_t endRunAtMs = 0;  // 0: the script does not end the run
  };
  // Shared with the step hook, which may outlive a copy of the script.
  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();

  // An action may take the time or not.
  template <class A>
  static Action Act(A action) {
    if constexpr (std::is_invocable_v<A, uint64_t>) {
      return action;
    } else {
      return [action = std::move(action)](uint64_t) { action(); };
    }
  }
  static bool Ready(const Progress& p, uint64_t now) {
    return !p.oneStepPerMs || now > p.lastDoneMs;
  }
  static void Run(Progress& p, uint64_t now) {
    for (auto& watcher : p.watchers) watcher(now);
    if (p.endRunAtMs > 0 && (now >= p.endRunAtMs || p.next >= p.steps.size())) {
      headless::RequestQuit();
      if (p.next >= p.steps.size()) return;
    }
    while (p.next < p.steps.size() && p.steps[p.next](now)) {
      ++p.next;
      p.lastDoneMs = now;
    }
  }
};
