// What the audio buffer's size costs and gives: the speaker stream played
// through SDL's audio device (a sound server where one runs; see
// run_audio_device_benchmark.sh) at 512, 1024 and 2048 samples a buffer,
// as the game opens it (48 kHz mono float, a latency of two buffers). For
// each: the CPU of every thread but the main one (SDL's audio thread and
// the sound library's own) while the speaker is silent and while it sounds
// a 20 ms tone every 100 ms (the game's key and tick sounds), and the time
// from a Sound call to its sound leaving the speakers: our two buffers plus
// the device's own latency as the sound server reports it (pactl).
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/deadline_clock.h"
#include "platform/speaker_stream.h"

namespace {
constexpr int RateHz = 48000;
constexpr int MeasureSeconds = 10;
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
  std::printf("audio driver %s, 48 kHz mono float\n\n", SDL_GetCurrentAudioDriver());
  std::printf(" buffer  ours (2 buffers)  device  key->sound  audio threads: silent  sounding\n");
  for (const int samples : {512, 1024, 2048}) {
    auto speaker = std::make_unique<SpeakerStream>(RateHz, 2 * samples);
    SDL_AudioSpec wanted{};
    wanted.freq = RateHz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(samples);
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
    const double sounding = OtherThreadsPercent(*speaker, true);
    const double oursMs = 2000.0 * obtained.samples / obtained.freq;
    const double deviceMs = DeviceLatencyMs();
    SDL_CloseAudioDevice(device);
    if (deviceMs >= 0) {
      std::printf(" %6d  %13.1f ms  %3.1f ms  %7.1f ms  %19.3f%%  %7.3f%%\n", obtained.samples,
                  oursMs, deviceMs, oursMs + deviceMs, silent, sounding);
    } else {
      std::printf(" %6d  %13.1f ms       ?  %7.1f ms+ %19.3f%%  %7.3f%%\n", obtained.samples,
                  oursMs, oursMs, silent, sounding);
    }
  }
  SDL_Quit();
  return 0;
}
