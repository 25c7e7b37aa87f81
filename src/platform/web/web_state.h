// The web back end's own state, shared by its files. The page has one flow:
// the game's code, the timer's ticks (fired from the game's own waits) and
// the page's events (queued by the page, taken at each wait) never overlap.
#pragma once

#include <cstdint>

#include "platform/button_taps.h"
#include "platform/deadline_clock.h"
#include "platform/key_buffer.h"
#include "platform/mouse_driver_model.h"
#include "platform/speaker_model.h"
#include "platform/tick_schedule.h"

namespace web {

// The Delay steps run in batches of 12 ms here, not the desktop's 8: a key
// or a click wakes the page's game at once instead of waiting for the next
// batch, and each wake-up of a page costs far more than a desktop sleep
// (about 90 wake-ups a second instead of 125 keep the page's CPU as low).
constexpr int PageStepBatchMs = 12;

struct PresentedPicture {
  uint64_t frameVersion = ~0ull;
  bool pointerVisible = false;
  int pointerX = -1, pointerY = -1;
};

struct State {
  bool quitRequested = false;
  DeadlineClock clock;
  int64_t batchEndNs = -1;  // steps due up to here run at once (step_batch.h)
  int64_t pageNowNs = 0;
  int64_t lastServiceNs = 0;
  KeyBuffer keys;
  MouseDriverModel mouse;
  ButtonTaps taps;

  bool ticksRunning = false;
  bool inTick = false;       // the timer vector is running: no ticks inside it
  int64_t tickStampNs = -1;  // the ideal time of the tick being handled
  TickSchedule ticks;

  SpeakerState speaker;
  PresentedPicture presented;
  bool pictureShown = false;  // the canvas holds a picture of the game's
  int64_t lastFileCheckNs = 0;
  int64_t delayedMs = 0;  // counted for the benchmark
  int64_t ticksFired = 0;
};

State& TheState();

// The page's clock as read at the last wake-up (or refresh): the page's
// events and timers can only come while the game sleeps, so a burst of
// Delay steps needs no fresher time, and each reading is a call out to the
// page. Never ahead of the real clock.
int64_t PageNowNs();
int64_t RefreshPageNowNs();
// The main flow's time when the page's clock reads `nowNs`: its step's
// deadline while the step runs ahead in a batch or a little late
// (step_batch.h), `nowNs` otherwise.
int64_t StepNowNs(int64_t nowNs);
// The same for the time of day, which reads the deadline however late
// while a stall at start-up is made up (TimeOfDayLateWindowNs).
int64_t TimeOfDayNowNs(int64_t nowNs);

// Takes the page's events, fires the ticks that are due and shows the
// frame when it changed and the page has a frame for it; the events and
// the picture at most every ServiceIntervalNs, the ticks every time.
void Service();
// Throws QuitSignal when a quit was asked for.
void ThrowIfQuitRequested();
// Sleeps (the page runs on) towards `untilNs`, waking for the next tick, at
// least once a display frame, and when the page wakes us for an event.
void SleepTowards(int64_t untilNs);

// Fires every tick due by now, each with its ideal time as the stamp.
void FireDueTicks(int64_t nowNs);
// The next tick's ideal time; far in the future while no timer runs.
int64_t NextTickDueNs();

void TakePageEvents();
void PresentIfDue();

// Files kept in the browser's storage between visits.
void LoadStoredFiles();
void StoreChangedFiles();
void WriteQuerySetup();

}  // namespace web
