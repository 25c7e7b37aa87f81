// The headless back end's own state, shared by its files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/key_buffer.h"
#include "platform/mouse_driver_model.h"
#include "platform/speaker_model.h"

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
  bool quitRequested = false;
  std::multimap<uint64_t, ScriptEvent> script;  // equal times keep their order
  std::multimap<uint64_t, uint64_t> stalls;     // virtual time -> stall length in ms
  int64_t hostAheadNs = 0;                      // stalled time not yet made up or skipped
  StepHook stepHook;
  KeyBuffer keys;
  MouseDriverModel mouse;
  SpeakerState speaker;
  std::vector<SpeakerEvent> speakerLog;
  std::string console;
};

State& TheState();

// Applies every scripted event due at or before the current virtual time.
void ApplyDueInput();
// One virtual millisecond: input, interrupt 1Ch ticks, the step hook, then
// QuitSignal when a quit was asked for or the time limit passed.
void AdvanceOneMs();

}  // namespace headless
