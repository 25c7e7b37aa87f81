// From the player's hand to the screen, in the real windowed game under
// Xvfb: a key typed with xdotool until its glyph shows in the code box, and
// a click on PAUSE until the button's pressed look shows. The moment the X
// server takes the key or click is read from its raw input events; the
// moment the screen shows it, from the screen itself (polled every 0.2 ms).
// Beside each, the game's own present log says how long the changed frame
// waited for its display frame; the target is under 10 ms above that wait.
//
// Through a sound server (GLYFALL_BENCH_AUDIO names SDL's driver,
// GLYFALL_BENCH_SINK the server's null sink), the clicks' press sounds are
// timed as well, from the click to the sound reaching the sink: clicks
// 0.8 s apart (the audio device open) and, after them, CONTINUE clicked
// after 3.5 s of the pause's silence (the device closed before it); the
// target is under 40 ms.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "window/x_session.h"
#include "window_bench.h"
#include "window_sound_onsets.h"

extern char** environ;

namespace {
constexpr int KeyTrials = 20;
constexpr int ClickTrials = 10;
constexpr int QuietClickTrials = 5;
constexpr int QuietClickGapMs = 3500;  // the game closes its device after 2 s of silence
constexpr int64_t GiveUpNs = 1'000'000'000;

struct ScreenArea {
  int x, y, w, h;  // on the root window
};

// The picture's rectangle (corners inclusive, screen pixels) at 2x in the window.
ScreenArea PictureRegion(const Geometry& g, int x1, int y1, int x2, int y2) {
  return {g.x + 2 * x1, g.y + 2 * y1, 2 * (x2 - x1 + 1), 2 * (y2 - y1 + 1)};
}

std::vector<uint32_t> Grab(Display* display, const ScreenArea& r) {
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), r.x, r.y, r.w, r.h, AllPlanes, ZPixmap);
  std::vector<uint32_t> pixels;
  if (image == nullptr) return pixels;
  for (int y = 0; y < r.h; ++y) {
    for (int x = 0; x < r.w; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

// xdotool, started and left to run (its own start-up is not what we time).
pid_t StartXdotool(const std::string& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> args{"xdotool"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("DISPLAY", display.c_str(), 1);
  pid_t pid = -1;
  posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ);
  return pid;
}

struct Trial {
  int64_t inputNs = -1, shownNs = -1;
};

// One action: the time the server took it and the time the region changed.
Trial TimeAction(Display* display, const std::string& displayName, const ScreenArea& region,
                 const std::vector<std::string>& action, int rawType) {
  const std::vector<uint32_t> before = Grab(display, region);
  Trial trial;
  const pid_t tool = StartXdotool(displayName, action);
  const int64_t start = MonotonicNs();
  while (MonotonicNs() - start < GiveUpNs) {
    while (trial.inputNs < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == GenericEvent && XGetEventData(display, &event.xcookie)) {
        if (event.xcookie.evtype == rawType) trial.inputNs = MonotonicNs();
        XFreeEventData(display, &event.xcookie);
      }
    }
    if (Grab(display, region) != before) {
      trial.shownNs = MonotonicNs();
      break;
    }
    timespec t{0, 200'000};
    nanosleep(&t, nullptr);
  }
  // Leftover raw events (the release) are not this trial's.
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
  waitpid(tool, nullptr, 0);
  return trial;
}

std::string Environment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0 ? value : otherwise;
}

// From each trial's input to the first sound on the sink after it.
void ReportSound(const char* what, const std::vector<Trial>& trials, SoundOnsets& onsets) {
  std::vector<double> latencies;
  int missed = 0;
  for (const Trial& t : trials) {
    const int64_t onset = t.inputNs < 0 ? -1 : onsets.FirstFrom(t.inputNs);
    if (onset < 0 || onset - t.inputNs > GiveUpNs) {
      ++missed;
      continue;
    }
    latencies.push_back((onset - t.inputNs) / 1e6);
    std::printf("  %-6s input->sound %7.2f ms\n", what, latencies.back());
  }
  if (latencies.empty()) {
    std::printf("%s: no sound heard (%d missed)\n\n", what, missed);
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf(
      "%s: %zu trials, %d missed; input->sound median %.2f ms, worst %.2f ms (target < 40 ms)\n\n",
      what, latencies.size(), missed, latencies[latencies.size() / 2], latencies.back());
}

void Report(const char* what, const std::vector<Trial>& trials,
            const std::vector<PresentRecord>& presents) {
  std::vector<double> totals, aboveWait;
  int missed = 0;
  for (const Trial& t : trials) {
    if (t.inputNs < 0 || t.shownNs < 0) {
      ++missed;
      continue;
    }
    // The present that showed it: the last one before the screen changed
    // (an earlier one after the input may have shown something else, the
    // change then waiting for the next display frame).
    int64_t waited = 0;
    int64_t presentAt = -1;
    for (const PresentRecord& p : presents) {
      if (p.atNs > t.shownNs) break;
      if (p.atNs >= t.inputNs) {
        waited = p.waitedNs;
        presentAt = p.atNs;
      }
    }
    const double total = (t.shownNs - t.inputNs) / 1e6;
    totals.push_back(total);
    aboveWait.push_back(total - waited / 1e6);
    std::printf("  %-6s input->screen %6.2f ms  frame wait %5.2f ms  input->present %6.2f ms\n",
                what, total, waited / 1e6, presentAt >= 0 ? (presentAt - t.inputNs) / 1e6 : -1.0);
  }
  if (totals.empty()) {
    std::printf("%s: no trial showed on screen (%d missed)\n", what, missed);
    return;
  }
  std::sort(totals.begin(), totals.end());
  std::sort(aboveWait.begin(), aboveWait.end());
  std::printf(
      "%s: %zu trials, %d missed; input->screen median %.2f ms, worst %.2f ms; "
      "above the frame wait median %.2f ms, worst %.2f ms (target < 10 ms)\n\n",
      what, totals.size(), missed, totals[totals.size() / 2], totals.back(),
      aboveWait[aboveWait.size() / 2], aboveWait.back());
}
}  // namespace

int main() {
  const std::string audio = Environment("GLYFALL_BENCH_AUDIO", "dummy");
  const std::string sink = Environment("GLYFALL_BENCH_SINK", "");
  std::unique_ptr<SoundOnsets> onsets;
  if (!sink.empty()) onsets = std::make_unique<SoundOnsets>(sink);
  XSession x(1600, 1200, false);
  const std::string folder = MakeGameFolder("latency", GLYFALL_DATA_DIR, {});
  // Through a sound server the music is off: the press sounds are timed
  // against silence (the tick sounds aside).
  std::ofstream(folder + "/glyfall2.cfg") << "openingonoff=off;\r\n";
  if (onsets) std::ofstream(folder + "/glyfall.cfg") << "music=off;\r\n";
  const std::string log = folder + "/game.txt.err";
  Program game = StartProgram(x, Environment("GLYFALL_BENCH_GAME", GLYFALL_BINARY), folder,
                              folder + "/game.txt", false,
                              {"SDL_AUDIODRIVER=" + audio, "GLYFALL_PRESENT_LOG=1"});
  unsigned long window = 0;
  if (!x.WaitForWindow("Glyfall", 5000, window)) {
    std::fprintf(stderr, "the game's window did not open\n");
    return 1;
  }
  SleepMs(6000);
  const Geometry g = x.WindowGeometry(window);
  x.Xdotool({"mousemove", std::to_string(g.x + 651), std::to_string(g.y + 455), "click", "1"});
  SleepMs(1500);

  Display* display = XOpenDisplay(x.DisplayName().c_str());
  int opcode = 0, event = 0, error = 0;
  int major = 2, minor = 0;
  if (display == nullptr || !XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    std::fprintf(stderr, "no XInput 2 on the X server\n");
    return 1;
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XSync(display, False);

  // Keys: a letter shows its glyph in the code box; Backspace takes it off.
  const ScreenArea codeBox = PictureRegion(g, 51, 431, 138, 454);
  std::vector<Trial> keys;
  const std::string letters = "qwertyuiopasdfghjklz";
  for (int i = 0; i < KeyTrials; ++i) {
    keys.push_back(TimeAction(display, x.DisplayName(), codeBox,
                              {"key", std::string(1, letters[i % letters.size()])},
                              XI_RawKeyPress));
    SleepMs(200);
    x.Xdotool({"key", "BackSpace"});
    SleepMs(300);
  }
  // Clicks: PAUSE and CONTINUE in turn, each pressed in.
  x.Xdotool({"mousemove", std::to_string(g.x + 2 * 513), std::to_string(g.y + 2 * 410)});
  SleepMs(300);
  const ScreenArea pauseButton = PictureRegion(g, 478, 397, 548, 423);
  std::vector<Trial> clicks;
  for (int i = 0; i < ClickTrials; ++i) {
    clicks.push_back(
        TimeAction(display, x.DisplayName(), pauseButton, {"click", "1"}, XI_RawButtonPress));
    SleepMs(800);
  }
  std::vector<Trial> quietClicks;
  if (onsets) {
    SleepMs(QuietClickGapMs);
    // PAUSE from play (its tick sounds keep the device open), then CONTINUE
    // after 3.5 s of the pause's silence: the second of each pair counts.
    for (int i = 0; i < 2 * QuietClickTrials; ++i) {
      const Trial trial =
          TimeAction(display, x.DisplayName(), pauseButton, {"click", "1"}, XI_RawButtonPress);
      if (i % 2 == 1) quietClicks.push_back(trial);
      SleepMs(QuietClickGapMs);
    }
  }
  XCloseDisplay(display);
  kill(game.pid, SIGTERM);
  int code = 0;
  WaitForExit(game, 5000, code);
  Kill(game);

  const std::vector<PresentRecord> presents = ReadPresentLog(log);
  std::printf("Xvfb 1600x1200, the game at 2x, SDL_AUDIODRIVER=%s\n\n", audio.c_str());
  Report("key", keys, presents);
  Report("click", clicks, presents);
  if (onsets) {
    ReportSound("click", clicks, *onsets);
    ReportSound("quiet click", quietClicks, *onsets);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
