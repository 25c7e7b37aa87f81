// The waiting loop every dialog runs: the READY and GAME OVER dialogs, the
// questions, the About box, the pause, the colour chooser and the help
// topics. A pass polls the pointer, waits a millisecond, reads a waiting key
// (which moves the pointer, clicks at it or cancels) and tests for a click;
// every ClockUpdatePasses passes the clock is due.
#pragma once

// A dialog's clock updates come this many passes apart, about a second at
// one millisecond a pass: on the 901st pass and every 901 passes after it.
constexpr int ClockUpdatePasses = 901;

// Which comes first in a pass. The loops that only ever polled begin with
// the millisecond's wait; the others poll the pointer first.
enum class PassOrder { PollThenSleep, SleepThenPoll };

// What Esc does in the loop.
enum class EscUse {
  Ignored,       // EscPressed is left as the key set it (READY, GAME OVER, pause)
  EndsLoop,      // cleared before the key is read; Esc ends the loop at once
  EndsAfterPass  // the same, but the pass still tests for a click and counts
                 // for the clock first (the colour chooser)
};

struct DialogLoop {
  PassOrder order = PassOrder::PollThenSleep;
  EscUse esc = EscUse::Ignored;
  int passes = 0;  // passes begun
};

struct DialogPass {
  bool escape = false;    // Esc was read, in a loop that listens for it
  bool click = false;     // the left button went down, or a key clicked
  bool clockDue = false;  // this is a ClockUpdatePasses-th pass
};

// A whole pass, for loops with nothing of their own between reading the
// key and testing for a click.
DialogPass PollDialog(DialogLoop& loop);
// The two halves of a pass, for the loops that do something in between (the
// pause updates the help menu's hover, the About box its animation, a help
// menu its marked entry). The first half says whether Esc was read.
bool BeginDialogPass(DialogLoop& loop);
DialogPass FinishDialogPass(DialogLoop& loop);
