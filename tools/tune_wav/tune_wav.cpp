// Renders tunes to WAV files through the game's own speaker model, so they
// can be listened to outside the game:
//   glyfall_tune_wav OUTDIR            the four built-in tunes
//   glyfall_tune_wav OUTDIR a.mus ...  tune files, as the game reads them
// Each tick does what the player's timer handler does: at a note's start
// the speaker goes off and the new note (or rest) begins in the same tick.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "music/built_in_tunes.h"
#include "music/tune_parser.h"
#include "platform/dos.h"
#include "platform/speaker/speaker_model.h"
#include "platform/speaker/speaker_synth.h"

namespace {

// Takes each tune through four stages: its lines are parsed into notes, the notes become speaker
// changes stamped with a sample position, the synthesiser turns those into float audio, and the
// result is stored as 16-bit mono WAV. Each tune starts with a fresh speaker state and
// synthesiser, so none affects the next. A tune that fails is reported and the rest still run; the
// exit code then tells of the failure.
constexpr int SampleRateHz = 48000;
constexpr int LoopsPerSecondAtFullSpeed = 1000;  // a machine whose step takes 1 ms

struct Rendering {
  std::vector<SpeakerSynthEvent> events;
  int64_t samples = 0;
  int ticks = 0;
};

// Works from the tick count since the start of the tune instead of adding up rounded note lengths,
// so rounding errors do not build up.
int64_t SampleOfTick(int tick) {
  return static_cast<int64_t>(std::llround(tick * SampleRateHz / TimerTickHz));
}

// The speaker changes of a whole tune, tick by tick.
Rendering Play(const std::vector<TuneNote>& notes) {
  Rendering r;
  SpeakerState speaker;
  // Adds an event only when ApplySound returns true; otherwise the change is dropped.
  auto sound = [&](int hz, int tick) {
    SpeakerChange change;
    if (ApplySound(speaker, hz, change)) r.events.push_back({SampleOfTick(tick), change});
  };
  auto noSound = [&](int tick) { r.events.push_back({SampleOfTick(tick), ApplyNoSound(speaker)}); };
  int tick = 0;
  for (const TuneNote& note : notes) {
    // Comes before the new note, so at their shared sample position the list holds the switch-off
    // first.
    noSound(tick);
    // A pitch outside the table counts as a rest: the frequency stays 0, no sound starts and the
    // ticks still pass. The check also keeps the index in range.
    const int hz =
        (note.pitch >= 0 && note.pitch <= HighestPitch) ? NoteFrequencies[note.pitch] : 0;
    if (hz != 0) sound(hz, tick);
    tick += note.ticks;
  }
  // Without this last switch-off the final note would sound on through the tail.
  noSound(tick);
  r.ticks = tick;
  r.samples = SampleOfTick(tick) + SampleRateHz / 4;  // a short tail
  return r;
}

// Writes the lowest byte first whatever the machine's own order: 48000 in 4 bytes comes out as 80
// BB 00 00 in hex.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.put(static_cast<char>((value >> (8 * k)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, SampleRateHz, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
  // 16-bit mono and must change together.
  PutLe(out, SampleRateHz * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (const int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

bool Render(const std::string& name, const std::vector<std::string>& lines,
            const std::filesystem::path& outDir) {
  // The views point into the caller's strings, which must stay unchanged while the tune is parsed.
  std::vector<std::string_view> views(lines.begin(), lines.end());
  const ParsedTune tune = ParseTune(views, LoopsPerSecondAtFullSpeed, InitialTicksPerQuarter);
  const Rendering r = Play(tune.notes);
  SpeakerSynth synth(SampleRateHz);
  std::vector<float> audio(static_cast<size_t>(r.samples));
  synth.Render(r.events, 0, static_cast<int>(audio.size()), audio.data());
  std::vector<int16_t> pcm(audio.size());
  float peak = 0;
  for (size_t k = 0; k < audio.size(); ++k) {
    // Clamping comes before scaling so that the result fits 16 bits: 1.2 becomes 1.0 and then
    // 32767. The peak is taken afterwards and so never exceeds 1.
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, audio[k]));
    peak = std::fmax(peak, std::fabs(clamped));
    pcm[k] = static_cast<int16_t>(std::lround(clamped * 32767.0f));
  }
  // Keeps only the bare name: "songs/march.mus" becomes "march.wav" in the output folder.
  const std::filesystem::path path =
      outDir / (std::filesystem::path(name).stem().string() + ".wav");
  if (!WriteWav(path.string(), pcm)) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%s: %zu notes, %d ticks, %.1f s, peak %.2f -> %s\n", name.c_str(), tune.notes.size(),
              r.ticks, r.ticks / TimerTickHz, peak, path.string().c_str());
  return true;
}

// Sets ok from the opening alone, so an empty file gives no lines but still counts as read.
std::vector<std::string> ReadLines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode leaves the carriage return of a DOS line ending in place. It is removed before
    // the cut, so it does not count towards TuneLineLimit.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, TuneLineLimit));
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [tune.mus ...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  bool ok = true;
  if (argc == 2) {
    for (const BuiltInTune& tune : BuiltInTunes) {
      // With &= Render is called even after an earlier failure, which && would skip.
      ok &= Render(std::string(tune.fileName),
                   std::vector<std::string>(tune.lines.begin(), tune.lines.end()), outDir);
    }
  }
  for (int k = 2; k < argc; ++k) {
    bool opened = false;
    const std::vector<std::string> lines = ReadLines(argv[k], opened);
    if (!opened) {
      std::fprintf(stderr, "cannot read %s\n", argv[k]);
      ok = false;
      continue;
    }
    ok &= Render(argv[k], lines, outDir);
  }
  return ok ? 0 : 1;
}
