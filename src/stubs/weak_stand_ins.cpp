// Weak stand-ins for routines whose modules are not in this tree yet, so
// every module links and runs on its own. A real definition replaces each
// one at link time. This file goes away once every module has landed.
#include <atomic>
#include <string>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "assets/opening.h"
#include "assets/picture_loader.h"
#include "gameplay/clock_display.h"
#include "gameplay/code_entry.h"
#include "gameplay/play_dialogs.h"
#include "gameplay/playfield.h"
#include "gameplay/program.h"
#include "gameplay/score_display.h"
#include "help/help_menu.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "input/widgets.h"
#include "music/tune_player.h"
#include "panels/about_box.h"
#include "panels/colour_chooser.h"
#include "panels/message_dialogs.h"
#include "panels/settings_panel.h"
#include "settings/settings_files.h"

// The linker takes an ordinary definition over a weak one without a duplicate-symbol error.
// Parameter types are part of a C++ function's symbol, so a replacement must match them exactly;
// otherwise both stay as separate overloads.
#define WEAK __attribute__((weak))

// gameplay
WEAK int RunGlyfall() { return 0; }
WEAK bool StartupChecks() { return false; }
WEAK void SetupGame() {}
WEAK void MainLoop() {}
WEAK void CapsLockOff() {}
WEAK GlyphChoice ChooseGlyph() { return {0, false}; }
WEAK void SpawnBlock(int, int, GlyphChoice) {}
WEAK void Tick() {}
WEAK void ExplodeBlock(int, int) {}
WEAK void ResetColumns() {}
WEAK void ReleaseBlockPictures() {}
WEAK void HandleKey() {}
WEAK void ShowHint() {}
WEAK void ReadyDialog() {}
WEAK void PauseLoop() {}
WEAK void GameOverDialog() {}
WEAK void NewGame() {}
WEAK void ShowScore(int) {}
WEAK void DrawDigit(int, int, int, int) {}
WEAK void DrawSegments(int, int, int, const int16_t*) {}
WEAK void ShowClock(int) {}
WEAK std::string ClockText(int, int, int) { return {}; }
WEAK void WaitDiscardingKeys(int) {}
WEAK void StartTimedRun() {}
// Zero steps whatever the period. Input is read during a tick's wait steps, so a real main loop
// needs the real length beside it.
WEAK int16_t TickLengthFor(int) { return 0; }

// panels
WEAK void DrawValueBox(int, int, std::string_view) {}
WEAK void DrawLevelWidget(int, int, int) {}
WEAK void DrawSpeedWidget(int, int, int) {}
WEAK void DrawMusicWidget(int, int, bool) {}
WEAK void DrawSoundWidget(int, int, bool) {}
WEAK void PanelClick() {}
WEAK void DrawMessageBox(int, int, std::string_view, std::string_view) {}
WEAK void AskNewGame() {}
WEAK void PressExitIcon() {}
WEAK void AskExit() {}
WEAK void AskExitOverReady() {}
WEAK void ChooseColours() {}
WEAK void PickTextColour() {}
WEAK void PickBackgroundColour() {}
WEAK void ShowAbout() {}

// settings
WEAK void ReadPreferences() {}
WEAK void ReadSetup() {}
WEAK void WritePreferences() {}

// help
WEAK void ClearHelpHover() {}
WEAK void HelpMenuHover() {}
WEAK void HelpMenuClick() {}

// music
WEAK std::atomic<int> tuneEnded{0};
// Starts at 1 because entry 0 of TuneFileNames is an empty filler and the names begin at entry 1.
WEAK int16_t TuneIndex = 1;
// A const at namespace scope is private to its file by default; extern gives the array the
// external linkage that a weak symbol needs. The const tables below carry it for the same reason.
WEAK extern const char* const TuneFileNames[4] = {"", "music1.mus", "music2.mus", "music3.mus"};
WEAK void LoadTune(std::string_view) {}
WEAK void HookTimer() {}
WEAK void UnhookTimer() {}
WEAK void StartTune() {}
WEAK void StopTune() {}
WEAK void PauseMusic() {}
WEAK void ResumeMusic() {}
WEAK void NextTune() {}
WEAK void NextTuneKeepingEndFlag() {}
WEAK void RestoreTuneFiles() {}

// input
WEAK MouseStateRecord MouseState;
WEAK int16_t ClickCount = 0;
WEAK bool KeyClick = false;
WEAK int16_t KeyClickCount = 0;
WEAK bool EscPressed = false;
WEAK void ResetInputCounters() {}
WEAK bool ResetMouse() { return true; }
WEAK void SetPointer(int, int) {}
WEAK void PollPointer() {}
WEAK void ShowPointer() {}
WEAK void HidePointer() {}
WEAK bool MouseClicked(int) { return false; }
WEAK void ForceNumLock() {}
WEAK void KeyToPointer(int, int) {}
WEAK void DrawBevel(int, int, int, int, int) {}
WEAK void DrawButton(int, int, int, std::string_view) {}
WEAK bool ButtonHit(int, int) { return false; }
WEAK bool PointerIn(int, int, int, int) { return false; }
// At 1000 the tick formula gives one step per millisecond: 1000 / 1000 x 250 is 250 steps.
WEAK int16_t LoopsPerSecond = 1000;
WEAK void CalibrateDelay() {}
WEAK void FallingSweep() {}
WEAK void RisingSweep() {}
WEAK void PressFeedback() {}

// assets
WEAK void SaveImage(int, int, int, int, int, int) {}
WEAK void PutImageXor(int, int, int, int) {}
WEAK void PutImageCopy(int, int, int, int) {}
WEAK void ReleaseImage(int, int) {}
// False here and 0 from HeldImageCount agree with a SaveImage that stores nothing.
WEAK bool ImageHeld(int, int) { return false; }
WEAK int HeldImageCount(int) { return 0; }
WEAK void ReleaseAllImages() {}
WEAK void BlankRectangle(int, int, int, int) {}
WEAK void RemovePopup(int, int, int, int) {}
WEAK void ImageFile(std::string_view, int, int, int, int, std::string_view) {}
WEAK bool FileExists(std::string_view, std::string_view) { return false; }
WEAK extern const int16_t KeyGlyphs[26] = {};
// Entry 0 is spare, as the glyphs are looked up from 1 to 24; KeyGlyphs above is used from 0.
WEAK extern const int16_t SingleKeyGlyphs[25] = {};
WEAK extern const int16_t PanelGlyphs[25] = {};
WEAK extern const int16_t LabelGlyphs[8] = {};
// Indexed by the glyph number itself, hence a size one above the last number.
WEAK extern const char ColourGlyphCodes[LastColourGlyph + 1] = {};
WEAK void OpenGlyphFiles() {}
WEAK void CloseGlyphFiles() {}
// Writes nothing, so the buffer keeps whatever bytes the caller had in it.
WEAK void ReadGlyph24(uint8_t*, int) {}
WEAK void ReadGlyph15(uint8_t*, int) {}
WEAK void DrawGlyph24(int, int, const uint8_t*, int) {}
WEAK void DrawGlyph15(int, int, const uint8_t*, int) {}
WEAK ShortString<5> ReadGlyphCode(int) { return {}; }
WEAK void OpenColourGlyphFile(int) {}
// False means the buffer was not filled, and the caller must not draw from it.
WEAK bool ReadColourGlyph(int, uint8_t*) { return false; }
WEAK std::string IntToText(int32_t n) { return std::to_string(n); }
WEAK void LoadPicture(std::string_view, bool) {}
WEAK void PlayOpening() {}
