// The rotation of the three background tunes and the sequences with which
// the rest of the game pauses, resumes and moves on.
#include "music/tune_player.h"

int16_t TuneIndex = 1;
extern const char* const TuneFileNames[4] = {"", "music1.mus", "music2.mus", "music3.mus"};

namespace {

// Silences the tune and puts the handler back in place, idle.
void StopAndRehook() {
  StopTune();
  UnhookTimer();
  HookTimer();
}

// 1 -> 2 -> 3 -> 1; a stray value starts the rotation again at 1.
void AdvanceTuneIndex() { TuneIndex = (TuneIndex >= 1 && TuneIndex < 3) ? TuneIndex + 1 : 1; }

// A stray value (only a fault elsewhere could make one) counts as 1.
void LoadIndexedTune() {
  if (TuneIndex < 1 || TuneIndex > 3) TuneIndex = 1;
  LoadTune(TuneFileNames[TuneIndex]);
}

}  // namespace

void PauseMusic() { StopAndRehook(); }

void ResumeMusic() {
  StopAndRehook();
  tuneEnded = 0;
  LoadIndexedTune();
  AdvanceTuneIndex();
  StartTune();
}

void NextTune() {
  StopAndRehook();
  tuneEnded = 0;
  AdvanceTuneIndex();
  LoadIndexedTune();
  StartTune();
}

void NextTuneKeepingEndFlag() {
  StopAndRehook();
  AdvanceTuneIndex();
  LoadIndexedTune();
  StartTune();
}
