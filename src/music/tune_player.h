// Tunes: parsing, the timer-driven player and the rotation.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

extern std::atomic<int> tuneEnded;  // 1 once the loaded tune has played out
extern int16_t TuneIndex;           // 1..3, the rotation position
extern const char* const TuneFileNames[4];  // [1..3]: music1/2/3.mus

void LoadTune(std::string_view fileName);
void HookTimer();
void UnhookTimer();
void StartTune();
void StopTune();
void PauseMusic();
void ResumeMusic();
void NextTune();
// NextTune as the MUSIC switch uses it: tuneEnded is left as it was.
void NextTuneKeepingEndFlag();
// Rewrites missing or changed tune files from the built-in copies.
void RestoreTuneFiles();
