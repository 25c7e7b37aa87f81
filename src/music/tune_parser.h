// The tune notation: a tempo line, then note lines such as "GL4 AL8 C4L16".
// Pure functions that turn text into notes; no files, no player.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct TuneNote {
  int16_t pitch = 0;   // index into NoteFrequencies; 0 is a rest
  uint16_t ticks = 0;  // length in timer ticks, at least 1 once parsed
};

// The tune buffer holds slots 1..1024; notes after the 1024th are dropped.
constexpr int TuneBufferSlots = 1024;
// A tune line longer than this is cut to its first 255 characters.
constexpr size_t TuneLineLimit = 255;
// Highest pitch index: six octaves of twelve semitones.
constexpr int HighestPitch = 72;
// Ticks per quarter before any tune set a tempo.
constexpr int16_t InitialTicksPerQuarter = 8;

// Speaker frequency in Hz for pitches 0..72 (A = 441 Hz at 34).
extern const uint16_t NoteFrequencies[HighestPitch + 1];
// Semitone of each note letter within its octave, for 'A'..'G'.
extern const int16_t NoteLetterOffsets[7];

// A whole number as the run-time library reads one: leading blanks and a
// sign allowed, nothing after the digits. Empty when the text is no number
// or out of 16-bit range.
std::optional<int> ReadWholeNumber(std::string_view text);

// The ticks per quarter that tempo line `line` sets at `loopsPerSecond`, or
// `current` when the line is not a positive number (or comes out too slow
// to count).
int16_t TempoTicksPerQuarter(std::string_view line, int loopsPerSecond, int16_t current);

// Parses one note line and appends its notes to `notes`; `noteCount` counts
// every note found (also those past the buffer, which are not stored).
void ParseNoteLine(std::string_view line, int16_t ticksPerQuarter, std::vector<TuneNote>& notes,
                   int& noteCount);

struct ParsedTune {
  std::vector<TuneNote> notes;  // at most TuneBufferSlots
  int16_t ticksPerQuarter;      // in force after the tempo line
};
// A whole tune from its lines (line 1 the tempo line), starting from the
// ticks per quarter of the tune before.
ParsedTune ParseTune(const std::vector<std::string_view>& lines, int loopsPerSecond,
                     int16_t ticksPerQuarter);
