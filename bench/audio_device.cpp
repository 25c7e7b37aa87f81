// What the audio buffer's size and rate cost and give: the speaker stream
// played through SDL's audio device (a sound server where one runs; see
// run_audio_device_benchmark.sh) at the rates and buffer sizes below, as
// the game opens it (mono float, a latency of two buffers). For each: the
// CPU of every thread but the main one (SDL's audio thread and the sound
// library's own) while the speaker is silent and while it sounds a 20 ms
// tone every 100 ms (the game's key and tick sounds), the sound server's
// CPU over its idle meanwhile (GLYFALL_BENCH_SOUND_SERVER lists its
// processes), and the time from a Sound call to its sound leaving the
// speakers: our two buffers plus the device's own latency as the sound
// server reports it (pactl).
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock/deadline_clock.h"
#include "platform/speaker/speaker_stream.h"
#include "sound_server.h"

namespace {
constexpr int MeasureSeconds = 10;

// Rates and buffer sizes to weigh: the game's (48 kHz, 512), longer
// buffers, and half the rate with the same buffer time or twice it.
struct Candidate {
  int rateHz, samples;
};
constexpr Candidate Candidates[] = {{48000, 512}, {48000, 768}, {48000, 1024},
                                    {24000, 256}, {24000, 512}, {48000, 2048}};

constexpr int SettleMs = 3000;  // the audio clock measures the device's rate

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

double MainThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

void Fill(void* userData, Uint8* stream, int bytes) {
  static_cast<SpeakerStream*>(userData)->Fill(
      reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)), MonotonicNowNs());
}

// Percent of a core spent outside the main thread over `seconds`, the main
// thread sounding the speaker meanwhile when `sounding`.
double OtherThreadsPercent(SpeakerStream& speaker, bool sounding) {
  const double processBefore = ProcessCpuSeconds(), mainBefore = MainThreadCpuSeconds();
  const int64_t start = MonotonicNowNs();
  for (int64_t step = 0; step < MeasureSeconds * 100; ++step) {
    const int64_t beat = start + step * 10'000'000;
    SleepUntilNs(beat);
    if (!sounding) continue;
    if (step % 10 == 0) speaker.Sound(880, beat);
    if (step % 10 == 2) speaker.NoSound(beat);
  }
  const double other =
      (ProcessCpuSeconds() - processBefore) - (MainThreadCpuSeconds() - mainBefore);
  return 100.0 * other / MeasureSeconds;
}

// The sound server's latency for our stream (buffer plus sink), in ms; -1
// when there is no server to ask.
double DeviceLatencyMs() {
  FILE* pactl = popen("pactl list sink-inputs 2>/dev/null", "r");
  if (pactl == nullptr) return -1;
  char line[512];
  double buffer = -1, sink = -1;
  while (std::fgets(line, sizeof line, pactl) != nullptr) {
    double us = 0;
    if (std::sscanf(line, " Buffer Latency: %lf usec", &us) == 1) buffer = us / 1000;
    if (std::sscanf(line, " Sink Latency: %lf usec", &us) == 1) sink = us / 1000;
  }
  pclose(pactl);
  return buffer < 0 || sink < 0 ? -1 : buffer + sink;
}
}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("audio driver %s, mono float\n\n", SDL_GetCurrentAudioDriver());
  const std::vector<pid_t> server = SoundServerProcesses();
  double serverIdle = 0;
  if (!server.empty()) {
    const uint64_t from = ProcessesCpuNs(server);
    SDL_Delay(MeasureSeconds * 1000);
    serverIdle = 100.0 * (ProcessesCpuNs(server) - from) / 1e9 / MeasureSeconds;
    std::printf("sound server idle: %.3f%% of a core; its share below is over that\n\n",
                serverIdle);
  }
  std::printf(
      "   rate  buffer  ours (2 buffers)  device  key->sound  audio threads: silent  sounding"
      "  server's share: sounding\n");
  for (const Candidate c : Candidates) {
    auto speaker = std::make_unique<SpeakerStream>(c.rateHz, 2 * c.samples);
    SDL_AudioSpec wanted{};
    wanted.freq = c.rateHz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(c.samples);
    wanted.callback = &Fill;
    wanted.userdata = speaker.get();
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
      std::fprintf(stderr, "the device did not open: %s\n", SDL_GetError());
      return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    SDL_Delay(SettleMs);
    const double silent = OtherThreadsPercent(*speaker, false);
    const uint64_t serverFrom = ProcessesCpuNs(server);
    const double sounding = OtherThreadsPercent(*speaker, true);
    const double serverShare =
        server.empty()
            ? 0
            : 100.0 * (ProcessesCpuNs(server) - serverFrom) / 1e9 / MeasureSeconds - serverIdle;
    const double oursMs = 2000.0 * obtained.samples / obtained.freq;
    const double deviceMs = DeviceLatencyMs();
    SDL_CloseAudioDevice(device);
    std::printf(" %6d  %6d  %13.1f ms  ", obtained.freq, obtained.samples, oursMs);
    if (deviceMs >= 0) {
      std::printf("%3.1f ms  %7.1f ms ", deviceMs, oursMs + deviceMs);
    } else {
      std::printf("     ?  %7.1f ms+", oursMs);
    }
    std::printf(" %19.3f%%  %7.3f%%  %23.3f%%\n", silent, sounding, serverShare);
  }
  SDL_Quit();
  return 0;
}
