// The tune notation from arbitrary bytes: a tune file loaded into the tune
// buffer at a fuzzed loop rate, and the same text through the parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "input/delay_calibration.h"
#include "music/tune_parser.h"
#include "music/tune_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  FuzzInput input{data, size};
  LoopsPerSecond = input.Word();
  const int16_t ticksPerQuarter = input.Word();
  const std::string_view text = input.Rest();

  WriteScratchFile("music1.mus", text);
  LoadTune("music1.mus");

  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const ParsedTune tune = ParseTune(lines, LoopsPerSecond, ticksPerQuarter);
  if (tune.notes.size() > static_cast<size_t>(TuneBufferSlots)) __builtin_trap();
  for (const TuneNote& note : tune.notes) {
    if (note.pitch < 0 || note.pitch > HighestPitch || note.ticks < 1) __builtin_trap();
  }
  return 0;
}
