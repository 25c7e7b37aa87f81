#include "music/tune_parser.h"

#include <cmath>
#include <limits>

// Six octaves of the equal-tempered scale with A = 441 Hz, in whole Hz.
const uint16_t NoteFrequencies[HighestPitch + 1] = {
    0,                                                                       // rest
    66,   69,   74,   78,   83,   88,   93,   98,   104,  110,  117,  124,   // octave 1
    131,  139,  147,  156,  165,  175,  185,  196,  208,  221,  234,  248,   // octave 2
    262,  278,  294,  312,  330,  350,  371,  393,  416,  441,  467,  495,   // octave 3
    525,  556,  589,  624,  661,  700,  742,  786,  833,  882,  935,  990,   // octave 4
    1049, 1112, 1178, 1248, 1322, 1400, 1484, 1572, 1665, 1764, 1869, 1980,  // octave 5
    2089, 2223, 2355, 2495, 2644, 2801, 2967, 3144, 3331, 3529, 3739, 3961,  // octave 6
};

// A B C D E F G: C is the first semitone of an octave, B the twelfth.
const int16_t NoteLetterOffsets[7] = {10, 12, 1, 3, 5, 6, 8};

namespace {

// Timer ticks in one minute: 60 s at 18.2 ticks a second.
constexpr double TicksPerMinute = 1092.0;
// The octave of a note written without an octave digit: the one from middle C.
constexpr int DefaultOctave = 3;
// The length of a note written without a readable length: a quarter.
constexpr int DefaultLength = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNoteLetter(char c) { return (c >= 'A' && c <= 'G') || c == 'P'; }

int PitchOf(char letter, int octave, int sharp) {
  if (letter == 'P') return 0;
  const int pitch = NoteLetterOffsets[letter - 'A'] + 12 * (octave - 1) + sharp;
  // Octave digits 0 and 7-9 (and B sharp at the top) fall off the table: a rest.
  return (pitch >= 0 && pitch <= HighestPitch) ? pitch : 0;
}

uint16_t TicksOf(int16_t ticksPerQuarter, int length, bool dotted) {
  if (length <= 0) length = DefaultLength;
  const double ticks = 4.0 * ticksPerQuarter / length * (dotted ? 1.5 : 1.0);
  const long rounded = std::lround(ticks);
  // Very short notes would round to nothing; the player needs at least a tick.
  if (rounded < 1) return 1;
  if (rounded > std::numeric_limits<uint16_t>::max()) return std::numeric_limits<uint16_t>::max();
  return static_cast<uint16_t>(rounded);
}

}  // namespace

std::optional<int> ReadWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int>(value);
}

int16_t TempoTicksPerQuarter(std::string_view line, int loopsPerSecond, int16_t current) {
  const int tempo = ReadWholeNumber(line).value_or(0);
  if (tempo <= 0 || loopsPerSecond <= 0) return current;
  const double scale = 1000.0 / loopsPerSecond;
  const double f = std::trunc(scale * tempo);
  if (f <= 0) return current;  // too slow a tempo for this machine's count
  const long q = std::lround(TicksPerMinute / f);
  return static_cast<int16_t>((q / 4) * 4);
}

void ParseNoteLine(std::string_view line, int16_t ticksPerQuarter, std::vector<TuneNote>& notes,
                   int& noteCount) {
  line = line.substr(0, std::min(line.size(), TuneLineLimit));
  const size_t end = line.size();
  size_t i = 0;
  while (i < end && line[i] != '$') {  // a note boundary
    // Pass over separators; a sharp counts only in front of a note letter.
    while (i < end && !IsNoteLetter(line[i]) &&
           !(line[i] == '#' && i + 1 < end && IsNoteLetter(line[i + 1]))) {
      ++i;
    }
    if (i == end) return;
    int sharp = 0;
    if (line[i] == '#') {
      sharp = 1;
      ++i;
    }
    const char letter = line[i];
    int octave = DefaultOctave;
    if (i + 1 < end && IsDigit(line[i + 1])) octave = line[i + 1] - '0';
    const int pitch = PitchOf(letter, octave, sharp);

    int length = DefaultLength;
    bool dotted = false;
    size_t next;
    const size_t lengthMark = line.find('L', i + 1);
    if (lengthMark == std::string_view::npos) {
      // No length on the rest of the line: a quarter, ending after its octave.
      next = (i + 1 < end && IsDigit(line[i + 1])) ? i + 2 : i + 1;
    } else if (lengthMark + 1 == end) {
      next = end;  // an L with nothing after it
    } else {
      size_t lengthEnd = lengthMark + 2;
      if (lengthEnd < end && IsDigit(line[lengthEnd])) ++lengthEnd;
      length = ReadWholeNumber(line.substr(lengthMark + 1, lengthEnd - lengthMark - 1))
                   .value_or(DefaultLength);
      if (lengthEnd < end && line[lengthEnd] == '.') {
        dotted = true;
        ++lengthEnd;
      }
      next = lengthEnd;
    }

    ++noteCount;
    if (static_cast<int>(notes.size()) < TuneBufferSlots) {
      notes.push_back({static_cast<int16_t>(pitch), TicksOf(ticksPerQuarter, length, dotted)});
    }
    i = next;
  }
}

ParsedTune ParseTune(const std::vector<std::string_view>& lines, int loopsPerSecond,
                     int16_t ticksPerQuarter) {
  ParsedTune tune{{}, ticksPerQuarter};
  if (lines.empty()) return tune;
  tune.ticksPerQuarter =
      TempoTicksPerQuarter(lines[0].substr(0, std::min(lines[0].size(), TuneLineLimit)),
                           loopsPerSecond, ticksPerQuarter);
  int noteCount = 0;
  for (size_t k = 1; k < lines.size(); ++k) {
    ParseNoteLine(lines[k], tune.ticksPerQuarter, tune.notes, noteCount);
  }
  return tune;
}
