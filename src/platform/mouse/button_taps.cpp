/*
 * Stretches a button press so that a reader polling later still sees it.
 */
#include "platform/mouse/button_taps.h"

#include <algorithm>

void NoteButtonDown(ButtonTaps& taps, int bit, int64_t nowNs) {
  if (bit != 1 && bit != 2) return;
  taps.heldUntilNs[bit] = nowNs + TapHoldNs;
  taps.unread[bit] = true;
}

void ForgetButtonTaps(ButtonTaps& taps) { taps = ButtonTaps{}; }

int ButtonsWithTaps(ButtonTaps& taps, int buttons, int64_t nowNs) {
  for (int bit = 1; bit <= 2; ++bit) {
    if (taps.unread[bit]) {
      // The first read after a press restarts the hold from now, so a press noted long before is
      // still seen.
      taps.heldUntilNs[bit] = std::max(taps.heldUntilNs[bit], nowNs + TapHoldNs);
      taps.unread[bit] = false;
    }
    if (nowNs < taps.heldUntilNs[bit]) buttons |= bit;
  }
  return buttons;
}
