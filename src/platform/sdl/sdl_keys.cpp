// The keyboard: keys by their position (scancodes) handed to the machine,
// which turns them into the DOS codes the game reads.
#include "platform/keyboard/key_positions.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

// SDL's scancodes are the USB numbering of key positions.
static_assert(SDL_SCANCODE_A == key_position::A && SDL_SCANCODE_0 == key_position::Digit0 &&
              SDL_SCANCODE_KP_0 == key_position::Keypad0 &&
              SDL_SCANCODE_KP_PERIOD == key_position::KeypadPeriod &&
              SDL_SCANCODE_UP == key_position::Up && SDL_SCANCODE_F10 == key_position::F10 &&
              SDL_SCANCODE_CAPSLOCK == key_position::CapsLock &&
              SDL_SCANCODE_NUMLOCKCLEAR == key_position::NumLock);

void KeyDown(SDL_Scancode scancode, uint16_t modifiers, bool repeat) {
  MachineKeyDown(scancode, (modifiers & KMOD_SHIFT) != 0,
                 (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0, repeat);
}

}  // namespace sdl
