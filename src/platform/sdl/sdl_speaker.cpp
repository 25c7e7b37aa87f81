// The speaker through our own PulseAudio stream where a PulseAudio server
// (or PipeWire's service) runs (pulse_speaker.cpp), else through SDL's
// audio device: every change, stamped by the
// machine, rendered by the audio callback at its stamp. A device
// keeps its audio thread (and a sound server) waking for every buffer, even
// to play silence, so after a few seconds of silence it is closed, and the
// next Sound opens it again (a millisecond or two with a sound server): the
// new device's clock is tied before that note is placed (audio_clock.h).
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/sdl/quiet_standard_error.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {
constexpr int SampleRateHz = 48000;
constexpr int BufferSamples = 512;  // about 11 ms
// A device that would not open again is tried again no sooner than this:
// every Sound of a sweep trying (a sound server gone) would hold up the game.
constexpr int64_t ReopenRetryNs = 1'000'000'000;

// Opening and closing the device, from the main flow or the timer thread.
std::mutex deviceMutex;
bool audioReady = false;      // the audio subsystem is up and a device opened once
int64_t reopenFailedNs = -1;  // when opening again last failed
bool throughPulse = false;    // our own PulseAudio stream instead of SDL's device

void FillAudio(void* userData, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SpeakerStream*>(userData);
  speaker->Fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                MonotonicNowNs());
}

SDL_AudioDeviceID OpenDevice(SpeakerStream* speaker) {
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = BufferSamples;
  wanted.callback = &FillAudio;
  wanted.userdata = speaker;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

// The device back for a change about to be queued.
void OpenAgainIfClosed(State& s) {
  if (!audioReady || s.audioDevice != 0) return;
  const int64_t now = MonotonicNowNs();
  if (reopenFailedNs >= 0 && now - reopenFailedNs < ReopenRetryNs) return;
  const QuietStandardError quiet;
  s.speaker->StartNewDevice();
  s.audioDevice = OpenDevice(s.speaker.get());
  reopenFailedNs = s.audioDevice == 0 ? now : -1;
}
}  // namespace

bool QuietLongEnoughToClose(SpeakerStream& speaker, int64_t nowNs) {
  // Silence this long: far beyond the gaps of a tune or of the tick sound (a
  // tick every 480 ms at the slowest speed), well within what a pause,
  // READY or a dialog lasts.
  constexpr int64_t IdleCloseNs = 2'000'000'000;
  const int64_t quietSince = speaker.QuietSinceNs();
  return quietSince >= 0 && nowNs - quietSince >= IdleCloseNs;
}

void OpenSpeaker() {
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(deviceMutex);
  if (audioReady || throughPulse) return;
  if (PulseSpeakerWanted() && OpenPulseSpeaker()) {
    throughPulse = true;
    return;
  }
  // The sound libraries beneath SDL complain on standard error when there
  // is no sound card or server; a game without sound says nothing.
  const QuietStandardError quiet;
  // No audio device: the game plays silent, without a word.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // The stream exists before the device's thread can call into it.
  auto speaker = std::make_unique<SpeakerStream>(SampleRateHz, 2 * BufferSamples);
  const SDL_AudioDeviceID device = OpenDevice(speaker.get());
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  s.speaker = std::move(speaker);
  s.audioDevice = device;
  audioReady = true;
}

void CloseSpeakerWhenQuiet(int64_t nowNs) {
  if (throughPulse) {
    ClosePulseSpeakerWhenQuiet(nowNs);
    return;
  }
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(deviceMutex);
  if (s.audioDevice == 0) return;
  if (!QuietLongEnoughToClose(*s.speaker, nowNs)) return;
  SDL_CloseAudioDevice(s.audioDevice);  // ends the callback thread
  s.audioDevice = 0;
}

void CloseSpeaker() {
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(deviceMutex);
  if (throughPulse) {
    ClosePulseSpeaker();
    throughPulse = false;
    return;
  }
  if (!audioReady) return;
  if (s.audioDevice != 0) {
    s.speaker->NoSound(MonotonicNowNs());
    SDL_CloseAudioDevice(s.audioDevice);  // ends the callback thread
  }
  s.audioDevice = 0;
  s.speaker.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioReady = false;
}

void SpeakerOn(int hz, int64_t stampNs) {
  if (throughPulse) {
    PulseSpeakerOn(hz, stampNs);
    return;
  }
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(deviceMutex);
  if (s.speaker == nullptr) return;
  OpenAgainIfClosed(s);
  s.speaker->Sound(hz, stampNs);
}

void SpeakerOff(int64_t stampNs) {
  if (throughPulse) {
    PulseSpeakerOff(stampNs);
    return;
  }
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(deviceMutex);
  if (s.speaker != nullptr) s.speaker->NoSound(stampNs);
}

}  // namespace sdl
