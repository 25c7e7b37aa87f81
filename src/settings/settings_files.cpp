#include "settings/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/game_state.h"
#include "settings/settings_reader.h"

namespace {

constexpr const char* PreferencesFile = "glyfall.cfg";
constexpr const char* SetupFile = "glyfall2.cfg";
// Written first and renamed over the preferences, so the old file stays
// whole until the new one is complete on disk.
constexpr const char* PreferencesDraft = "glyfall.cfg.new";
// A settings file is a few short lines; nothing past this is ever read.
constexpr std::streamsize SettingsFileLimitBytes = 1 << 20;

// The file's bytes; empty when it cannot be read.
std::string ReadSettingsFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return {};
  std::string bytes(static_cast<size_t>(SettingsFileLimitBytes), '\0');
  in.read(bytes.data(), SettingsFileLimitBytes);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void ReadPreferences() { ApplyPreferencesText(ReadSettingsFile(PreferencesFile), game); }

void ReadSetup() { ApplySetupText(ReadSettingsFile(SetupFile), game); }

void WritePreferences() {
  // A new file keeps the old one's permissions.
  mode_t mode = 0644;
  struct stat old {};
  if (stat(PreferencesFile, &old) == 0) mode = old.st_mode & 07777;

  const int fd = open(PreferencesDraft, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return;  // nothing is reported; the old file stays
  const bool written = WriteAll(fd, PreferencesText(game)) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(PreferencesDraft, PreferencesFile) != 0) {
    unlink(PreferencesDraft);
    return;
  }
  // Make the rename itself durable.
  const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}
