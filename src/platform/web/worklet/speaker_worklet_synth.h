// The worklet's speaker module, as the page's audio worklet calls it.
//
// The worklet sees only the audio clock (the frames it renders); the page
// sees both clocks at once in the browser's output timestamp (which frame
// the output was playing at which moment of the page's clock). So the page
// passes those readings on, and the module follows the drift between the
// clocks with the platform's drift follower (audio_clock.h), exactly as the
// desktop's audio callback does: each change, stamped on the page's clock,
// lands on the frame the output plays at its stamp, a fixed latency later.
#pragma once

extern "C" {
// Starts afresh: changes sound `latencyMs` after their stamps, beyond how
// far the worklet renders ahead of the output.
void speaker_start(int sampleRateHz, double latencyMs);
// The output was playing frame `outputFrame` at `pageMs` on the page's clock.
void speaker_clock(double pageMs, double outputFrame);
// A change stamped `stampMs` on the page's clock; gives the frame it falls
// on. One placed before what was rendered, or before a change queued
// earlier, sounds as soon as it can; so does any before the first clock
// reading.
double speaker_change(double stampMs, int on, double heardHz, int restartPhase);
// Renders [startFrame, startFrame + count) (count up to 1024) and gives
// where the samples are; changes the worklet skipped past apply at once.
float* speaker_render(double startFrame, int count);
// The output's rate as the module follows it, in frames a second of the
// page's clock, and the times it tied the clocks together after a stall.
double speaker_rate_hz();
int speaker_stalls();
// The changes that arrived after the moment they were to sound (the page
// was too busy to post them within the latency); they sound at once.
int speaker_late_changes();
}
