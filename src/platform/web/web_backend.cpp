// Start and end of the game in a web page, and the host the machine runs on.
#include <cstdint>

#include "platform/clock/deadline_clock.h"
#include "platform/clock/step_batch.h"
#include "platform/clock/wall_clock.h"
#include "platform/crt.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {

State& TheState() {
  static State state;
  return state;
}

namespace {
// However long a wait, the page's events and frames are seen this often:
// the page's animation frames come about every 16 ms.
constexpr int64_t SleepSliceNs = 16'000'000;
constexpr int64_t FrameIntervalNs = 16'000'000;

void Start() {
  SetStepBatchMs(PageStepBatchMs);
  LoadStoredFiles();
  WriteQuerySetup();
  RefreshPageNowNs();  // the timer's ticks count from here
}

void Stop() {
  NoSound();
  StoreChangedFiles();
  web_clear_frame();
  web_game_ended();
}

void ConsoleLine(std::string_view line) {
  web_console_line(line.data(), static_cast<int>(line.size()));
}

Host MakeHost() {
  Host host;
  host.nowNs = PageNowNs;
  // The time of day at the step's own time, read on the real clock.
  host.timeOfDayClockNs = MonotonicNowNs;
  host.sleepUntil = SleepUntil;
  host.waitForKey = WaitForKey;
  host.service = LookAfterPage;
  host.showFrame = PresentIfDue;  // with the page's next animation frame
  host.frameIntervalNs = [] { return FrameIntervalNs; };
  host.sleepSliceNs = [] { return SleepSliceNs; };
  host.sound = SpeakerOn;
  host.noSound = SpeakerOff;
  host.consoleLine = ConsoleLine;
  host.timeOfDayAt = LocalTimeOfDayAt;
  host.randomSeed = WallClockSeed;
  host.start = Start;
  host.stop = Stop;
  host.ticksOnMainFlow = true;  // the page has no second thread
  // What differs from the desktop: a step's sounds and time reads keep its
  // deadline while it runs up to this late, not StepLateWindowNs. The
  // browser's timers wake late far more often than a desktop sleep does
  // (setTimeout's 4 ms clamp, a frame being drawn, the collector), and the
  // deadline clock makes up as much before it jumps (deadline_clock.h).
  host.lateStepWindowNs = MaxDelayLagNs;
  host.serviceIntervalNs = HostServiceIntervalNs;
  // A wait for a key wakes about once a display frame to present (a key or
  // a click wakes it at once, a tick when due).
  host.keyWaitSliceNs = FrameIntervalNs;
  // The browser keeps a site's storage small: the record must fit beside
  // the settings and tunes.
  host.recordRoomBytes = 2 * 1024 * 1024;
  return host;
}
}  // namespace

}  // namespace web

const Host& LinkedHost() {
  static const Host host = web::MakeHost();
  return host;
}
