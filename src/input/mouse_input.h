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
// buttons last changed: one press acts once, where it went down.
bool MouseClicked(int buttons);
void ForceNumLock();
void KeyToPointer(int mode, int key);
// The keyboard step of every waiting loop: a waiting key moves the pointer,
// clicks or cancels (KeyToPointer, mode 1); with none, the click-key run ends.
void PollKeyboardPointer();
