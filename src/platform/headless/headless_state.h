// The headless back end's own state, shared by its files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/speaker/speaker_model.h"

namespace headless {

enum class ScriptKind { Key, KeypadKey, Pointer, Buttons, Quit };

struct ScriptEvent {
  ScriptKind kind;
  int a = 0, b = 0;
};

struct State {
  Options options;
  uint64_t nowMs = 0;
  uint64_t ticksFired = 0;
  bool timedOut = false;
  std::multimap<uint64_t, ScriptEvent> script;  // equal times keep their order
  std::multimap<uint64_t, uint64_t> stalls;     // virtual time -> stall length in ms
  int64_t hostAheadNs = 0;                      // stalled time not yet made up or skipped
  int64_t stallsTakenNs = 0;                    // stalls met during the current wait
  StepHook stepHook;
  SpeakerState speaker;
  std::vector<SpeakerEvent> speakerLog;
  std::string console;
};

State& TheState();

// Applies every scripted event due at or before the current virtual time.
void ApplyDueInput();
// The host's speaker and console: logged and captured.
void LogSound(int hz, int64_t stampNs);
void LogNoSound(int64_t stampNs);
void CaptureConsoleLine(std::string_view line);

}  // namespace headless
