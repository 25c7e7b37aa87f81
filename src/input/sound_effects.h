// The press sounds: two sweeps of short tones.
#pragma once

void FallingSweep();
void RisingSweep();

// A press answers with a falling sweep, a help choice with a rising one.
enum class Sweep { Falling, Rising };
// The press feedback: the sweep when sound effects are on, else a pause of
// about as long, so the pressed look stays up the same time.
void PressFeedback(Sweep sweep = Sweep::Falling);
