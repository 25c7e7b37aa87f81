// Keys, pointer and buttons: given at once or scripted at virtual times,
// handed to the machine as they come.
#include "platform/headless/headless_state.h"
#include "platform/keyboard/keyboard_flags.h"
#include "platform/machine/host.h"

namespace headless {

namespace {
// Feeds keys, pointer positions and button states to the machine, at once or from a script keyed
// by virtual time. The functions that take a time only queue an event. ApplyDueInput, called by
// the clock on each virtual millisecond and when the host is asked for input, removes due events
// and passes them to the immediate functions.
void AddScript(uint64_t ms, ScriptKind kind, int a = 0, int b = 0) {
  TheState().script.emplace(ms, ScriptEvent{kind, a, b});
}

// The cast keeps characters above 127 positive where char is signed.
int TextCode(char c) { return c == '\n' ? 13 : static_cast<unsigned char>(c); }
}  // namespace

void PushKey(int code) { MachineTypedCode(code); }
void PushKeypadKey(int digit) { MachineKeypadDigit(digit); }

void TypeText(const std::string& text) {
  for (char c : text) PushKey(TextCode(c));
}

void MovePointer(int x, int y) { MachinePointerAt(x, y); }
void SetButtons(int buttons) { MachineSetButtons(buttons); }
void SetShiftFlags(uint8_t flags) { WriteKeyboardFlagByte(flags); }

void KeyAt(uint64_t ms, int code) { AddScript(ms, ScriptKind::Key, code); }
void KeypadKeyAt(uint64_t ms, int digit) { AddScript(ms, ScriptKind::KeypadKey, digit); }

void TextAt(uint64_t ms, const std::string& text) {
  for (char c : text) AddScript(ms++, ScriptKind::Key, TextCode(c));
}

void PointerAt(uint64_t ms, int x, int y) { AddScript(ms, ScriptKind::Pointer, x, y); }
void ButtonsAt(uint64_t ms, int buttons) { AddScript(ms, ScriptKind::Buttons, buttons); }

void ClickAt(uint64_t ms, int x, int y, int holdMs) {
  PointerAt(ms, x, y);
  ButtonsAt(ms, 1);
  // A hold of 0 or less becomes 1 ms, so a click at 100 is released at 101 and not within the same
  // millisecond as the press.
  ButtonsAt(ms + (holdMs > 0 ? holdMs : 1), 0);
}

void QuitAt(uint64_t ms) { AddScript(ms, ScriptKind::Quit); }

void ApplyDueInput() {
  State& s = TheState();
  // Events scripted for a time already past are applied on the next call, not lost.
  while (!s.script.empty() && s.script.begin()->first <= s.nowMs) {
    // Copied because erase destroys the stored event.
    const ScriptEvent e = s.script.begin()->second;
    s.script.erase(s.script.begin());
    switch (e.kind) {
      case ScriptKind::Key:
        PushKey(e.a);
        break;
      case ScriptKind::KeypadKey:
        PushKeypadKey(e.a);
        break;
      case ScriptKind::Pointer:
        MovePointer(e.a, e.b);
        break;
      case ScriptKind::Buttons:
        SetButtons(e.a);
        break;
      case ScriptKind::Quit:
        RequestQuit();
        break;
    }
  }
}

int PointerShowLevel() { return MachineMouse().showCount; }

}  // namespace headless
