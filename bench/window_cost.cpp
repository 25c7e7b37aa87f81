// What the windowed game costs, beside its peer in the same run: the real
// game under the SDL back end in Xvfb at 1600x1200 (so the window is 2x),
// READY, 20 s of play at SLOW after a click on GO, and paused; then Debian's
// tuxtype (a falling-words SDL game) in its menu, playing Fish Cascade and
// paused; and a bare 1 kHz sleep loop as the machine's floor. Reports CPU
// (the process and each thread), resident memory, threads and redraws.
//
// Both games play through the audio driver GLYFALL_BENCH_AUDIO names
// (SDL's dummy device when unset). Through a sound server, whose process
// ids GLYFALL_BENCH_SOUND_SERVER lists (comma-separated), the server's own
// CPU while each phase runs is counted beside the program's, less what the
// server takes idle in the same time: a game cannot look cheap by moving
// its work into the server.
//
// Needs Debian's xvfb, xdotool and tuxtype; bench/run_window_benchmarks.sh
// installs them, starts the sound servers and runs this once through each.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound_server.h"
#include "window/x_session.h"
#include "window_bench.h"

namespace {
constexpr int IdleSeconds = 10;
constexpr int PlaySeconds = 20;
constexpr const char* TuxtypeBinary = "/usr/games/tuxtype";
// After a click that ends the sound (PAUSE), before the quiet is measured:
// the game closes its audio device after 2 s of silence.
constexpr int QuietSettleMs = 3000;

// GLYFALL_BENCH_GAME: another build of the game to measure (an older one,
// for a before and after).
std::string GameBinary() {
  const char* binary = std::getenv("GLYFALL_BENCH_GAME");
  return binary != nullptr && *binary != 0 ? binary : GLYFALL_BINARY;
}

std::string AudioDriver() {
  const char* driver = std::getenv("GLYFALL_BENCH_AUDIO");
  return driver != nullptr && *driver != 0 ? driver : "dummy";
}

// The server's CPU so far, and its share of a core between two readings.
struct ServerReading {
  int64_t wallNs;
  uint64_t cpuNs;
};
std::vector<pid_t> Server() { return SoundServerProcesses(); }
ServerReading ReadServer() { return {MonotonicNs(), ProcessesCpuNs(Server())}; }
double ServerPercent(const ServerReading& from, const ServerReading& to) {
  return to.wallNs > from.wallNs ? 100.0 * (to.cpuNs - from.cpuNs) / (to.wallNs - from.wallNs) : 0;
}

// The server's CPU with no program playing, in percent of a core.
double ServerIdlePercent = 0;

// A phase measured: CPU and memory from /proc, redraws from the X server
// and, for our game, presents from its own log.
PhaseFigures Measure(const std::string& name, pid_t pid, int seconds, DamageCounter& damage,
                     const std::string& presentLog) {
  const ServerReading serverFrom = ReadServer();
  const ProcessSample from = SampleProcess(pid);
  SleepMs(seconds * 1000);
  const ProcessSample to = SampleProcess(pid);
  PhaseFigures f = Figures(name, from, to);
  if (!Server().empty())
    f.serverSharePercent = ServerPercent(serverFrom, ReadServer()) - ServerIdlePercent;
  const double wall = (to.wallNs - from.wallNs) / 1e9;
  f.damagePerSecond = damage.CountBetween(from.wallNs, to.wallNs) / wall;
  if (!presentLog.empty()) {
    int presents = 0;
    for (const PresentRecord& p : ReadPresentLog(presentLog)) {
      presents += p.atNs >= from.wallNs && p.atNs < to.wallNs;
    }
    f.presentsPerSecond = presents / wall;
  }
  return f;
}

void ClickPicture(XSession& x, unsigned long window, int pictureX, int pictureY) {
  const Geometry g = x.WindowGeometry(window);
  x.Xdotool({"mousemove", std::to_string(g.x + 2 * pictureX + 1),
             std::to_string(g.y + 2 * pictureY + 1), "click", "1"});
}

// The peer is an SDL 1.2 program, whose PulseAudio driver is "pulse" (SDL
// 2's "pulseaudio" would leave it without sound, and cheaper than it is).
std::string PeerAudioDriver() {
  const std::string driver = AudioDriver();
  return driver == "pulseaudio" ? "pulse" : driver;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// A program's CPU and its share of the sound server's.
double WithServer(const PhaseFigures& f) { return f.cpuPercent + f.serverSharePercent; }

struct GameFigures {
  PhaseFigures ready, playing, paused;
};

// READY, a click on GO and 20 s of play, and (when `pause`) a click on PAUSE.
GameFigures RunGame(XSession& x, const std::string& folder, const std::string& label,
                    std::vector<std::string> environment, bool pause) {
  GameFigures figures;
  const std::string log = folder + "/" + label + ".txt.err";
  environment.push_back("SDL_AUDIODRIVER=" + AudioDriver());
  environment.push_back("GLYFALL_PRESENT_LOG=1");
  x.Xdotool({"mousemove", "1599", "1199"});
  Program game =
      StartProgram(x, GameBinary(), folder, folder + "/" + label + ".txt", false, environment);
  unsigned long window = 0;
  if (!x.WaitForWindow("Glyfall", 5000, window)) {
    std::fprintf(stderr, "the game's window did not open\n");
    std::exit(1);
  }
  SleepMs(6000);  // calibration and set-up: READY waits
  DamageCounter damage(x.DisplayName(), window);
  figures.ready = Measure("READY", game.pid, IdleSeconds, damage, log);
  PrintFigures(label, figures.ready);
  ClickPicture(x, window, 325, 227);  // GO !
  SleepMs(1000);
  figures.playing = Measure("playing", game.pid, PlaySeconds, damage, log);
  PrintFigures(label, figures.playing);
  WritePngFile("/tmp/" + label + "-bench-playing.png", x.Capture(window));
  if (pause) {
    ClickPicture(x, window, 513, 410);  // PAUSE
    SleepMs(QuietSettleMs);
    figures.paused = Measure("paused", game.pid, IdleSeconds, damage, log);
    PrintFigures(label, figures.paused);
    WritePngFile("/tmp/" + label + "-bench-paused.png", x.Capture(window));
  }
  kill(game.pid, SIGTERM);
  int code = 0;
  WaitForExit(game, 5000, code);
  Kill(game);
  std::printf("\n");
  return figures;
}
}  // namespace

int main() {
  if (access(TuxtypeBinary, X_OK) != 0) {
    std::fprintf(stderr, "tuxtype is missing: apt-get install tuxtype (the peer)\n");
    return 1;
  }
  namespace fs = std::filesystem;
  XSession x(1600, 1200, false);
  std::printf("Xvfb %s at 1600x1200, no window manager, SDL_AUDIODRIVER=%s\n\n",
              x.DisplayName().c_str(), AudioDriver().c_str());
  if (!Server().empty()) {
    const ServerReading from = ReadServer();
    SleepMs(IdleSeconds * 1000);
    ServerIdlePercent = ServerPercent(from, ReadServer());
    std::printf("server   idle, nobody playing: %.3f%% of a core (the baseline of its shares)\n\n",
                ServerIdlePercent);
  }

  const double floor = SleepLoopFloorPercent(IdleSeconds);
  std::printf("floor    bare 1 kHz clock_nanosleep loop: %.3f%% of a core\n\n", floor);

  // Our game, straight to READY (no opening), with its music as it comes.
  const std::string folder = MakeGameFolder("bench", GLYFALL_DATA_DIR, {});
  std::ofstream(folder + "/glyfall2.cfg") << "openingonoff=off;\r\n";
  const GameFigures ours = RunGame(x, folder, "glyfall", {}, true);
  // The same with the accelerated renderer forced (here Mesa's software
  // GL): what the present path choice saves.
  // GLYFALL_BENCH_ONLY_GAME=1: our game alone, for comparing builds quickly.
  const char* onlyGame = std::getenv("GLYFALL_BENCH_ONLY_GAME");
  const bool variants = onlyGame == nullptr || std::string(onlyGame) != "1";
  const GameFigures gl = variants
                             ? RunGame(x, folder, "glyf-gl", {"GLYFALL_PRESENT=accelerated"}, false)
                             : GameFigures{};
  // The same with the wait blind to input (events pumped every batch): what
  // waking for input saves.
  const GameFigures blind =
      variants ? RunGame(x, folder, "glyf-blind", {"GLYFALL_INPUT_WAKE=0"}, true) : GameFigures{};
  if (!variants) return 0;
  const PhaseFigures& ready = ours.ready;
  const PhaseFigures& playing = ours.playing;
  const PhaseFigures& paused = ours.paused;

  // The peer: menu, Fish Cascade (Easy, Short Words), paused with Esc.
  const std::string home = folder + "/tuxtype-home";
  fs::create_directories(home);
  Program peer =
      StartProgram(x, TuxtypeBinary, folder, folder + "/tuxtype.txt", false,
                   {"SDL_AUDIODRIVER=" + PeerAudioDriver(), "HOME=" + home}, {"--window"});
  unsigned long peerWindow = 0;
  if (!x.WaitForWindow("Tux Typing", 10000, peerWindow)) {
    std::fprintf(stderr, "tuxtype's window did not open\n");
    return 1;
  }
  SleepMs(3000);
  x.Xdotool({"windowfocus", std::to_string(peerWindow)});
  DamageCounter peerDamage(x.DisplayName(), peerWindow);
  const PhaseFigures peerMenu = Measure("menu", peer.pid, IdleSeconds, peerDamage, "");
  PrintFigures("tuxtype", peerMenu);
  for (int i = 0; i < 3; ++i) {
    x.Xdotool({"key", "Return"});
    SleepMs(1500);
  }
  const PhaseFigures peerPlaying = Measure("playing", peer.pid, PlaySeconds, peerDamage, "");
  PrintFigures("tuxtype", peerPlaying);
  WritePngFile("/tmp/tuxtype-bench-playing.png", x.Capture(peerWindow));
  x.Xdotool({"key", "Escape"});
  SleepMs(QuietSettleMs);
  const PhaseFigures peerPaused = Measure("paused", peer.pid, IdleSeconds, peerDamage, "");
  PrintFigures("tuxtype", peerPaused);
  Kill(peer);

  std::printf(
      "\nratios (glyfall / tuxtype; glyfall / floor), each with its share of the sound server\n");
  std::printf("  playing  %.3f%% against %.3f%%: %.2f (target <= 1.00)\n", WithServer(playing),
              WithServer(peerPlaying), Ratio(WithServer(playing), WithServer(peerPlaying)));
  std::printf(
      "  READY    %.3f%% of a core (target < 0.5%%): %.2f x the peer's menu, %.2f x the floor\n",
      WithServer(ready), Ratio(WithServer(ready), WithServer(peerMenu)),
      Ratio(WithServer(ready), floor));
  std::printf(
      "  paused   %.3f%% of a core (target < 0.5%%): %.2f x the peer's pause, %.2f x the floor\n",
      WithServer(paused), Ratio(WithServer(paused), WithServer(peerPaused)),
      Ratio(WithServer(paused), floor));
  std::printf("  resident %.1f MB (target < 40 MB), the peer %.1f MB\n",
              playing.residentKb / 1024.0, peerPlaying.residentKb / 1024.0);
  std::printf("  threads  %d (target 3 at most: main flow, timer, audio), the peer %d\n",
              playing.threads, peerPlaying.threads);
  std::printf(
      "  the accelerated renderer (software GL here) instead: READY %.3f%%, playing %.3f%%, "
      "%.1f MB, %d threads\n",
      gl.ready.cpuPercent, gl.playing.cpuPercent, gl.playing.residentKb / 1024.0,
      gl.playing.threads);
  std::printf(
      "  the wait blind to input instead: READY %.3f%%, playing %.3f%% (%.2f x the peer), "
      "paused %.3f%%\n",
      blind.ready.cpuPercent, blind.playing.cpuPercent,
      Ratio(blind.playing.cpuPercent, peerPlaying.cpuPercent), blind.paused.cpuPercent);
  std::printf("screenshots of the phases in /tmp/*-bench-*.png\n");
  fs::remove_all(folder);
  return 0;
}
