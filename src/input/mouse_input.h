// Pointer and keyboard input: the mouse driver wrapped, click edges and the
// keypad standing in for the mouse.
#pragma once

#include <cstdint>

struct MouseStateRecord {
  int16_t x = 0, y = 0;
};
extern MouseStateRecord MouseState;
extern int16_t ClickCount;
extern bool KeyClick;
extern int16_t KeyClickCount;
extern bool EscPressed;

void ResetInputCounters();
bool ResetMouse();
void SetPointer(int x, int y);
void PollPointer();
void ShowPointer();
void HidePointer();
// True on the first poll that finds exactly `buttons` held since the held
// buttons last changed: one press acts once, where it went down. A new
// press away from the pointer last read waits for the next PollPointer,
// which reads the press's place.
bool MouseClicked(int buttons);
// The pointer of the last poll lies in (x1, y1)-(x2, y2), corners included.
bool PointerIn(int x1, int y1, int x2, int y2);
void ForceNumLock();
// Where the key KeyToPointer works on comes from: it reads the waiting key
// itself, or the caller has read it already and hands it on.
enum class KeySource { ReadsKey, GivenKey };
// The keypad and arrow keys move the pointer, Enter and keypad 5 click at it
// and Esc sets EscPressed; `key` is used only with KeySource::GivenKey.
void KeyToPointer(KeySource source, int key = 0);
// The keyboard step of every waiting loop: a waiting key moves the pointer,
// clicks or cancels (KeyToPointer reading it); with none, the click-key run
// ends.
void PollKeyboardPointer();
