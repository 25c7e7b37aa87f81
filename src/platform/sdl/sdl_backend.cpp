// Start and end of the windowed game's platform, signals and quitting.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/clock/deadline_clock.h"
#include "platform/clock/step_batch.h"
#include "platform/clock/wall_clock.h"
#include "platform/sdl/quiet_standard_error.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

State& TheState() {
  static State state;
  return state;
}

namespace {
// Every signal that asks a program to end: Ctrl+C, a kill, the terminal
// closed or the player logging out (SIGHUP), Ctrl+\ (SIGQUIT).
constexpr int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction oldActions[std::size(QuitSignals)]{};
bool signalsInstalled = false;

void OnQuitSignal(int) { quitRequested.store(true); }

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a sleep ends and the quit is seen
  for (size_t i = 0; i < std::size(QuitSignals); ++i) {
    sigaction(QuitSignals[i], &action, &oldActions[i]);
  }
  signalsInstalled = true;
}

void RestoreSignalHandlers() {
  if (!signalsInstalled) return;
  for (size_t i = 0; i < std::size(QuitSignals); ++i) {
    sigaction(QuitSignals[i], &oldActions[i], nullptr);
  }
  signalsInstalled = false;
}
}  // namespace

bool EnsureVideo() {
  State& s = TheState();
  if (s.videoReady) return true;
  int failed = 0;
  {
    // The display libraries tried on the way print their own complaints;
    // the one line the game prints says it all.
    const QuietStandardError quiet;
    failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (failed != 0) {
    s.displayUnavailableReason = SDL_GetError();
    return false;
  }
  // SDL falls back to drawing into memory when it finds no display; a
  // window nobody sees is no display, unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      (requested == nullptr || std::strstr(requested, driver) == nullptr)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const bool noVariables = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    s.displayUnavailableReason = noVariables ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                             : "SDL found no usable video driver";
    return false;
  }
  s.videoReady = true;
  s.displayUnavailableReason.clear();
  SDL_ShowCursor(SDL_DISABLE);  // over our window we draw the game's pointer
  SDL_StopTextInput();          // keys by their position, no input method
  return true;
}

namespace {
void Start() {
  // Our own handlers turn the quit signals into the game's way out.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_Init(0);
  InstallSignalHandlers();
  TheState().logPresents = std::getenv("GLYFALL_PRESENT_LOG") != nullptr;
  // For measurements: the batch's length, and a wait blind to the input.
  if (const char* batchMs = std::getenv("GLYFALL_STEP_BATCH_MS")) {
    SetStepBatchMs(std::atoi(batchMs));
    TheState().batchChosenByHand = true;
  }
  TheState().inputWake = std::getenv("GLYFALL_INPUT_WAKE") == nullptr ||
                         std::string(std::getenv("GLYFALL_INPUT_WAKE")) != "0";
  // The window at once: the start-up's lines show in it as on a text screen.
  OpenWindow();
  OpenSpeaker();
  StartTicks();
}

void Stop() {
  HoldErrorMessage();
  StopTicks();
  CloseSpeaker();
  State& s = TheState();
  // With the X server gone there is nothing left to close there; asking
  // would only meet the dead connection again.
  if (!displayLost.load()) {
    DestroyWindow();
    if (s.videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoReady = false;
    SDL_Quit();
  }
  RestoreSignalHandlers();
}

// A wait for a key wakes this often to present and to see a signal's quit
// request (an event wakes it at once).
constexpr int64_t KeyWaitSliceNs = 8'000'000;

Host MakeHost() {
  Host host;
  host.nowNs = MonotonicNowNs;
  host.sleepUntil = SleepUntil;
  host.inputWakesSleep = [] { return TheState().screen.inputConnection != nullptr; };
  host.waitForKey = WaitForKey;
  host.service = LookAfterWindow;
  host.presentDueNs = PresentDueNs;
  host.present = [] { PresentIfDue(false); };
  host.showFrame = ShowFrame;
  host.frameIntervalNs = FrameIntervalNs;
  host.sleepSliceNs = SleepSliceNs;
  host.sound = SpeakerOn;
  host.noSound = SpeakerOff;
  host.consoleLine = ConsoleLine;
  host.pointerReady = EnsureVideo;  // a pointer is there once the display system starts
  host.displayUnavailableReason = [] { return TheState().displayUnavailableReason; };
  host.warpPointer = WarpPointer;
  host.timeOfDayAt = LocalTimeOfDayAt;
  host.randomSeed = WallClockSeed;
  host.nextTickNs = [] {
    const State& s = TheState();
    return s.ticks ? s.ticks->NextTickNs() : int64_t{-1};
  };
  host.start = Start;
  host.stop = Stop;
  host.lateStepWindowNs = StepLateWindowNs;
  host.serviceIntervalNs = HostServiceIntervalNs;
  host.keyWaitSliceNs = KeyWaitSliceNs;
  // A few thousand games, read back by the report in well under a second.
  host.recordRoomBytes = 8 * 1024 * 1024;
  return host;
}
}  // namespace

}  // namespace sdl

const Host& LinkedHost() {
  static const Host host = sdl::MakeHost();
  return host;
}
