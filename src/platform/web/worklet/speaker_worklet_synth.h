// The worklet's speaker module, as the page's audio worklet calls it.
#pragma once

extern "C" {
void speaker_start(int sampleRateHz);
// A change at `sample`; one placed before what was rendered, or before a
// change queued earlier, sounds as soon as it can.
void speaker_change(double sample, int on, double heardHz, int restartPhase);
// Renders [startSample, startSample + count) (count up to 1024) and gives
// where the samples are; changes the worklet skipped past apply at once.
float* speaker_render(double startSample, int count);
}
