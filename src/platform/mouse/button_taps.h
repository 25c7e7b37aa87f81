// A tap that goes down and up between two looks of the game still reads as
// held for a while, as a real press lasts: the game polls the buttons more
// than once a step and must see it. For the back ends with a real mouse.
#pragma once

#include <cstdint>

// About the shortest press of a real mouse button, so every poll of a game
// step sees it.
constexpr int64_t TapHoldNs = 40'000'000;

struct ButtonTaps {
  int64_t heldUntilNs[3] = {};  // per button bit 1 and 2, on the monotonic clock
  bool unread[3] = {};          // went down, not read since
};

// Button `bit` (1 left, 2 right; others are ignored) went down at `nowNs`.
void NoteButtonDown(ButtonTaps& taps, int bit, int64_t nowNs);
// The window or page lost the focus: no tap is held any longer.
void ForgetButtonTaps(ButtonTaps& taps);
// `buttons` with every button still held by its tap at `nowNs`. The hold
// runs from the first read after the press at the latest: a game that
// slept past a tap's moment still sees it, for TapHoldNs from then.
int ButtonsWithTaps(ButtonTaps& taps, int buttons, int64_t nowNs);
