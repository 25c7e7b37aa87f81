#include "program_scenario.h"

#include <algorithm>
#include <filesystem>

#include "program/program.h"
#include "settings/settings_files.h"
#include "support/stand_in_data.h"

void WriteScenarioData(const std::string& dir) {
  WriteStandInDataFiles(dir);
  WriteWholeFile(dir + "/glyfall2.cfg", "openingonoff=off;\r\n");
}

bool PreferencesWriterLinked() {
  const ScenarioDir probe(false);
  WritePreferences();
  return std::filesystem::exists("glyfall.cfg");
}

ScenarioRun RunScenario(const ScenarioScript& script) {
  headless::Options limited = script.options;
  // Caps the run at 600,000 virtual ms; a shorter limit from the script stands.
  limited.virtualTimeLimitMs = std::min<uint64_t>(limited.virtualTimeLimitMs, 10 * 60 * 1000);
  headless::Reset(limited);
  if (script.before) script.before();
  ScenarioRun run;
  bool goPressed = false;
  headless::SetStepHook([&](uint64_t nowMs) {
    if (programRun.stage == ProgramStage::Ready && !goPressed) {
      // The dialog puts the pointer on GO !; Enter clicks there.
      run.sawReady = true;
      goPressed = true;
      headless::PushKey(13);
    }
    if (programRun.stage == ProgramStage::Play && run.playStartMs == 0) run.playStartMs = nowMs;
    if (script.hook) script.hook(nowMs);
  });
  run.exitCode = RunGlyfall();
  // The hook holds references to locals of this function, so it must be gone before they are.
  headless::SetStepHook(nullptr);
  return run;
}
