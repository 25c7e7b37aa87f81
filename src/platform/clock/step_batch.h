// The main flow's wait steps in short batches. The game's loops make a
// thousand Delay (1) steps a second; none of them needs a wake-up of its
// own, because every step carries its own deadline: the speaker stamps its
// changes with it (and plays them a fixed latency later), the time of day
// is read through it, and the picture is shown at most once a display frame
// anyway. So a Delay that wakes at its deadline lets the next steps, due
// within the batch, run at once, ahead of their deadlines, and the events
// are pumped once for them all. A batch never reaches past the next timer
// tick: the steps before a tick see what the tick changes only after it, as
// they would one at a time.
#pragma once

#include <cstdint>

// Steps a batch spans: the one that woke and those due in the next 7 ms.
// A key or click waits at most this long for the next pump, and the game
// needs the same CPU as with a wake-up every 8 ms.
constexpr int DefaultStepBatchMs = 8;
// Where the player's input wakes the wait (X11), a key or click never waits
// for a batch's end, so batches can be long: each wake-up of the process
// costs more than the steps it runs. A batch still ends at the next timer
// tick, and while the picture changes at the next display frame.
constexpr int InputWakeStepBatchMs = 32;

// A Sound, NoSound or time read on the main flow this close after the last
// Delay's deadline is taken as falling on it (the step is still running).
constexpr int64_t StepLateWindowNs = 5'000'000;

// For measurements: 1 runs every step on its own.
void SetStepBatchMs(int ms);
int StepBatchMs();

// Where input wakes the wait, a batch that would run right up to the next
// timer tick stops this long before it. The step after a batch waits for
// its deadline, and one due after the tick waits for the tick even when a
// key comes (it must see what the tick changes): run ahead to the tick, a
// batch left the key waiting for as long as it ran ahead, up to 31 ms, for
// one key in four. The steps of the last 2 ms run as a short batch of their
// own, one wake-up more a tick.
constexpr int64_t InputWakeTickMarginNs = 2'000'000;

// The last deadline a batch that woke at `wakeDeadlineNs` runs ahead to:
// the batch on, but before the next timer tick (`nextTickNs`; -1 when no
// timer runs), and when it wakes earlier than `tickMarginNs` before the
// tick, before that.
int64_t StepBatchEnd(int64_t wakeDeadlineNs, int64_t nextTickNs, int64_t tickMarginNs = 0);

// The earliest time the step due at `deadlineNs` may run ahead of it, as
// the first of a batch woken by the player's input (a key waiting is read
// at once rather than at the batch's end): no more than the batch's length
// ahead, and not before the next timer tick (`nextTickNs`; -1 when no timer
// runs) when it is due at or after that tick.
int64_t StepRunAheadFromNs(int64_t deadlineNs, int64_t nextTickNs);

// The main flow's time now: the step's own deadline (`deadlineNs`, -1
// before the first Delay) while the step runs ahead of it in a batch or
// at most `lateWindowNs` after it; the clock's `nowNs` otherwise.
int64_t StepTimeNs(int64_t deadlineNs, int64_t nowNs, int64_t lateWindowNs = StepLateWindowNs);

// The late window for the time of day the main flow reads: `usualNs`, but
// while a stall is made up (MainFlowStall) any lateness, so that each step
// of the catch-up reads its own time and the calibration counts it.
int64_t TimeOfDayLateWindowNs(int64_t usualNs);
