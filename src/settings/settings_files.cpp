#include "settings/settings_files.h"

#include <unistd.h>

#include <string>

#include "core/game_state.h"
#include "platform/files/regular_files.h"
#include "settings/settings_reader.h"

namespace {

constexpr const char* PreferencesFile = "glyfall.cfg";
constexpr const char* SetupFile = "glyfall2.cfg";
// A settings file is a few short lines; nothing past this is ever read.
constexpr size_t SettingsFileLimitBytes = 1 << 20;

// The file's bytes; empty when it cannot be read (a FIFO or a folder too).
std::string ReadSettingsFile(const char* name) {
  const int fd = OpenRegularFile(name);
  if (fd < 0) return {};
  std::string bytes(SettingsFileLimitBytes, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace

void ReadPreferences() { ApplyPreferencesText(ReadSettingsFile(PreferencesFile), game); }

void ReadSetup() { ApplySetupText(ReadSettingsFile(SetupFile), game); }

// Nothing is reported on a fault; the old file stays.
void WritePreferences() {
  ReplaceFileWhole(PreferencesFile, PreferencesText(game), AtLink::UpdateTarget);
}
