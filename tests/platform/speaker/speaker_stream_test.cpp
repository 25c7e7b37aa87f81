// The speaker stream against an audio device that stops for a while, or
// whose callback once runs late, while the main flow goes on stamping its
// changes: what the rendered samples show of when each note is heard.
#include "platform/speaker/speaker_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {
constexpr int RateHz = 48000;
constexpr int BufferSamples = 512;    // as the SDL back end asks
constexpr int LatencySamples = 1024;  // as the SDL back end sets
constexpr double TickS = 65536.0 / 1193182.0;
constexpr double NoteS = 0.010;  // each note this long, then silence till the next
// Silence this long before a sounding sample makes it a note's onset (the
// filters have settled to exact silence well within the shortest gap).
constexpr int QuietBeforeOnsetSamples = RateHz / 100;

// A device 1% slow whose callbacks run up to 1 ms late. From `stallFromS`
// it stops for `stallS`: the sample it would have played then is played
// that much later, and so is every one after it. `lateCallbackAtS` makes
// the callback due then run `lateS` late, alone: the device's buffers carry
// it over, and it plays on as before.
struct Device {
  double rateError = -0.01;
  double stallFromS = -1, stallS = 0;
  double lateCallbackAtS = -1, lateS = 0;
  std::mt19937 random{99};

  double PlaysAtS(double sample) const {
    const double t = 0.1 + sample / (RateHz * (1 + rateError));
    return stallFromS >= 0 && t >= stallFromS ? t + stallS : t;
  }
  double CallbackAtS(int64_t sample) {
    const double due = PlaysAtS(static_cast<double>(sample));
    const double bufferS = BufferSamples / (RateHz * (1 + rateError));
    const bool late =
        lateCallbackAtS >= 0 && due >= lateCallbackAtS && due < lateCallbackAtS + bufferS;
    return due + std::uniform_real_distribution<double>(0, 0.001)(random) + (late ? lateS : 0);
  }
};

struct Heard {
  std::vector<double> stampsS;  // each note's
  std::vector<double> onsetsS;  // each onset in the rendered samples, when the device plays it
  int stalls = 0;
};

int64_t Ns(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e9)); }

// Notes of one to eight timer ticks from 3 s (the game's start-up takes that
// long) to `endS`, stamped by the main flow whether the device runs or not.
Heard Play(Device device, double endS) {
  Heard heard;
  for (double t = 3.0; t < endS;) {
    heard.stampsS.push_back(t);
    t += (1 + heard.stampsS.size() * 7 % 8) * TickS;
  }
  struct Change {
    double stampS;
    bool on;
  };
  std::vector<Change> changes;
  for (double s : heard.stampsS) {
    changes.push_back({s, true});
    changes.push_back({s + NoteS, false});
  }

  SpeakerStream stream(RateHz, LatencySamples);
  std::vector<float> buffer(BufferSamples);
  size_t next = 0;
  int quiet = 0;
  for (int64_t sample = 0;; sample += BufferSamples) {
    const double now = device.CallbackAtS(sample);
    if (now > endS + 0.5) break;
    for (; next < changes.size() && changes[next].stampS <= now; ++next) {
      if (changes[next].on) {
        stream.Sound(440, Ns(changes[next].stampS));
      } else {
        stream.NoSound(Ns(changes[next].stampS));
      }
    }
    stream.Fill(buffer.data(), BufferSamples, Ns(now));
    for (int i = 0; i < BufferSamples; ++i) {
      if (buffer[i] == 0.0f) {
        ++quiet;
        continue;
      }
      if (quiet >= QuietBeforeOnsetSamples)
        heard.onsetsS.push_back(device.PlaysAtS(static_cast<double>(sample + i)));
      quiet = 0;
    }
  }
  heard.stalls = stream.Stalls();
  return heard;
}

// How long after its stamp each note is heard, matched to the onsets in
// order: -1 for a note with no onset within `searchS` of its stamp plus
// `expectedLatencyS`.
std::vector<double> LatenciesS(const Heard& heard, double expectedLatencyS, double searchS) {
  std::vector<double> latencies(heard.stampsS.size(), -1);
  size_t onset = 0;
  for (size_t i = 0; i < heard.stampsS.size(); ++i) {
    const double due = heard.stampsS[i] + expectedLatencyS;
    while (onset < heard.onsetsS.size() && heard.onsetsS[onset] < due - searchS) ++onset;
    if (onset < heard.onsetsS.size() && heard.onsetsS[onset] <= due + searchS)
      latencies[i] = heard.onsetsS[onset++] - heard.stampsS[i];
  }
  return latencies;
}

double LatencyAtStartS(const Heard& heard) {
  // The first note is heard the latency after its stamp: 1024 samples,
  // give or take the callbacks' jitter.
  return heard.onsetsS.at(0) - heard.stampsS.at(0);
}

// The worst error of a note-to-note interval as heard, against the
// stamps, over the notes stamped in [fromS, toS).
double WorstIntervalErrorS(const Heard& heard, const std::vector<double>& latencies, double fromS,
                           double toS) {
  double worst = 0;
  for (size_t i = 0; i + 1 < latencies.size(); ++i) {
    if (heard.stampsS[i] < fromS || heard.stampsS[i + 1] >= toS) continue;
    if (latencies[i] < 0 || latencies[i + 1] < 0) return 1;  // a note not heard
    worst = std::max(worst, std::abs(latencies[i + 1] - latencies[i]));
  }
  return worst;
}
}  // namespace

// The device stops for a while (or the machine is suspended) while the main
// flow goes on stamping its notes: the changes stamped during the stall take
// effect as soon as the device runs again (a note that began and ended
// meanwhile is not heard), and the notes after it sound where their stamps
// say, the same latency after them as before the stall, and exactly spaced
// again.
TEST(SpeakerStream, NotesAfterADeviceStallSoundWhereTheirStampsSay) {
  for (double stallS : {0.5, 0.1, 0.03}) {
    Device device;
    device.stallFromS = 10;
    device.stallS = stallS;
    const Heard heard = Play(device, 14.0);
    EXPECT_EQ(heard.stalls, 1) << stallS;
    const double latencyS = LatencyAtStartS(heard);
    const double resumedS = device.stallFromS + stallS;
    const std::vector<double> latencies = LatenciesS(heard, latencyS, 0.05);
    for (size_t i = 0; i < heard.stampsS.size(); ++i) {
      const double stamp = heard.stampsS[i];
      if (stamp > device.stallFromS - latencyS && stamp + latencyS < resumedS + 0.05) continue;
      // A callback or two after the device runs again, the clocks are tied
      // again: from then on each note sounds where its stamp says.
      EXPECT_NEAR(latencies[i], latencyS, 0.003) << stallS << " s stall, note at " << stamp;
    }
    // Nothing stamped while the device stood still sounds later than a
    // callback or two after it runs again (through the old tie it would
    // sound the stall's length late): every onset after that is a note on
    // time.
    for (double onset : heard.onsetsS) {
      if (onset <= resumedS + 0.03 || onset > resumedS + 0.5) continue;
      const bool onTime = std::any_of(heard.stampsS.begin(), heard.stampsS.end(), [&](double s) {
        return std::abs(onset - s - latencyS) < 0.003;
      });
      EXPECT_TRUE(onTime) << stallS << " s stall, onset at " << onset;
    }
    EXPECT_LT(WorstIntervalErrorS(heard, latencies, 3.0, device.stallFromS - latencyS), 0.0001)
        << stallS;
    EXPECT_LT(WorstIntervalErrorS(heard, latencies, resumedS + 0.6, 14.0), 0.0001) << stallS;
  }
}

// A callback running late alone (the audio thread scheduled late, the
// device's buffers carrying it over; 30 ms is beyond what two callbacks in
// a row may be off) is no stall: nothing is tied again, and no note moves
// against its neighbours.
TEST(SpeakerStream, OneLateCallbackMovesNoNote) {
  for (double lateS : {0.004, 0.012, 0.030}) {
    Device device;
    device.lateCallbackAtS = 10;
    device.lateS = lateS;
    const Heard heard = Play(device, 14.0);
    EXPECT_EQ(heard.stalls, 0) << lateS;
    const std::vector<double> latencies = LatenciesS(heard, LatencyAtStartS(heard), 0.003);
    EXPECT_LT(WorstIntervalErrorS(heard, latencies, 3.0, 14.0), 0.0001) << lateS;
  }
}
