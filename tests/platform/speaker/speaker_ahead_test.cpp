// The speaker stream written ahead to a sound server and rewritten at each
// change, against a simulated server: a stream buffer the writer may write
// over until the server takes each sample (its read-ahead), a play head on
// the server's clock, and requests for more audio every few tens of
// milliseconds. What the server took must be exactly the speaker's changes
// rendered at their stamps plus the lead, sample for sample, however the
// changes and the requests fall between each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/speaker/speaker_stream.h"

namespace {
constexpr int RateHz = 48000;
constexpr int LeadSamples = RateHz * 15 / 1000;

int64_t Ns(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e9)); }

struct Server {
  double startS = 0.2;     // the stream starts playing then
  double readAheadS = 0;   // how far ahead of the play head samples are taken
  double requestS = 0.05;  // a request for more audio this often...
  double holdS = 0.2;      // ...to hold this much ahead of the play head
  double dryFromS = -1;    // from then, the writer is not heard from...
  double dryForS = 0;      // ...for this long (the stream runs dry)
  std::vector<float> buffer = std::vector<float>(RateHz * 12, 0.0f);
  int64_t written = 0;  // the stream's write position
  int64_t taken = 0;    // samples before it are the server's

  int64_t PlayedAt(double s) const { return s < startS ? -1 : std::llround((s - startS) * RateHz); }
  int64_t TakenAt(double s) const {
    return s < startS ? 0 : std::llround((s - startS + readAheadS) * RateHz);
  }
  // A write from `from`; what the server already took stays as it was.
  void Write(int64_t from, const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const int64_t at = from + static_cast<int64_t>(i);
      if (at >= taken && at < static_cast<int64_t>(buffer.size())) buffer[at] = samples[i];
    }
    written = std::max(written, from + static_cast<int64_t>(samples.size()));
  }
};

struct Change {
  double stampS;
  int hz;  // 0: NoSound
};

// The writer's side: each change written the moment it reaches the writer
// (`lateStampS` after its stamp), and the server's requests answered, all in
// time order.
void PlayThrough(Server& server, const std::vector<Change>& changes, double endS,
                 double lateStampS = 0) {
  SpeakerStream stream(RateHz, LeadSamples);
  std::vector<float> out;
  auto write = [&](double nowS, double holdS) {
    server.taken = std::max(server.taken, server.TakenAt(nowS));
    const int64_t played = server.PlayedAt(nowS);
    const int64_t rewritable = std::max(server.taken, played < 0 ? 0 : played);
    const int64_t upTo = played < 0 ? 0 : played + static_cast<int64_t>(holdS * RateHz);
    const int64_t from = stream.WriteAhead(Ns(nowS), played, rewritable, upTo, out);
    server.Write(from, out);
  };
  const auto dry = [&server](double s) {
    return server.dryFromS >= 0 && s >= server.dryFromS && s < server.dryFromS + server.dryForS;
  };
  size_t next = 0;
  double request = 0;
  while (request < endS) {
    const bool changeFirst = next < changes.size() && changes[next].stampS + lateStampS < request;
    if (!changeFirst) {
      if (!dry(request)) write(request, server.holdS);
      request += server.requestS;
      continue;
    }
    const Change& c = changes[next++];
    if (c.hz > 0) {
      stream.Sound(c.hz, Ns(c.stampS));
    } else {
      stream.NoSound(Ns(c.stampS));
    }
    // The writer looks at the server's clock on a whole sample.
    const double madeS = std::ceil((c.stampS + lateStampS) * RateHz) / RateHz;
    if (!dry(madeS)) write(madeS, 0);
  }
}

// The same changes rendered in one go where each should sound.
std::vector<float> Expected(const Server& server, const std::vector<Change>& changes,
                            int64_t samples) {
  SpeakerState state;
  std::vector<SpeakerSynthEvent> events;
  for (const Change& c : changes) {
    SpeakerChange change;
    if (c.hz > 0) {
      if (!ApplySound(state, c.hz, change)) continue;
    } else {
      change = ApplyNoSound(state);
    }
    const int64_t at = std::llround((c.stampS - server.startS) * RateHz) + LeadSamples;
    events.push_back({at, change});
  }
  SpeakerSynth synth(RateHz);
  std::vector<float> out(samples);
  synth.Render(events, 0, static_cast<int>(samples), out.data());
  return out;
}

// The tick's 20 ms tone every 480 ms, a tune's notes between, and a sweep
// of 3 ms steps, from 1 s on.
std::vector<Change> GameSounds(double endS) {
  std::vector<Change> changes;
  for (double t = 1.0; t < endS; t += 0.48) {
    changes.push_back({t, 880});
    changes.push_back({t + 0.020, 0});
    changes.push_back({t + 0.100, 523});
    changes.push_back({t + 0.100 + 65536.0 / 1193182.0 * 3, 659});
    changes.push_back({t + 0.350, 0});
  }
  for (int i = 0; i < 40; ++i) changes.push_back({2.5 + 0.003 * i, 2000 - 40 * i});
  changes.push_back({2.5 + 0.003 * 40, 0});
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.stampS < b.stampS; });
  return changes;
}

int FirstDifference(const std::vector<float>& heard, const std::vector<float>& expected,
                    int64_t from, int64_t to) {
  for (int64_t i = from; i < to; ++i) {
    if (std::abs(heard[i] - expected[i]) > 1e-6f) return static_cast<int>(i);
  }
  return -1;
}

struct Case {
  const char* name;
  double readAheadS;
  double requestS;
  double holdS;
  double lateStampS;
};

TEST(SpeakerAhead, WhatTheServerTakesIsEveryChangeAtItsStampPlusTheLead) {
  const Case cases[] = {
      // A server that takes rewrites up to the play head (a rewinding sink).
      {"rewinding sink", 0.0, 0.05, 0.2, 0},
      // One that has taken 10 ms ahead of the play head: still within the lead.
      {"read-ahead within the lead", 0.010, 0.05, 0.2, 0},
      // Requests far apart, a long stretch held.
      {"long buffer", 0.0, 0.1, 0.4, 0},
      // Each stamp reaches the writer 4 ms after it was made (the main flow
      // busy), still within the lead.
      {"late stamps", 0.0, 0.05, 0.2, 0.004},
  };
  const double endS = 6;
  const std::vector<Change> changes = GameSounds(endS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server server;
    server.readAheadS = c.readAheadS;
    server.requestS = c.requestS;
    server.holdS = c.holdS;
    PlayThrough(server, changes, endS, c.lateStampS);
    const int64_t end = static_cast<int64_t>((endS - 1 - server.startS) * RateHz);
    const std::vector<float> expected = Expected(server, changes, end);
    EXPECT_EQ(FirstDifference(server.buffer, expected, 0, end), -1);
  }
}

// A stamp later than the lead plays at once, not in the past: the rest of
// its note keeps its length, and the next notes their places.
TEST(SpeakerAhead, AChangeLaterThanTheLeadPlaysAtOnceAndTheNextOnesInTheirPlaces) {
  Server server;
  const std::vector<Change> changes = {{1.0, 880}, {1.02, 0}, {1.5, 440}, {1.52, 0}};
  SpeakerStream stream(RateHz, LeadSamples);
  std::vector<float> out;
  auto write = [&](double nowS, double holdS) {
    const int64_t played = server.PlayedAt(nowS);
    const int64_t upTo = played + static_cast<int64_t>(holdS * RateHz);
    server.Write(stream.WriteAhead(Ns(nowS), played, played, upTo, out), out);
  };
  for (double t = 0.25; t < 1.0; t += 0.05) write(t, 0.2);
  stream.Sound(880, Ns(1.0));
  write(1.03, 0);  // 30 ms late: twice the lead
  stream.NoSound(Ns(1.02));
  write(1.031, 0);
  for (double t = 1.05; t < 1.5; t += 0.05) write(t, 0.2);
  stream.Sound(440, Ns(1.5));
  write(1.5, 0);
  stream.NoSound(Ns(1.52));
  write(1.52, 0);
  for (double t = 1.55; t < 2.0; t += 0.05) write(t, 0.2);

  const std::vector<float> expected = Expected(server, changes, RateHz * 2);
  const auto onset = [&](const std::vector<float>& audio, double fromS) {
    for (int64_t i = static_cast<int64_t>((fromS - server.startS) * RateHz); i < RateHz * 2; ++i) {
      if (audio[i] != 0.0f) return static_cast<int>(i);
    }
    return -1;
  };
  // The late tone starts where the writer came to it, 1.03 s...
  EXPECT_EQ(onset(server.buffer, 0.9), static_cast<int>((1.03 - server.startS) * RateHz));
  // ...and the next note is exactly where it belongs.
  const int64_t second = std::llround((1.5 - server.startS) * RateHz) + LeadSamples;
  EXPECT_EQ(FirstDifference(server.buffer, expected, second - 10, second + RateHz / 10), -1);
}

// The writer not heard from for a while (the stream ran dry): the stream
// goes on from where it plays, and the notes after are in their places.
TEST(SpeakerAhead, AfterTheStreamRanDryTheNotesAreInTheirPlacesAgain) {
  Server server;
  server.dryFromS = 1.95;
  server.dryForS = 0.6;
  const double endS = 5;
  std::vector<Change> changes;
  for (const Change& c : GameSounds(endS)) {
    if (c.stampS < 1.9 || c.stampS > 2.6) changes.push_back(c);
  }
  PlayThrough(server, changes, endS);
  const std::vector<float> expected = Expected(server, changes, RateHz * 5);
  const int64_t after = static_cast<int64_t>((2.9 - server.startS) * RateHz);
  const int64_t end = static_cast<int64_t>((endS - 1 - server.startS) * RateHz);
  EXPECT_GE(server.written, end);
  EXPECT_EQ(FirstDifference(server.buffer, expected, after, end), -1);
}
}  // namespace
