#include "platform/speaker/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/speaker/speaker_stream.h"

namespace {
constexpr int RateHz = 48000;

SpeakerChange On(int hz, bool restart) {
  SpeakerChange c;
  c.on = true;
  c.divisor = SpeakerDivisorFor(hz);
  c.heardHz = SpeakerHeardHz(c.divisor);
  c.restartPhase = restart;
  return c;
}

// A falling sweep in 3 ms steps, then a pause and a tune-like note.
std::vector<SpeakerSynthEvent> SweepScript() {
  std::vector<SpeakerSynthEvent> events;
  int64_t sample = 100;
  bool first = true;
  for (int hz = 3000; hz > 300; hz -= 150) {
    events.push_back({sample, On(hz, first)});
    first = false;
    sample += 144;  // 3 ms at 48 kHz
  }
  events.push_back({sample, SpeakerChange{}});
  events.push_back({sample + 2000, On(523, true)});
  events.push_back({sample + 2000 + 2637, SpeakerChange{}});  // one 18.2 Hz tick
  return events;
}

std::vector<float> RenderInChunks(const std::vector<SpeakerSynthEvent>& events, int total,
                                  int chunk) {
  SpeakerSynth synth(RateHz);
  std::vector<float> out(total);
  for (int start = 0; start < total; start += chunk)
    synth.Render(events, start, std::min(chunk, total - start), out.data() + start);
  return out;
}

int FirstSoundingSample(const std::vector<float>& samples) {
  for (size_t i = 0; i < samples.size(); ++i)
    if (samples[i] != 0.0f) return static_cast<int>(i);
  return -1;
}

// Samples an event stamped at `stampNs` lands on through a stream whose clock
// starts at 0 and advances exactly with the samples.
std::vector<float> StreamInChunks(int total, int chunk, int latency) {
  SpeakerStream stream(RateHz, latency);
  int64_t t = 1'000'000;  // 1 ms
  for (int hz = 3000; hz > 300; hz -= 150) {
    stream.Sound(hz, t);
    t += 3'000'000;
  }
  stream.NoSound(t);
  stream.Sound(18, t + 1000);  // ignored: no change at all
  std::vector<float> out(total);
  for (int start = 0; start < total; start += chunk) {
    const int64_t nowNs = static_cast<int64_t>(start) * 1'000'000'000 / RateHz;
    stream.Fill(out.data() + start, std::min(chunk, total - start), nowNs);
  }
  return out;
}
}  // namespace

TEST(SpeakerSynth, SameSamplesWhateverTheCallbackSize) {
  const auto events = SweepScript();
  const auto small = RenderInChunks(events, 12000, 64);
  const auto large = RenderInChunks(events, 12000, 1024);
  const auto odd = RenderInChunks(events, 12000, 333);
  EXPECT_EQ(small, large);
  EXPECT_EQ(small, odd);
}

TEST(SpeakerSynth, FirstEdgeLandsOnItsSample) {
  const auto out = RenderInChunks(SweepScript(), 4000, 64);
  EXPECT_EQ(FirstSoundingSample(out), 100);
}

TEST(SpeakerSynth, SilentWithoutEventsAndQuietEnough) {
  SpeakerSynth silent(RateHz);
  std::vector<float> out(1000, 1.0f);
  silent.Render({}, 0, 1000, out.data());
  for (float s : out) ASSERT_EQ(s, 0.0f);

  const auto loud = RenderInChunks(SweepScript(), 12000, 512);
  float peak = 0;
  for (float s : loud) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 0.5f);
}

TEST(SpeakerSynth, ToneHasItsPitch) {
  // 1000 Hz requested: divisor 1193, heard 1000.15 Hz. Count rising zero
  // crossings over one second, past the filters' settling.
  SpeakerSynth synth(RateHz);
  const std::vector<SpeakerSynthEvent> events = {{0, On(1000, true)}};
  std::vector<float> out(2 * RateHz);
  synth.Render(events, 0, static_cast<int>(out.size()), out.data());
  int rising = 0;
  for (int i = RateHz / 2; i < RateHz / 2 + RateHz; ++i)
    if (out[i - 1] < 0 && out[i] >= 0) ++rising;
  EXPECT_NEAR(rising, 1000, 1);
}

TEST(SpeakerSynth, HighNotesDoNotAliasIntoLoudLowTones) {
  // A naive square at 3000 Hz folds its harmonics back below 3 kHz; the
  // averaged one keeps what is left under the low-pass small. Compare the
  // energy of one 3 kHz tone against a 300 Hz one at equal amplitude.
  auto energy = [](int hz) {
    SpeakerSynth synth(RateHz);
    const std::vector<SpeakerSynthEvent> events = {{0, On(hz, true)}};
    std::vector<float> out(RateHz);
    synth.Render(events, 0, RateHz, out.data());
    double sum = 0;
    for (int i = RateHz / 2; i < RateHz; ++i) sum += out[i] * out[i];
    return sum;
  };
  EXPECT_GT(energy(300), energy(3000));
  EXPECT_GT(energy(3000), 0.0);
}

TEST(SpeakerStream, SameSamplesWhateverTheCallbackSize) {
  const auto small = StreamInChunks(20000, 64, 2048);
  const auto large = StreamInChunks(20000, 1024, 2048);
  EXPECT_EQ(small, large);
}

TEST(SpeakerStream, EventPlaysAtItsStampPlusTheLatency) {
  // First Sound stamped at 1 ms: sample 48, plus 1024 of latency.
  const auto out = StreamInChunks(8000, 256, 1024);
  EXPECT_EQ(FirstSoundingSample(out), 48 + 1024);
}

TEST(SpeakerStream, ThreeMillisecondStepsLastExactly144Samples) {
  // Two streams that differ only in ending the note after 3 ms: their
  // samples part exactly 144 samples after the note began.
  auto render = [](bool stop) {
    SpeakerStream stream(RateHz, 512);
    stream.Sound(2000, 0);
    if (stop) stream.NoSound(3'000'000);
    std::vector<float> out(4096);
    for (int start = 0; start < 4096; start += 128)
      stream.Fill(out.data() + start, 128, static_cast<int64_t>(start) * 1'000'000'000 / RateHz);
    return out;
  };
  const auto a = render(false);
  const auto b = render(true);
  int firstDifference = -1;
  for (int i = 0; i < 4096; ++i)
    if (a[i] != b[i]) {
      firstDifference = i;
      break;
    }
  EXPECT_EQ(firstDifference, 512 + 144);
}

TEST(SpeakerStream, LateEventsPlayAtOnceAndInOrder) {
  SpeakerStream stream(RateHz, 256);
  std::vector<float> out(512);
  stream.Fill(out.data(), 512, 0);  // before any event: silence
  for (float s : out) ASSERT_EQ(s, 0.0f);
  stream.Sound(1000, 0);  // stamped long before the next callback
  stream.Fill(out.data(), 512, 500'000'000);
  EXPECT_NE(out[0], 0.0f);
}

TEST(SpeakerStream, ClockDriftNeverLetsTheLatencyGrowOrShrink) {
  // The audio device runs 0.3% slow or fast against the monotonic clock:
  // over ten minutes that is 1.8 s. A note stamped at a callback must still
  // start about one latency later, never drifting away from it.
  constexpr int Chunk = 512, Latency = 1024;
  constexpr int Slack = RateHz / 1000;  // the clock follows the device's rate: within 1 ms
  for (double deviceSlowness : {1.003, 0.997}) {
    SpeakerStream stream(RateHz, Latency);
    std::vector<float> out(Chunk);
    int64_t rendered = 0;
    auto clockAt = [&](int64_t samples) {
      return static_cast<int64_t>(samples * (1'000'000'000.0 / RateHz) * deviceSlowness);
    };
    int shortest = 1 << 30, longest = 0;
    for (int fill = 0; fill < 10 * 60 * RateHz / Chunk; ++fill) {
      const int64_t now = clockAt(rendered);
      if (fill % 50 == 35) stream.NoSound(now);
      if (fill % 50 != 10) {
        stream.Fill(out.data(), Chunk, now);
        rendered += Chunk;
        continue;
      }
      stream.Sound(1000, now);
      const int64_t stampedAt = rendered;
      int64_t heardAt = -1;
      while (heardAt < 0) {
        stream.Fill(out.data(), Chunk, clockAt(rendered));
        for (int i = 0; i < Chunk && heardAt < 0; ++i)
          if (out[i] != 0.0f) heardAt = rendered + i;
        rendered += Chunk;
        ++fill;
      }
      const int delay = static_cast<int>(heardAt - stampedAt);
      shortest = std::min(shortest, delay);
      longest = std::max(longest, delay);
    }
    EXPECT_GE(shortest, Latency - Slack) << deviceSlowness;
    EXPECT_LE(longest, Latency + Slack) << deviceSlowness;
  }
}
