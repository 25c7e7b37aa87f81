// The keyboard and the mouse driver as the game reads them: keys by their
// position to DOS codes into the BIOS-like buffer under our own lock flags,
// the pointer and its buttons, a tap held long enough to be seen.
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/keyboard/key_positions.h"
#include "platform/keyboard/keyboard_flags.h"
#include "platform/machine/machine_state.h"

void MachineKeyDown(int position, bool shift, bool ctrlOrAlt, bool repeat) {
  // Our lock flags are the game's own, whatever the host's lights say.
  if (position == key_position::CapsLock || position == key_position::NumLock) {
    if (!repeat)
      ToggleKeyboardFlag(position == key_position::CapsLock ? CapsLockFlag : NumLockFlag);
    return;
  }
  const int code = DosCodeForKeyPosition(position, shift, ctrlOrAlt, ReadShiftFlags());
  if (code >= 0) PushKeyCode(TheMachine().keys, code);  // a full buffer drops it
}

void MachineTypedCode(int code) {
  PushKeyCode(TheMachine().keys, LetterUnderCapsLock(code, ReadShiftFlags()));
}

void MachineKeypadDigit(int digit) {
  const int code = KeypadCode(digit, ReadShiftFlags());
  if (code >= 0) PushKeyCode(TheMachine().keys, code);
}

void MachinePointerAt(int x, int y) { SetMouseModelPosition(TheMachine().mouse, x, y); }

void MachineButton(int bit, bool down) {
  Machine& m = TheMachine();
  if (bit != 1 && bit != 2) return;
  if (down) {
    m.mouse.buttons |= bit;
    NoteButtonDown(m.taps, bit, TheHost().nowNs());
  } else {
    m.mouse.buttons &= ~bit;
  }
}

void MachineSetButtons(int buttons) { TheMachine().mouse.buttons = buttons & 3; }

void MachineFocusLost() {
  Machine& m = TheMachine();
  m.mouse.buttons = 0;
  ForgetButtonTaps(m.taps);
}

void MachineSetMousePresent(bool present) { TheMachine().mouse.present = present; }

const MouseDriverModel& MachineMouse() { return TheMachine().mouse; }

bool KeyPressed() {
  Service();
  return KeyWaiting(TheMachine().keys);
}

int ReadKey() {
  Machine& m = TheMachine();
  const Host& host = TheHost();
  for (;;) {
    Service();
    if (KeyWaiting(m.keys)) return TakeKeyCode(m.keys);
    ThrowIfQuitRequested();
    m.batchEndNs = -1;  // waiting for a key ends a batch of steps: look at once
    // Wake for the next event, or after a while to present and to see a
    // signal's quit request.
    int64_t until = host.nowNs() + host.keyWaitSliceNs;
    const int64_t nextTick = MachineNextTickNs();
    if (host.ticksOnMainFlow && nextTick >= 0) until = std::min(until, nextTick);
    host.waitForKey(until);
    MachineLookAtOnce();  // something may have arrived
  }
}

bool MouseDriverReset() {
  Machine& m = TheMachine();
  const Host& host = TheHost();
  if (!m.mouse.present || (host.pointerReady != nullptr && !host.pointerReady())) return false;
  ResetMouseModel(m.mouse);
  return true;
}

void MouseDriverShow() {
  Machine& m = TheMachine();
  if (m.mouse.present) ShowMouseModel(m.mouse);
}

void MouseDriverHide() {
  Machine& m = TheMachine();
  if (m.mouse.present) HideMouseModel(m.mouse);
}

MouseDriverState MouseDriverRead() {
  Service();
  ThrowIfQuitRequested();
  Machine& m = TheMachine();
  if (!m.mouse.present) return {0, 0, 0};
  return {ButtonsWithTaps(m.taps, m.mouse.buttons, TheHost().nowNs()), m.mouse.x, m.mouse.y};
}

void MouseDriverSetPosition(int x, int y) {
  Machine& m = TheMachine();
  if (!m.mouse.present) return;
  SetMouseModelPosition(m.mouse, x, y);
  const Host& host = TheHost();
  if (host.warpPointer != nullptr) host.warpPointer(m.mouse.x, m.mouse.y);
}
