// The speaker stream when the audio device, closed in a silence, opens
// again for the next sound: the notes stamped just before it runs are heard
// soon after their stamps and exactly spaced, whatever the new device does
// with its first buffers. In virtual time: each device is a schedule of
// callbacks and the time each sample plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/speaker/speaker_stream.h"

namespace {
constexpr int RateHz = 48000;
constexpr int BufferSamples = 512;    // as the SDL back end asks
constexpr int LatencySamples = 1024;  // as the SDL back end sets
// Silence this long before a sounding sample makes it a note's onset.
constexpr int QuietBeforeOnsetSamples = RateHz / 100;

int64_t Ns(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e9)); }

// A device opened at `openS`, a little off its nominal rate. It plays its
// first sample `startS` after opening and asks for each buffer `heldBuffers`
// buffers before it plays (a sound server keeps that many queued), so the
// first ones come at once, one after the other: a burst. Its callbacks run
// up to `jitterS` late.
struct Device {
  double openS = 0;
  double rateError = 0.003;
  double startS = 0.001;
  int heldBuffers = 2;
  double jitterS = 0.0005;
  std::mt19937 random{7};

  double PlaysAtS(int64_t sample) const {
    return openS + startS + static_cast<double>(sample) / (RateHz * (1 + rateError));
  }
  double CallbackAtS(int64_t sample) {
    const double due = std::max(openS, PlaysAtS(sample - heldBuffers * BufferSamples));
    return due + std::uniform_real_distribution<double>(0, jitterS)(random);
  }
};

struct Note {
  double stampS;
  int hz;
};

// Runs `device` from its opening to `endS`, the notes (10 ms each) stamped
// as the main flow would, before or while it runs; the onsets heard, as
// times the device plays them.
std::vector<double> Onsets(SpeakerStream& stream, Device device, const std::vector<Note>& notes,
                           double endS) {
  std::vector<double> onsets;
  std::vector<float> buffer(BufferSamples);
  size_t next = 0;
  int quiet = QuietBeforeOnsetSamples;
  auto stampDue = [&](double now) {
    for (; next < notes.size() && notes[next].stampS <= now; ++next) {
      stream.Sound(notes[next].hz, Ns(notes[next].stampS));
      stream.NoSound(Ns(notes[next].stampS + 0.010));
    }
  };
  stampDue(device.openS);  // the first note opens the device
  for (int64_t sample = 0;; sample += BufferSamples) {
    const double now = device.CallbackAtS(sample);
    if (now > endS) break;
    stampDue(now);
    stream.Fill(buffer.data(), BufferSamples, Ns(now));
    for (int i = 0; i < BufferSamples; ++i) {
      if (buffer[i] == 0.0f) {
        ++quiet;
        continue;
      }
      if (quiet >= QuietBeforeOnsetSamples) onsets.push_back(device.PlaysAtS(sample + i));
      quiet = 0;
    }
  }
  return onsets;
}
}  // namespace

// The game's first seconds on one device, closed after them; then, in the
// silence, a note stamped opens a new device (a millisecond later), and two
// more follow 50 and 100 ms after it. Devices that fill their buffers in a
// burst (a sound server) or take them one at a time, at once or after a
// while, and one fast, one slow: each note is heard the latency after its
// stamp that the device has when it runs all along, and the three exactly
// 50 ms apart.
TEST(SpeakerNewDevice, FirstNotesAfterSilenceSoundSoonAndExactlySpaced) {
  struct Case {
    const char* what;
    int heldBuffers;
    double startS, rateError;
  } cases[] = {
      {"a server taking two buffers at once", 2, 0.001, 0.003},
      {"a server taking three buffers at once", 3, 0.001, -0.002},
      {"a device taking one at a time", 0, 0.002, 0.0005},
      {"a device that starts late", 1, 0.012, -0.004},
  };
  for (const Case& c : cases) {
    SpeakerStream stream(RateHz, LatencySamples);
    Device first;
    first.rateError = c.rateError;
    first.openS = 0.1;
    Onsets(stream, first, {}, 6.0);

    stream.StartNewDevice();
    Device second = first;
    second.openS = 9.001;
    second.heldBuffers = c.heldBuffers;
    second.startS = c.startS;
    const std::vector<Note> notes{{9.000, 440}, {9.050, 660}, {9.100, 880}};
    const std::vector<double> onsets = Onsets(stream, second, notes, 10.0);
    ASSERT_EQ(onsets.size(), notes.size()) << c.what;
    // Our latency and the device's own, as on a device that runs all along,
    // and the millisecond the device took to open.
    const double steadyS =
        static_cast<double>(LatencySamples + c.heldBuffers * BufferSamples) / RateHz;
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_NEAR(onsets[i] - notes[i].stampS, steadyS, 0.002) << c.what << ", note " << i;
    }
    EXPECT_NEAR(onsets[1] - onsets[0], 0.050, 0.0001) << c.what;
    EXPECT_NEAR(onsets[2] - onsets[1], 0.050, 0.0001) << c.what;
  }
}

// The back end closes the device once the speaker has been quiet for a
// while: it asks since when.
TEST(SpeakerNewDevice, QuietSinceIsTheLastChangeWhileOff) {
  SpeakerStream stream(RateHz, LatencySamples);
  EXPECT_EQ(stream.QuietSinceNs(), 0);  // never sounded
  stream.Sound(440, Ns(1.0));
  EXPECT_EQ(stream.QuietSinceNs(), -1);
  stream.Sound(880, Ns(1.5));
  EXPECT_EQ(stream.QuietSinceNs(), -1);
  stream.NoSound(Ns(2.0));
  EXPECT_EQ(stream.QuietSinceNs(), Ns(2.0));
  stream.Sound(10, Ns(3.0));  // below the speaker's range: nothing changes
  EXPECT_EQ(stream.QuietSinceNs(), Ns(2.0));
  stream.NoSound(Ns(4.0));  // off already: quiet since the first
  EXPECT_EQ(stream.QuietSinceNs(), Ns(2.0));
}
