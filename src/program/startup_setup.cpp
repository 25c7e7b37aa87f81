// Defaults, the settings files, the opening, the speed values and the game
// screen.
#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "assets/opening.h"
#include "core/game_state.h"
#include "core/play_tables.h"
#include "core/screen_layout.h"
#include "gameplay/code_entry.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "program/program.h"
#include "program/program_run.h"
#include "rules/tick_length.h"
#include "settings/settings_files.h"
#include "widgets/bevel.h"
#include "widgets/settings_widget_texts.h"
#include "widgets/settings_widgets.h"

namespace {
// The opening's last picture stays up this long.
constexpr int AfterOpeningMs = 500;
constexpr int TitleBarColour = 1;
constexpr int PanelGlyphColour = 11;
constexpr int BlackRegister = 0;

// Gives the settings their starting values. It has to run before the settings files are read,
// since it would otherwise overwrite what they set; when neither file exists, these values stand.
void SetDefaults() {
  game.level = BeginnerLevel;
  game.musicOn = true;
  game.soundOn = true;
  game.overallMusic = true;
  game.openingOn = true;
  game.gameMode = FreePlay;
  game.definedSpeedOn = false;
  game.textColour = 15;
  game.backgroundColour = 3;
  for (bool& hover : game.helpHover) hover = false;
}

}  // namespace

// Works out level, glyph range, speed and tick length from the game mode. A free game keeps its
// level and starts at SlowSpeed; a fixed mode replaces the level with its own. Level and mode must
// be settled before the call.
void ApplySpeedValues() {
  game.tickCountdown = NotStartedCountdown;
  game.glyphRange = GlyphRangeFor(game.level);
  game.speed = SlowSpeed;
  int16_t playedSpeed = SlowSpeed;
  if (IsFixedMode(game.gameMode)) {
    const FixedMode& mode = FixedModes[game.gameMode];
    game.level = mode.level;
    game.glyphRange = GlyphRanges[mode.level];
    // A fixed mode has two speeds: the one in game.speed, which the speed widget draws, and
    // playedSpeed, which sets the tick length and spawn delay.
    game.speed = FixedModeSpeedShown;
    playedSpeed = mode.playedSpeed;
    // Set only for a fixed mode; otherwise spawnDelay keeps the value it had.
    game.spawnDelay = Speeds[playedSpeed].spawnDelay;
  }
  game.tickLength = TickLengthAt(playedSpeed);
}

namespace {

void DrawTitleBar() {
  SetFillStyle(TitleBarColour);
  Bar(0, 0, 639, 20);
  ImageFile(0, 0, "titlebar.blk");
}

void DrawSettingsPanel() {
  DrawLevelWidget(PanelX, LevelWidgetY, game.level);
  DrawSpeedWidget(PanelX, SpeedWidgetY, game.speed);
  DrawMusicWidget(PanelX, MusicWidgetY, game.musicOn);
  DrawSoundWidget(PanelX, SoundWidgetY, game.soundOn);
}

void DrawCodeBox() {
  const ScreenRect& inner = CodeBoxInnerBevel;
  const ScreenRect& outer = CodeBoxOuterBevel;
  DrawBevel(Bevel::Sunken, inner.x1, inner.y1, inner.x2, inner.y2);
  DrawBevel(Bevel::Raised, outer.x1, outer.y1, outer.x2, outer.y2);
  ClearCodeBox();
}

void DrawPlayfieldFrame() {
  DrawBevel(Bevel::Sunken, 200, 42, 450, 450);
  DrawBevel(Bevel::Raised, 190, 32, 460, 460);
}

// Six rows of four glyphs, one per help topic.
void DrawHelpPanel() {
  DrawBevel(Bevel::Sunken, 483, 117, 623, 348);
  DrawBevel(Bevel::Raised, 478, 112, 628, 353);
  SetFillStyle(FaceColour);
  // The fill stays one pixel inside the sunken bevel on each side, so it does not paint over the
  // frame.
  Bar(484, 118, 622, 347);
  GlyphBitmap24 bitmap;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 4; ++c) {
      // PanelGlyphs is read from index 1, row by row. Row 2, column 3 gives 4 * 1 + 3 = 7, drawn
      // at x 453 + 105 = 558 and y 92 + 74 = 166.
      ReadGlyph24(bitmap, PanelGlyphs[4 * (r - 1) + c]);
      DrawGlyph24(453 + 35 * c, 92 + 37 * r, bitmap, PanelGlyphColour);
    }
  }
}
}  // namespace

void DrawGameScreen() {
  HidePointer();
  DrawTitleBar();
  DrawSettingsPanel();
  DrawCodeBox();
  DrawPlayfieldFrame();
  DrawHelpPanel();
  ShowPointer();
}

void SetupGame() {
  CheckBreak(false);
  SetDefaults();
  if (FileExists("txt", "glyfall.cfg")) ReadPreferences();
  if (FileExists("txt", "glyfall2.cfg")) ReadSetup();
  if (game.openingOn) {
    PlayOpening();
    Delay(AfterOpeningMs);
  }
  // The overall switch overrides both separate ones, and does so before the panel draws them.
  if (!game.overallMusic) {
    game.soundOn = false;
    game.musicOn = false;
  }
  ClearDevice();
  ClearViewPort();
  // Resets the palette too, so the SetPalette calls have to follow it.
  GraphDefaults();
  Randomize();
  SetWriteMode(CopyPut);
  SetPalette(8, BlackRegister);
  SetPalette(0, 8);
  ApplySpeedValues();
  game.code.length = 0;
  // Replaces the 8 given to entry 0 above with the chosen background colour.
  SetPalette(0, game.backgroundColour);
  game.gameOver = false;
  game.exitRequested = false;
  game.spawnDelay = Speeds[SlowSpeed].spawnDelay;
  HookTimer();
  programRun.timerHooked = true;
  TuneIndex = 1;
  game.score = 0;
  game.cleared = 0;
  game.stopArmed = false;
  game.stopRunning = false;
  // Comes last because the panel shows the level, speed, music and sound settled above.
  DrawGameScreen();
}
