// The text console: each line goes to standard output and, until graphics
// start, onto the window's text screen. A start-up that ends in an error
// keeps the message on screen for a player who started the game from a menu.
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "platform/graphics/driver_file.h"
#include "platform/sdl/sdl_state.h"

extern const char BuiltInFontSource[];

namespace sdl {
namespace {
// How long an error message stays without a key or a click: long enough to
// read it, short enough not to leave a stuck window behind.
constexpr uint32_t ErrorHoldMs = 10'000;
// The hold looks at the quit request (a signal) this often.
constexpr int HoldWaitSliceMs = 50;

const decltype(DriverResources::font)& BuiltInFont() {
  static const DriverResources resources = DefaultDriverResources(BuiltInFontSource);
  return resources.font;
}

bool IsErrorLine(std::string_view line) { return line.rfind("ERROR", 0) == 0; }
}  // namespace

void ReleaseConsole() {
  State& s = TheState();
  s.console = TextScreen{};
  std::vector<uint8_t>().swap(s.consolePixels);
}

// From a terminal the message stays in the terminal; from a menu nobody sees
// standard output, so the window keeps it until a key, a click, closing the
// window or the time is up.
void HoldErrorMessage() {
  State& s = TheState();
  if (s.screen.window == nullptr || s.graphicsSeen || !IsErrorLine(s.console.lastLine)) return;
  if (quitRequested.load() || isatty(STDOUT_FILENO)) return;
  const uint64_t endMs = SDL_GetTicks64() + ErrorHoldMs;
  for (;;) {
    PresentIfDue(true);
    const uint64_t nowMs = SDL_GetTicks64();
    if (nowMs >= endMs || quitRequested.load()) return;
    SDL_Event event;
    const int waitMs = static_cast<int>(std::min<uint64_t>(HoldWaitSliceMs, endMs - nowMs));
    if (!SDL_WaitEventTimeout(&event, waitMs)) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_KEYDOWN:
      case SDL_MOUSEBUTTONDOWN:
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
        s.screen.needsRedraw = true;
        break;
      default:
        break;
    }
  }
}

void ConsoleLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  State& s = TheState();
  if (s.graphicsSeen) return;
  WriteTextLine(s.console, line);
  if (s.consolePixels.empty())
    s.consolePixels.resize(static_cast<size_t>(ScreenWidth) * ScreenHeight);
  DrawTextScreen(s.console, BuiltInFont(), s.consolePixels.data());
  ++s.consoleVersion;
  PresentIfDue(true);  // on the screen at once, as the text screen wrote it
}

}  // namespace sdl
