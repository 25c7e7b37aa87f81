// Keys, pointer and buttons: given at once or scripted at virtual times.
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless/headless_state.h"
#include "platform/keyboard_flags.h"

namespace headless {

namespace {
void AddScript(uint64_t ms, ScriptKind kind, int a = 0, int b = 0) {
  // A multimap inserts equal keys behind those already there, which ClickAt relies on to move the
  // pointer before it presses.
  TheState().script.emplace(ms, ScriptEvent{kind, a, b});
}

// The cast keeps high characters at 128-255. A signed char 0xE4 would be -28, which PushKeyCode
// masks to 0x1E4, an extended key.
int TextCode(char c) { return c == '\n' ? 13 : static_cast<unsigned char>(c); }
}  // namespace

void PushKey(int code) {
  // Caps Lock acts here, at the push, so a scripted key follows the flags in force when it falls
  // due, not when it was scripted. A key that finds the buffer full is lost silently.
  PushKeyCode(TheState().keys, LetterUnderCapsLock(code, ReadShiftFlags()));
}

void PushKeypadKey(int digit) {
  const int code = KeypadCode(digit, ReadShiftFlags());
  // Keypad 5 without Num Lock gives -1, which the buffer's mask would turn into the extended code
  // 0x1FF.
  if (code >= 0) PushKeyCode(TheState().keys, code);
}

void TypeText(const std::string& text) {
  for (char c : text) PushKey(TextCode(c));
}

void MovePointer(int x, int y) { SetMouseModelPosition(TheState().mouse, x, y); }
void SetButtons(int buttons) { TheState().mouse.buttons = buttons & 3; }
void SetShiftFlags(uint8_t flags) { WriteKeyboardFlagByte(flags); }

void KeyAt(uint64_t ms, int code) { AddScript(ms, ScriptKind::Key, code); }
void KeypadKeyAt(uint64_t ms, int digit) { AddScript(ms, ScriptKind::KeypadKey, digit); }

void TextAt(uint64_t ms, const std::string& text) {
  // One millisecond per character: "ab" at 100 gives a at 100 and b at 101.
  for (char c : text) AddScript(ms++, ScriptKind::Key, TextCode(c));
}

void PointerAt(uint64_t ms, int x, int y) { AddScript(ms, ScriptKind::Pointer, x, y); }
void ButtonsAt(uint64_t ms, int buttons) { AddScript(ms, ScriptKind::Buttons, buttons); }

void ClickAt(uint64_t ms, int x, int y, int holdMs) {
  PointerAt(ms, x, y);
  ButtonsAt(ms, 1);
  // The release comes at least 1 ms after the press; at the same time, one ApplyDueInput pass
  // would apply both and no read would see the button down.
  ButtonsAt(ms + (holdMs > 0 ? holdMs : 1), 0);
}

void QuitAt(uint64_t ms) { AddScript(ms, ScriptKind::Quit); }

void ApplyDueInput() {
  State& s = TheState();
  while (!s.script.empty() && s.script.begin()->first <= s.nowMs) {
    // Copied, because the erase destroys the entry.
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
        s.quitRequested = true;
        break;
    }
  }
}

int PointerShowLevel() { return TheState().mouse.showCount; }

}  // namespace headless

bool KeyPressed() {
  headless::ApplyDueInput();
  return KeyWaiting(headless::TheState().keys);
}

int ReadKey() {
  // Keys already due are taken without virtual time moving. Otherwise time advances until a key
  // arrives or AdvanceOneMs throws QuitSignal.
  headless::ApplyDueInput();
  headless::State& s = headless::TheState();
  while (!KeyWaiting(s.keys)) headless::AdvanceOneMs();
  return TakeKeyCode(s.keys);
}

bool MouseDriverReset() {
  headless::State& s = headless::TheState();
  if (!s.mouse.present) return false;
  ResetMouseModel(s.mouse);
  return true;
}

void MouseDriverShow() {
  headless::State& s = headless::TheState();
  if (s.mouse.present) ShowMouseModel(s.mouse);
}

void MouseDriverHide() {
  headless::State& s = headless::TheState();
  if (s.mouse.present) HideMouseModel(s.mouse);
}

MouseDriverState MouseDriverRead() {
  headless::ApplyDueInput();
  headless::State& s = headless::TheState();
  // Checked before presence, so a loop polling an absent mouse still ends.
  if (s.quitRequested) throw QuitSignal{};
  if (!s.mouse.present) return {0, 0, 0};
  return {s.mouse.buttons, s.mouse.x, s.mouse.y};
}

void MouseDriverSetPosition(int x, int y) {
  headless::State& s = headless::TheState();
  if (s.mouse.present) SetMouseModelPosition(s.mouse, x, y);
}
