// The browser's speaker module: rendered block by block as the audio
// worklet asks, it gives the game's own synthesis of the same changes;
// changes that come late or that the worklet skipped past still sound; and
// fed with the page's readings of the output's position, it keeps the notes'
// spacing whatever the output's rate, and ties the clocks again after a stall.
#include "platform/web/worklet/speaker_worklet_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <queue>
#include <random>
#include <vector>

#include "platform/speaker/speaker_model.h"
#include "platform/speaker/speaker_synth.h"

namespace {
constexpr int RateHz = 48000;
constexpr int Block = 128;  // what a worklet renders at a time

SpeakerSynthEvent On(int64_t sample, int hz, bool restart) {
  SpeakerState state{!restart, 0};
  SpeakerChange change;
  ApplySound(state, hz, change);
  return {sample, change};
}
SpeakerSynthEvent Off(int64_t sample) {
  SpeakerState state;
  return {sample, ApplyNoSound(state)};
}

// With the output tied to the page's clock at frame 0 = 0 ms and no
// latency, a stamp of `sample` / 48 ms falls on `sample`.
void Queue(const SpeakerSynthEvent& e) {
  speaker_change(static_cast<double>(e.sample) * 1000 / RateHz, e.change.on, e.change.heardHz,
                 e.change.restartPhase);
}

std::vector<float> RenderBlocks(int64_t start, int blocks) {
  std::vector<float> out;
  for (int b = 0; b < blocks; ++b) {
    const float* samples = speaker_render(static_cast<double>(start + b * Block), Block);
    out.insert(out.end(), samples, samples + Block);
  }
  return out;
}
}  // namespace

TEST(SpeakerWorkletSynth, BlocksGiveTheGameSynthesisLateAndSkippedChangesSoundAtOnce) {
  speaker_start(RateHz, 0);
  speaker_clock(0, 0);
  // In time: the same samples as the synthesis given the whole list.
  const std::vector<SpeakerSynthEvent> events = {On(100, 440, true), On(1000, 660, false),
                                                 Off(2000), On(2500, 880, true), Off(3000)};
  for (const auto& e : events) Queue(e);
  const std::vector<float> blocks = RenderBlocks(0, 32);
  std::vector<float> whole(blocks.size());
  SpeakerSynth(RateHz).Render(events, 0, static_cast<int>(whole.size()), whole.data());
  ASSERT_EQ(blocks.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) ASSERT_FLOAT_EQ(blocks[i], whole[i]) << i;

  // Late: a change placed before what was rendered sounds from the next block.
  const int64_t rendered = 32 * Block;
  Queue(On(rendered - 500, 440, true));
  const std::vector<float> late = RenderBlocks(rendered, 1);
  EXPECT_NE(late[0], 0.0f) << "the late tone starts at once";

  // Skipped: the worklet starts further on; the change meant for the gap
  // still takes effect, at the first sample rendered.
  Queue(Off(rendered + 2 * Block));
  const std::vector<float> after = RenderBlocks(rendered + 100 * Block, 200);
  EXPECT_EQ(after.back(), 0.0f) << "the speaker went off and the filters settled";
}

TEST(SpeakerWorkletSynth, ChangesBeforeTheFirstClockReadingSoundAtOnce) {
  speaker_start(RateHz, 40);
  RenderBlocks(0, 10);
  EXPECT_EQ(speaker_change(123456.0, 1, 440, 1), 10.0 * Block);
}

namespace {
constexpr double LatencyMs = 40;            // as the page asks
constexpr int DeviceBufferFrames = 480;     // the browser's output takes 10 ms at a time
constexpr int RenderAheadFrames = 1968;     // and the worklet renders 41 ms ahead of it
constexpr double ReadingIntervalS = 0.020;  // the page's readings of the output's position
constexpr double MaxStepLatenessS = 0.016;  // a change is posted up to this late
constexpr double MessageDelayS = 0.0005;    // from the page to the worklet
constexpr double PageClockStepS = 0.0001;   // the page's clock counts in 0.1 ms

// The page and its audio output, on the page's clock (seconds). The output
// starts at `startS` and plays `rateError` fast (negative: slow); it may
// stop for a while (a stall). The worklet renders when the output takes a
// buffer, the messages that arrived before it first.
struct SimulatedOutput {
  double rateError = 0;
  double startS = 0.3;
  double stallFromS = -1, stallS = 0;
  // From `sparseFromS` to `sparseToS` the page reads the output only once a
  // second (its timers slowed while it is hidden).
  double sparseFromS = -1, sparseToS = -1;

  double PlaysAtS(double frame) const {
    const double t = startS + frame / (RateHz * (1 + rateError));
    return stallFromS >= 0 && t >= stallFromS ? t + stallS : t;
  }
};

struct Message {
  double arrivesS;
  bool isReading;
  double pageMs, frame;  // a reading
  size_t note;           // a change: the note it starts
  bool operator>(const Message& o) const { return arrivesS > o.arrivesS; }
};

struct PlayResult {
  double worstIntervalErrorS = 0;  // note to note as heard, against their stamps
  double lowestLatencyS = 1e9, highestLatencyS = -1e9;  // heard against stamped
  std::vector<double> stampsS, latenciesS;
  int stalls = 0;
  double rateHz = 0;
};

// Notes of one to eight timer ticks (54.9 ms) from 3 s (the game's start-up
// takes that long) to `endS`.
PlayResult Play(const SimulatedOutput& output, double endS) {
  speaker_start(RateHz, LatencyMs);
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> unit(0, 1);
  std::priority_queue<Message, std::vector<Message>, std::greater<>> messages;

  PlayResult run;
  for (double t = 3.0; t < endS;) {
    run.stampsS.push_back(t);
    t += (1 + run.stampsS.size() * 7 % 8) * 65536.0 / 1193182.0;
  }
  for (size_t i = 0; i < run.stampsS.size(); ++i) {
    const double posted = run.stampsS[i] + unit(random) * MaxStepLatenessS;
    messages.push({posted + MessageDelayS, false, 0, 0, i});
  }
  // The page reads the output's position as the browser gives it: the
  // frame and time of the output's last buffer, the time in 0.1 ms steps.
  int64_t frame = 0, lastReadFrame = -1;
  for (double r = output.startS + 0.05; r < endS;) {
    while (output.PlaysAtS(static_cast<double>(frame + DeviceBufferFrames)) <= r)
      frame += DeviceBufferFrames;
    const double at =
        std::floor(output.PlaysAtS(static_cast<double>(frame)) / PageClockStepS) * PageClockStepS;
    if (frame != lastReadFrame)  // the page passes on fresh readings only
      messages.push({r + MessageDelayS, true, at * 1000, static_cast<double>(frame), 0});
    lastReadFrame = frame;
    const bool sparse = r >= output.sparseFromS && r < output.sparseToS;
    r += sparse ? 1.0 : ReadingIntervalS + unit(random) * 0.004;
  }

  std::vector<double> heardS(run.stampsS.size(), -1);
  int64_t rendered = 0;
  for (int64_t frame = 0;; frame += DeviceBufferFrames) {
    const double now = output.PlaysAtS(static_cast<double>(frame));
    if (now > endS + 0.2) break;
    for (; !messages.empty() && messages.top().arrivesS <= now; messages.pop()) {
      const Message& m = messages.top();
      if (m.isReading) {
        speaker_clock(m.pageMs, m.frame);
      } else {
        const double placed = speaker_change(run.stampsS[m.note] * 1000, 1, 440, 1);
        heardS[m.note] = output.PlaysAtS(placed);
      }
    }
    for (; rendered < frame + RenderAheadFrames; rendered += Block)
      speaker_render(static_cast<double>(rendered), Block);
  }
  for (size_t i = 0; i < run.stampsS.size(); ++i) {
    const double latency = heardS[i] - run.stampsS[i];
    run.latenciesS.push_back(latency);
    run.lowestLatencyS = std::min(run.lowestLatencyS, latency);
    run.highestLatencyS = std::max(run.highestLatencyS, latency);
    if (i + 1 < run.stampsS.size()) {
      const double error = (heardS[i + 1] - heardS[i]) - (run.stampsS[i + 1] - run.stampsS[i]);
      run.worstIntervalErrorS = std::max(run.worstIntervalErrorS, std::abs(error));
    }
  }
  run.stalls = speaker_stalls();
  run.rateHz = speaker_rate_hz();
  return run;
}
}  // namespace

// The output's clock steady off the page's: every note keeps its spacing to
// 0.1 ms, and sounds the same latency after its stamp (none comes late).
TEST(SpeakerWorkletSynth, OutputRateOffThePageClockKeepsNoteSpacing) {
  for (double rateError : {0.0, 0.0005, -0.0005, 0.01, -0.01, 0.05, -0.05}) {
    SimulatedOutput output;
    output.rateError = rateError;
    const PlayResult run = Play(output, 40.0);
    EXPECT_LT(run.worstIntervalErrorS, 0.0001) << rateError;
    EXPECT_EQ(run.stalls, 0) << rateError;
    EXPECT_NEAR(run.rateHz / (RateHz * (1 + rateError)), 1.0, 1e-4) << rateError;
    EXPECT_LT(run.highestLatencyS - run.lowestLatencyS, 0.001) << rateError;
    // The latency asked for, beyond the worklet's rendering ahead.
    const double asked =
        (LatencyMs * RateHz / 1000 + RenderAheadFrames) / (RateHz * (1 + rateError));
    EXPECT_NEAR(run.lowestLatencyS, asked, 0.003) << rateError;
  }
}

// A hidden page reads the output only once a second: the following goes on.
TEST(SpeakerWorkletSynth, SparseReadingsKeepNoteSpacing) {
  SimulatedOutput output;
  output.rateError = 0.01;
  output.sparseFromS = 10;
  output.sparseToS = 30;
  const PlayResult run = Play(output, 40.0);
  EXPECT_LT(run.worstIntervalErrorS, 0.0001);
  EXPECT_EQ(run.stalls, 0);
}

// The output stops for half a second (the device stopped): the clocks are
// tied together again at once, and the notes after it sound where their
// stamps say: within a few milliseconds of the latency they had before at
// once, and exactly spaced with it again once the worklet has measured
// anew how far it renders ahead (the device's buffers may differ now).
TEST(SpeakerWorkletSynth, StallTiesTheClocksAgainAtOnce) {
  SimulatedOutput output;
  output.rateError = -0.01;
  output.stallFromS = 20;
  output.stallS = 0.5;
  const PlayResult run = Play(output, 30.0);
  EXPECT_EQ(run.stalls, 1);
  const double resumedS = output.stallFromS + output.stallS;
  double before = 0, worstErrorAfterS = 0;
  for (size_t i = 0; i < run.stampsS.size(); ++i) {
    const double stamp = run.stampsS[i];
    if (stamp < output.stallFromS - 0.2) before = run.latenciesS[i];
    if (stamp > resumedS + 0.05) {
      EXPECT_NEAR(run.latenciesS[i], before, stamp > resumedS + 0.6 ? 0.001 : 0.003) << stamp;
    }
    if (stamp > resumedS + 0.6 && i + 1 < run.stampsS.size()) {
      const double heard = run.latenciesS[i + 1] - run.latenciesS[i];
      worstErrorAfterS = std::max(worstErrorAfterS, std::abs(heard));
    }
  }
  EXPECT_LT(worstErrorAfterS, 0.0001);
}
