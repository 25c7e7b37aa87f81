/*
 * Each press is stored as a hold deadline that later polls merge into the real buttons, until time
 * passes it.
 */
#include "platform/button_taps.h"

void NoteButtonDown(ButtonTaps& taps, int bit, int64_t nowNs) {
  if (bit == 1 || bit == 2) taps.heldUntilNs[bit] = nowNs + TapHoldNs;
}

void ForgetButtonTaps(ButtonTaps& taps) { taps = ButtonTaps{}; }

int ButtonsWithTaps(const ButtonTaps& taps, int buttons, int64_t nowNs) {
  for (int bit = 1; bit <= 2; ++bit) {
    if (nowNs < taps.heldUntilNs[bit]) buttons |= bit;
  }
  return buttons;
}
