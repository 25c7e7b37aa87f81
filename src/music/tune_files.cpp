// RestoreTuneFiles: every tune file exists and starts with its built-in
// lines, or is written again from them (whole, or not at all: a full disk
// leaves no empty tune behind).
#include <string>

#include "music/built_in_tunes.h"
#include "music/tune_player.h"
#include "music/tune_text_file.h"
#include "platform/files/regular_files.h"

namespace {

bool StartsWithBuiltInLines(std::FILE* file, const BuiltInTune& tune) {
  std::string line;
  for (const std::string_view builtIn : tune.lines) {
    if (!ReadTuneLine(file, line)) line.clear();  // past the end: an empty line
    if (line != builtIn) return false;
  }
  return true;
}

// A missing tune, or one that is not a readable regular file, is damaged.
bool Intact(const BuiltInTune& tune) {
  const TuneFile file = OpenTuneFile(tune.fileName);
  return file && StartsWithBuiltInLines(file.get(), tune);
}

// Replaces the file, never writing through a link or into a FIFO; on a
// fault it is left as it was and start-up goes on regardless.
void WriteBuiltInLines(const BuiltInTune& tune) {
  std::string text;
  for (const std::string_view line : tune.lines) {
    text.append(line);
    text.append("\r\n");
  }
  ReplaceFileWhole(std::string(tune.fileName), text, AtLink::ReplaceLink);
}

}  // namespace

void RestoreTuneFiles() {
  for (const BuiltInTune& tune : BuiltInTunes) {
    if (!Intact(tune)) WriteBuiltInLines(tune);
  }
}
