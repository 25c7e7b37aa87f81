// Start and end of the game in a web page, quitting and the console.
#include <cstdint>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/keyboard_flags.h"
#include "platform/random.h"
#include "platform/step_batch.h"
#include "platform/timer_vector.h"
#include "platform/wall_clock.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace web {

State& TheState() {
  static State state;
  return state;
}

void ThrowIfQuitRequested() {
  if (TheState().quitRequested) throw QuitSignal{};
}

}  // namespace web

void PlatformStart() {
  web::State& s = web::TheState();
  ResetKeyboardFlags();
  SetStepBatchMs(web::PageStepBatchMs);
  s.clock.now = web::PageNowNs;
  s.ticks = TickSchedule{web::RefreshPageNowNs()};
  s.ticksRunning = true;
  web::LoadStoredFiles();
  web::WriteQuerySetup();
}

void PlatformStop() {
  web::State& s = web::TheState();
  s.ticksRunning = false;
  NoSound();
  web::StoreChangedFiles();
  web_clear_frame();
  web_game_ended();
}

bool QuitRequested() { return web::TheState().quitRequested; }

// The page is there, and with it the pointer.
std::string DisplayUnavailableReason() { return {}; }

// Ctrl+Break is no key of ours; closing the page leaves through the game's
// own exit.
void CheckBreak(bool) {}

void ConsoleWriteLine(std::string_view line) {
  web_console_line(line.data(), static_cast<int>(line.size()));
}

// The time of day at the step's own time, as the speaker stamps: the steps
// of a batch read the times they would one at a time (the start-up
// calibration counts steps against the clock's seconds).
TimeOfDay GetTime() { return LocalTimeOfDayAt(web::TimeOfDayNowNs(MonotonicNowNs())); }

void Randomize() { SeedRandom(WallClockSeed()); }

// The browser keeps a site's storage small: the record must fit beside the
// settings and tunes.
std::size_t RecordRoomBytes() { return 2 * 1024 * 1024; }
