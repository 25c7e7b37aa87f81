// Tunes: parsing, the timer-driven player and the rotation.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

extern std::atomic<int> tuneEnded;          // 1 once the loaded tune has played out
extern int16_t TuneIndex;                   // 1..3, the rotation position
extern const char* const TuneFileNames[4];  // [1..3]: music1/2/3.mus

// Reads a tune file into the tune buffer; call only while the player is
// stopped. A file that cannot be opened changes nothing.
void LoadTune(std::string_view fileName);
// Saves the timer vector and installs the player's handler (a second call
// while hooked changes nothing).
void HookTimer();
// Puts the saved handler back and silences the speaker; harmless twice.
void UnhookTimer();
// Plays the loaded tune from note 1 at the next tick; tuneEnded untouched.
void StartTune();
// Stops the player; the current tone sounds on until UnhookTimer.
void StopTune();
// StopTune, UnhookTimer, HookTimer: silent until a resume.
void PauseMusic();
// As PauseMusic, clears tuneEnded, starts the tune TuneIndex names, then
// advances TuneIndex (3 -> 1).
void ResumeMusic();
// As PauseMusic, clears tuneEnded, advances TuneIndex, then starts the
// tune it names.
void NextTune();
// NextTune as the MUSIC switch uses it: tuneEnded is left as it was.
void NextTuneKeepingEndFlag();
// Rewrites missing or changed tune files from the built-in copies.
void RestoreTuneFiles();
