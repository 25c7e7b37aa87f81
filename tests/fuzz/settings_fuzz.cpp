// Both settings files from arbitrary bytes: the preferences file
// "glyfall.cfg" and the setup file "glyfall2.cfg", read from disk as the
// start-up reads them, and the preferences written back from what was read.
#include <cstddef>
#include <cstdint>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "settings/settings_files.h"
#include "settings/settings_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  game = GameState{};
  WriteScratchFile("glyfall.cfg", bytes);
  WriteScratchFile("glyfall2.cfg", bytes);
  ReadPreferences();
  ReadSetup();
  // What is written must read back to the same preferences.
  const std::string written = PreferencesText(game);
  GameState again = game;
  ApplyPreferencesText(written, again);
  if (again.level != game.level || again.musicOn != game.musicOn || again.soundOn != game.soundOn ||
      again.textColour != game.textColour || again.backgroundColour != game.backgroundColour) {
    __builtin_trap();
  }
  return 0;
}
