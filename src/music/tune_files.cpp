// RestoreTuneFiles: every tune file exists and starts with its built-in
// lines, or is written again from them.
#include <string>

#include "music/built_in_tunes.h"
#include "music/tune_player.h"
#include "music/tune_text_file.h"

namespace {

// A file exists when it can be opened for reading as text.
bool TuneFileExists(std::string_view name) { return OpenTuneFile(name, "rb") != nullptr; }

void CreateIfMissing(std::string_view name) {
  if (!TuneFileExists(name)) OpenTuneFile(name, "wb");  // created empty, closed at once
}

bool StartsWithBuiltInLines(std::FILE* file, const BuiltInTune& tune) {
  std::string line;
  for (const std::string_view builtIn : tune.lines) {
    if (!ReadTuneLine(file, line)) line.clear();  // past the end: an empty line
    if (line != builtIn) return false;
  }
  return true;
}

void WriteBuiltInLines(const BuiltInTune& tune) {
  const TuneFile file = OpenTuneFile(tune.fileName, "wb");
  if (!file) return;  // left as it was; start-up goes on regardless
  for (const std::string_view line : tune.lines) {
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputs("\r\n", file.get());
  }
}

}  // namespace

void RestoreTuneFiles() {
  for (int k = 1; k <= 3; ++k) CreateIfMissing(TuneFileNames[k]);
  CreateIfMissing(BuiltInTunes[0].fileName);
  for (const BuiltInTune& tune : BuiltInTunes) {
    bool intact;
    {
      const TuneFile file = OpenTuneFile(tune.fileName, "rb");
      if (!file) continue;
      intact = StartsWithBuiltInLines(file.get(), tune);
    }
    if (!intact) WriteBuiltInLines(tune);
  }
}
