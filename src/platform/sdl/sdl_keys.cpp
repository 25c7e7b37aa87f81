// The keyboard: keys by their position (scancodes) to the DOS codes the
// game reads, into the BIOS-like buffer.
#include "platform/crt.h"
#include "platform/key_positions.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

// SDL's scancodes are the USB numbering of key positions.
static_assert(SDL_SCANCODE_A == key_position::A && SDL_SCANCODE_0 == key_position::Digit0 &&
              SDL_SCANCODE_KP_0 == key_position::Keypad0 &&
              SDL_SCANCODE_KP_PERIOD == key_position::KeypadPeriod &&
              SDL_SCANCODE_UP == key_position::Up && SDL_SCANCODE_F10 == key_position::F10);

int DosCodeForKey(SDL_Scancode scancode, uint16_t modifiers, uint8_t flags) {
  return DosCodeForKeyPosition(scancode, (modifiers & KMOD_SHIFT) != 0,
                               (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0, flags);
}

}  // namespace sdl

bool KeyPressed() {
  sdl::Service();
  return KeyWaiting(sdl::TheState().keys);
}

int ReadKey() {
  sdl::State& s = sdl::TheState();
  for (;;) {
    sdl::Service();
    if (KeyWaiting(s.keys)) return TakeKeyCode(s.keys);
    sdl::ThrowIfQuitRequested();
    s.batchEndNs = -1;  // waiting for a key ends a batch of steps: look at once
    // Wake for the next event, or after a while to present and to see a
    // signal's quit request.
    if (s.videoReady) {
      SDL_WaitEventTimeout(nullptr, 8);
    } else {
      SleepUntilNs(MonotonicNowNs() + 8'000'000);
    }
    s.lastServiceNs = 0;  // something may have arrived: look at once
  }
}
