// Shared pieces of the whole-program scenarios: a working folder with the
// data files, a run of RunGlyfall with a step hook, and the GO press.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "program/program_run.h"
#include "support/scenario.h"

// Fills the folder with the stand-in data files and a setup file that
// skips the opening (once the setup reader is there).
void WriteScenarioData(const std::string& dir);

// True when the real preferences writer is linked (it creates the file).
bool PreferencesWriterLinked();

struct ScenarioRun {
  int exitCode = -1;
  uint64_t playStartMs = 0;  // virtual time of the first step after GO
  bool sawReady = false;     // the READY dialog waited (the real one)
};

struct ScenarioScript {
  headless::Options options;
  std::function<void()> before;              // scripted input, after the reset
  std::function<void(uint64_t nowMs)> hook;  // every virtual millisecond
};

// Runs the whole program on a freshly reset back end. Enter is pressed once
// the READY dialog waits, so GO is clicked.
ScenarioRun RunScenario(const ScenarioScript& script = {});
