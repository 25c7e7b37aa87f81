// The speaker through a PulseAudio server (or PipeWire's PulseAudio
// service), with a stream of our own: written 120 ms ahead, so that the
// server and our thread wake only 20 times a second, and rewritten
// from a change's sample when the game makes it (a seek back over what the
// stream holds; the server rewinds what it took of it). The changes made
// together in a tick's handler are written together after it; the main
// flow's, at once.
// A change sounds its stamp plus a short lead later (SpeakerStream's ahead
// mode), so the latency is the lead, not the buffer. After a silence the
// stream is closed, and the next Sound opens another (a millisecond or two).
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {
// What the stream may hold ahead of the play head, and how much the server
// asks for at a time: the server's sink then holds about 50 ms of its own
// ((hold - 2 * request) / 2) and wakes for it about 20 times a second, as
// the stream does; SDL's 512-sample buffers woke both ten times as often.
// Measured with a null sink, the server's CPU counted, the game playing:
// the same within the machine's noise at 300/75 (fewer wakes, longer
// rewrites); 80/20 and less cost more (bench/run_window_benchmarks.sh).
constexpr int HoldMs = 200;
constexpr int RequestMs = 50;
// A change sounds this long after its stamp: a rewrite's way to the
// server, and the server's rewind of its sink, take a millisecond or two;
// a stream opened again after a silence has its first timing a few
// milliseconds after the Sound that opened it.
constexpr int LeadMs = 10;
// The stream is written this far ahead of the play head, less than it could
// hold: enough for the sink's own 50 ms and a request's 50 ms with a margin,
// and no more to write over at each change.
constexpr int AheadMs = 120;
// Samples this close to the play head are the server's: no change is
// placed before them. PipeWire's service takes what its graph reads and
// rewinds nothing: there the lead is longer, and so is the margin.
constexpr int RewindingGuardMs = 2;
// Its graph runs in steps of about the stream's request (a 1024-sample
// quantum for 20 ms at 48 kHz), and takes a step's audio at once.
constexpr int PipeWireRequestMs = 20;
constexpr int PipeWireLeadMs = 30;
constexpr int PipeWireGuardMs = 24;
// Connecting to a server that is there takes a few milliseconds.
constexpr int ConnectTimeoutMs = 2000;

struct Pulse {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  std::unique_ptr<SpeakerStream> speaker;
  int rateHz = 48000;
  bool pipeWire = false;
  int64_t serverWritten = 0;                // the stream's write position at the server, in samples
  std::atomic<bool> changesWaiting{false};  // made, not yet written
  std::vector<float> out;
};
Pulse pulse;
// On the timer thread while the machine fires a tick: its changes go
// together after it.
thread_local bool tickHandlerRunning = false;

int64_t Samples(int ms) { return static_cast<int64_t>(pulse.rateHz) * ms / 1000; }

// Where the stream plays now, in samples; -1 while it does not play yet.
int64_t PlayedSamples() {
  pa_usec_t usec = 0;
  if (pa_stream_get_time(pulse.stream, &usec) < 0 || usec == 0) return -1;
  return static_cast<int64_t>(static_cast<double>(usec) * pulse.rateHz / 1e6);
}

// With the loop locked: the changes made so far, and new audio as far as
// `requestedSamples` more (what the server asked for), no further than
// AheadMs past the play head, written to the stream.
void Flush(int64_t requestedSamples) {
  if (pulse.stream == nullptr || pa_stream_get_state(pulse.stream) != PA_STREAM_READY) return;
  const int64_t played = PlayedSamples();
  const int64_t guard = Samples(pulse.pipeWire ? PipeWireGuardMs : RewindingGuardMs);
  const int64_t rewritable = played < 0 ? 0 : played + guard;
  SpeakerStream& speaker = *pulse.speaker;
  const int64_t written = speaker.WrittenSamples();
  const int64_t upTo = std::max(written, std::min(written + requestedSamples,
                                                  std::max<int64_t>(played, 0) + Samples(AheadMs)));
  const int64_t from = speaker.WriteAhead(MonotonicNowNs(), played, rewritable, upTo, pulse.out);
  if (pulse.out.empty()) return;
  const auto seek = static_cast<int64_t>((from - pulse.serverWritten) * sizeof(float));
  pa_stream_write(pulse.stream, pulse.out.data(), pulse.out.size() * sizeof(float), nullptr, seek,
                  PA_SEEK_RELATIVE);
  pulse.serverWritten = from + static_cast<int64_t>(pulse.out.size());
}

// With the loop locked: a change is written at once, but a tick's notes go
// together after its handler. (Holding the main flow's changes made ahead
// of their stamps until it sleeps made fewer writes, but a batch's drawing
// and present could hold them past their lead: tones came out a few
// milliseconds off their lengths.)
void WriteChange() {
  if (tickHandlerRunning) {
    pulse.changesWaiting = true;
    return;
  }
  Flush(0);
}

void StreamWants(pa_stream* stream, size_t bytes, void*) {
  if (stream != pulse.stream) return;
  pulse.changesWaiting = false;
  Flush(static_cast<int64_t>(bytes / sizeof(float)));
}

// Its first timing: the changes waiting for it are placed.
void StreamTimed(pa_stream* stream, int, void*) {
  if (stream == pulse.stream) Flush(0);
}

void StreamState(pa_stream* stream, void*) {
  if (stream == pulse.stream && pa_stream_get_state(stream) == PA_STREAM_READY)
    pa_operation_unref(pa_stream_update_timing_info(stream, StreamTimed, nullptr));
}

void ContextState(pa_context*, void*) { pa_threaded_mainloop_signal(pulse.loop, 0); }

void ServerInfo(pa_context*, const pa_server_info* info, void*) {
  if (info != nullptr) {
    // The server's own rate: nothing to resample.
    if (info->sample_spec.rate >= 8000 && info->sample_spec.rate <= 192000)
      pulse.rateHz = static_cast<int>(info->sample_spec.rate);
    pulse.pipeWire = info->server_name != nullptr && std::strstr(info->server_name, "PipeWire");
  }
  pa_threaded_mainloop_signal(pulse.loop, 0);
}

// With the loop locked: a stream from the start, for the changes queued.
void OpenStream() {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(pulse.rateHz), 1};
  pa_stream* stream = pa_stream_new(pulse.context, "Speaker", &spec, nullptr);
  if (stream == nullptr) return;
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(Samples(HoldMs) * sizeof(float));
  attr.prebuf = 0;  // plays at once, and plays on (in silence) if it ever runs dry
  attr.minreq = static_cast<uint32_t>(Samples(pulse.pipeWire ? PipeWireRequestMs : RequestMs) *
                                      sizeof(float));
  attr.fragsize = static_cast<uint32_t>(-1);
  pa_stream_set_write_callback(stream, StreamWants, nullptr);
  pa_stream_set_state_callback(stream, StreamState, nullptr);
  const auto flags = static_cast<pa_stream_flags_t>(
      PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
  pulse.stream = stream;
  pulse.serverWritten = 0;
  if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
    pa_stream_unref(stream);
    pulse.stream = nullptr;
  }
}

void CloseStream() {
  if (pulse.stream == nullptr) return;
  pa_stream_set_write_callback(pulse.stream, nullptr, nullptr);
  pa_stream_set_state_callback(pulse.stream, nullptr, nullptr);
  pa_stream_disconnect(pulse.stream);
  pa_stream_unref(pulse.stream);
  pulse.stream = nullptr;
}

bool ContextUsable() {
  return pulse.context != nullptr && pa_context_get_state(pulse.context) == PA_CONTEXT_READY;
}

void Release() {
  if (pulse.loop != nullptr) pa_threaded_mainloop_stop(pulse.loop);
  if (pulse.context != nullptr) {
    pa_context_disconnect(pulse.context);
    pa_context_unref(pulse.context);
  }
  if (pulse.loop != nullptr) pa_threaded_mainloop_free(pulse.loop);
  pulse.loop = nullptr;
  pulse.context = nullptr;
  pulse.stream = nullptr;
  pulse.speaker.reset();
  pulse.changesWaiting = false;
}
}  // namespace

bool PulseSpeakerWanted() {
  if (const char* choice = std::getenv("GLYFALL_AUDIO"); choice != nullptr && *choice != 0)
    return std::string(choice) != "sdl";
  // SDL's driver chosen by name: SDL's device, unless it is this one.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver == nullptr || *driver == 0 || std::string(driver) == "pulseaudio";
}

bool OpenPulseSpeaker() {
  pulse.loop = pa_threaded_mainloop_new();
  if (pulse.loop == nullptr) return false;
  pulse.context = pa_context_new(pa_threaded_mainloop_get_api(pulse.loop), "Glyfall");
  if (pulse.context == nullptr) {
    Release();
    return false;
  }
  pa_context_set_state_callback(pulse.context, ContextState, nullptr);
  // No server, no sound server started for us: SDL's device instead.
  if (pa_context_connect(pulse.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      pa_threaded_mainloop_start(pulse.loop) < 0) {
    Release();
    return false;
  }
  pa_threaded_mainloop_lock(pulse.loop);
  const int64_t giveUpNs = MonotonicNowNs() + int64_t{ConnectTimeoutMs} * 1'000'000;
  for (;;) {
    const pa_context_state_t state = pa_context_get_state(pulse.context);
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state) || MonotonicNowNs() > giveUpNs) {
      pa_threaded_mainloop_unlock(pulse.loop);
      Release();
      return false;
    }
    pa_threaded_mainloop_wait(pulse.loop);
  }
  pa_operation* info = pa_context_get_server_info(pulse.context, ServerInfo, nullptr);
  while (info != nullptr && pa_operation_get_state(info) == PA_OPERATION_RUNNING)
    pa_threaded_mainloop_wait(pulse.loop);
  if (info != nullptr) pa_operation_unref(info);
  pulse.speaker = std::make_unique<SpeakerStream>(
      pulse.rateHz, Samples(pulse.pipeWire ? PipeWireLeadMs : LeadMs));
  pa_threaded_mainloop_unlock(pulse.loop);
  return true;
}

void ClosePulseSpeaker() {
  if (pulse.loop == nullptr) return;
  pa_threaded_mainloop_lock(pulse.loop);
  CloseStream();
  pa_threaded_mainloop_unlock(pulse.loop);
  Release();
}

void PulseSpeakerOn(int hz, int64_t stampNs) {
  if (pulse.loop == nullptr) return;
  pa_threaded_mainloop_lock(pulse.loop);
  if (pulse.stream == nullptr && ContextUsable()) {
    pulse.speaker->StartNewDevice();
    OpenStream();
  }
  pulse.speaker->Sound(hz, stampNs);
  WriteChange();
  pa_threaded_mainloop_unlock(pulse.loop);
}

void PulseSpeakerOff(int64_t stampNs) {
  if (pulse.loop == nullptr) return;
  pa_threaded_mainloop_lock(pulse.loop);
  pulse.speaker->NoSound(stampNs);
  WriteChange();
  pa_threaded_mainloop_unlock(pulse.loop);
}

void PulseSpeakerTickStarts() { tickHandlerRunning = true; }

void FlushPulseSpeaker() {
  tickHandlerRunning = false;
  if (pulse.loop == nullptr || !pulse.changesWaiting) return;
  pa_threaded_mainloop_lock(pulse.loop);
  pulse.changesWaiting = false;
  Flush(0);
  pa_threaded_mainloop_unlock(pulse.loop);
}

void ClosePulseSpeakerWhenQuiet(int64_t nowNs) {
  if (pulse.loop == nullptr) return;
  pa_threaded_mainloop_lock(pulse.loop);
  if (pulse.stream != nullptr && QuietLongEnoughToClose(*pulse.speaker, nowNs)) CloseStream();
  pa_threaded_mainloop_unlock(pulse.loop);
}

}  // namespace sdl
