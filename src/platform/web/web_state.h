// The web back end's own state, shared by its files. The page has one flow:
// the game's code, the timer's ticks (fired by the machine from the game's
// own waits) and the page's events (queued by the page, taken at each
// wait) never overlap.
#pragma once

#include <cstdint>

#include "platform/display/presented_picture.h"
#include "platform/machine/host.h"
#include "platform/speaker/speaker_model.h"

namespace web {

// The Delay steps run in batches of 12 ms here: a key or a click wakes the
// sleeping game at once (web_page.js), and each wake-up of a page costs far
// more than a desktop sleep, so about 90 wake-ups a second keep the page's
// CPU low.
constexpr int PageStepBatchMs = 12;

struct State {
  int64_t pageNowNs = 0;
  SpeakerState speaker;
  PresentedPicture presented;
  bool pictureShown = false;  // the canvas holds a picture of the game's
  int64_t lastFileCheckNs = 0;
};

State& TheState();

// The page's clock as read at the last wake-up (or refresh): the page's
// events and timers can only come while the game sleeps, so a burst of
// Delay steps needs no fresher time, and each reading is a call out to the
// page. Never ahead of the real clock.
int64_t PageNowNs();
int64_t RefreshPageNowNs();

// The host's waits (machine/host.h): the page runs on while the game sleeps.
bool SleepUntil(int64_t wakeNs, bool wakeForInput);
void WaitForKey(int64_t untilNs);
// Takes the page's events and shows the frame when it changed and the page
// has a frame for it; stores the changed files now and then.
void LookAfterPage(int64_t nowNs, bool inputPossible);

void TakePageEvents();
// The speaker's changes, stamped by the machine, to the page.
void SpeakerOn(int hz, int64_t stampNs);
void SpeakerOff(int64_t stampNs);
void PresentIfDue();

// Files kept in the browser's storage between visits.
void LoadStoredFiles();
void StoreChangedFiles();
void WriteQuerySetup();

}  // namespace web
