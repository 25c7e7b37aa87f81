// The speaker through the audio device: every change stamped with the
// game's clock and rendered by the audio callback at its stamp.
#include <algorithm>
#include <cstdio>

#include "platform/crt.h"
#include "platform/sdl/quiet_standard_error.h"
#include "platform/sdl/sdl_state.h"
#include "platform/step_batch.h"

namespace sdl {

// The ideal time of the tick being handled, on the timer thread; -1 elsewhere.
thread_local int64_t tickStampNs = -1;

namespace {
constexpr int SampleRateHz = 48000;
constexpr int BufferSamples = 512;  // about 11 ms

void FillAudio(void* userData, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SpeakerStream*>(userData);
  speaker->Fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                MonotonicNowNs());
}

// The main flow's changes fall on their step's deadline, so a 3 ms sweep
// step lasts exactly 3 ms of audio, batched or not.
int64_t StampNow() {
  if (tickStampNs >= 0) return tickStampNs;
  return StepTimeNs(TheState().clock.deadlineNs, MonotonicNowNs());
}
}  // namespace

void OpenSpeaker() {
  State& s = TheState();
  if (s.audioDevice != 0) return;
  // The sound libraries beneath SDL complain on standard error when there
  // is no sound card or server; a game without sound says nothing.
  const QuietStandardError quiet;
  // No audio device: the game plays silent, without a word.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = BufferSamples;
  wanted.callback = &FillAudio;
  SDL_AudioSpec obtained{};
  // The stream exists before the device's thread can call into it.
  auto speaker = std::make_unique<SpeakerStream>(SampleRateHz, 2 * BufferSamples);
  wanted.userdata = speaker.get();
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  s.speaker = std::move(speaker);
  s.audioDevice = device;
  SDL_PauseAudioDevice(device, 0);
}

void CloseSpeaker() {
  State& s = TheState();
  if (s.audioDevice == 0) return;
  s.speaker->NoSound(MonotonicNowNs());
  SDL_CloseAudioDevice(s.audioDevice);  // ends the callback thread
  s.audioDevice = 0;
  s.speaker.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdl

void Sound(int hz) {
  SpeakerStream* speaker = sdl::TheState().speaker.get();
  if (speaker != nullptr) speaker->Sound(hz, sdl::StampNow());
}

void NoSound() {
  SpeakerStream* speaker = sdl::TheState().speaker.get();
  if (speaker != nullptr) speaker->NoSound(sdl::StampNow());
}
