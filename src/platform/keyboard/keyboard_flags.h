// The BIOS keyboard flag byte (Num Lock, Caps Lock) and what the locks do to
// the codes a key gives. The byte is atomic: any thread may read it.
#pragma once

#include <cstdint>

#include "platform/dos.h"

void ResetKeyboardFlags();
void ToggleKeyboardFlag(uint8_t flag);

// A letter's code under the Caps Lock flag: 'a'-'z' and 'A'-'Z' swap case
// while Caps Lock is on, as a real keyboard gives them. Other codes pass.
int LetterUnderCapsLock(int code, uint8_t flags);

// Keypad key `digit` (0-9) under the Num Lock flag: the digit while Num Lock
// is on, otherwise the extended code of its second meaning (7 Home, 8 up,
// 9 PgUp, 4 left, 6 right, 1 End, 2 down, 3 PgDn, 0 Ins). -1 for keypad 5
// with Num Lock off, which gives nothing.
int KeypadCode(int digit, uint8_t flags);
