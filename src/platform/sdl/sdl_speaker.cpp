// The speaker through the audio device: every change, stamped by the
// machine, rendered by the audio callback at its stamp.
#include <algorithm>
#include <cstdio>

#include "platform/sdl/quiet_standard_error.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {
constexpr int SampleRateHz = 48000;
constexpr int BufferSamples = 512;  // about 11 ms

void FillAudio(void* userData, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SpeakerStream*>(userData);
  speaker->Fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                MonotonicNowNs());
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

void SpeakerOn(int hz, int64_t stampNs) {
  SpeakerStream* speaker = TheState().speaker.get();
  if (speaker != nullptr) speaker->Sound(hz, stampNs);
}

void SpeakerOff(int64_t stampNs) {
  SpeakerStream* speaker = TheState().speaker.get();
  if (speaker != nullptr) speaker->NoSound(stampNs);
}

}  // namespace sdl
