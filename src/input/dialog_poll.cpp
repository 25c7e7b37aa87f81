/*
 * Splits a waiting pass in two: the first half polls input and counts the pass, the second reports
 * click and clock from that.
 */
#include "input/dialog_poll.h"

#include "input/mouse_input.h"
#include "platform/crt.h"
#include "platform/dos.h"

bool BeginDialogPass(DialogLoop& loop) {
  if (loop.order == PassOrder::SleepThenPoll) {
    Delay(1);
    PollPointer();
  } else {
    PollPointer();
    Delay(1);
  }
  ++loop.passes;
  const bool listensForEsc = loop.esc != EscUse::Ignored;
  // Reading a key never clears this flag, so an earlier Esc would cancel at once.
  if (listensForEsc) EscPressed = false;
  PollKeyboardPointer();
  return listensForEsc && EscPressed;
}

DialogPass FinishDialogPass(DialogLoop& loop) {
  DialogPass pass;
  if (MouseClicked(LeftButton) || KeyClick) {
    // A pass with no key waiting leaves this set, so one Enter would click again.
    KeyClick = false;
    pass.click = true;
  }
  pass.clockDue = loop.passes % ClockUpdatePasses == 0;
  return pass;
}

DialogPass PollDialog(DialogLoop& loop) {
  const bool escape = BeginDialogPass(loop);
  if (escape && loop.esc == EscUse::EndsLoop) return {.escape = true};
  DialogPass pass = FinishDialogPass(loop);
  pass.escape = escape;
  return pass;
}
