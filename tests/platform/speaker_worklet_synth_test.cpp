// The browser's speaker module: rendered block by block as the audio
// worklet asks, it gives the game's own synthesis of the same changes, and
// changes that come late or that the worklet skipped past still sound.
#include "platform/web/worklet/speaker_worklet_synth.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/speaker_model.h"
#include "platform/speaker_synth.h"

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

void Queue(const SpeakerSynthEvent& e) {
  speaker_change(static_cast<double>(e.sample), e.change.on, e.change.heardHz,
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
  speaker_start(RateHz);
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
