// LoadTune: a tune file into the tune buffer.
#include <string>
#include <vector>

#include "input/delay_calibration.h"
#include "music/tune_buffer.h"
#include "music/tune_player.h"
#include "music/tune_text_file.h"

void LoadTune(std::string_view fileName) {
  const TuneFile file = OpenTuneFile(fileName);
  if (!file) return;  // the tune loaded before stays in place

  std::string line;
  int16_t ticksPerQuarter = TicksPerQuarter;
  if (ReadTuneLine(file.get(), line)) {
    ticksPerQuarter = TempoTicksPerQuarter(line, LoopsPerSecond, ticksPerQuarter);
  }
  std::vector<TuneNote> notes;
  int noteCount = 0;
  while (ReadTuneLine(file.get(), line)) ParseNoteLine(line, ticksPerQuarter, notes, noteCount);

  TicksPerQuarter = ticksPerQuarter;
  StoreTune(notes);
}
