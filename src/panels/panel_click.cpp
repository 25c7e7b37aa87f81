// PanelClick: the title-bar icons and the four settings buttons.
#include "panels/panel_click.h"

#include "core/game_state.h"
#include "core/play_tables.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "panels/about_box.h"
#include "panels/message_dialogs.h"
#include "record/practice_record.h"
#include "rules/tick_length.h"
#include "widgets/push_button.h"
#include "widgets/settings_widget_texts.h"
#include "widgets/settings_widgets.h"

namespace {

// The y bounds are exclusive (1 to 19), the x bounds inclusive.
bool InTitleBar(int x1, int x2) {
  return 0 < MouseState.y && MouseState.y < 20 && x1 <= MouseState.x && MouseState.x <= x2;
}

// Steps 1, 2, 3 and back to 1; a value above 3 also becomes 1.
int16_t NextOfThree(int16_t value) { return value >= 3 ? 1 : static_cast<int16_t>(value + 1); }

// Each press sounds (or pauses) as SOUND was before the click.
void LevelClick() {
  ShowButtonPress(PanelX, LevelWidgetY, "LEVEL");
  DrawLevelWidget(PanelX, LevelWidgetY, game.level);
  // In other modes the level stays as it is, but the press is still shown and
  // RecordSettingsChanged still runs.
  if (game.gameMode == FreePlay) {
    game.level = NextOfThree(game.level);
    // glyphRange is derived from the level, so the two must change together.
    game.glyphRange = GlyphRangeFor(game.level);
  }
  DrawLevelWidget(PanelX, LevelWidgetY, game.level);
  RecordSettingsChanged();
}

void SpeedClick() {
  ShowButtonPress(PanelX, SpeedWidgetY, "SPEED");
  DrawSpeedWidget(PanelX, SpeedWidgetY, game.speed);
  const bool freePlay = game.gameMode == FreePlay;
  if (freePlay) {
    game.speed = NextOfThree(game.speed);
    // tickLength and spawnDelay both follow from the speed just set, so they come after it.
    game.tickLength = TickLengthAt(game.speed);
    game.spawnDelay = Speeds[game.speed].spawnDelay;
  }
  // Outside free play game.speed is untouched and the widget ends on FixedModeSpeedShown.
  DrawSpeedWidget(PanelX, SpeedWidgetY, freePlay ? game.speed : FixedModeSpeedShown);
  RecordSettingsChanged();
}

void MusicClick() {
  ShowButtonPress(PanelX, MusicWidgetY, "MUSIC");
  DrawMusicWidget(PanelX, MusicWidgetY, game.musicOn);
  if (game.overallMusic) game.musicOn = !game.musicOn;
  // While overallMusic is off the widget shows off, yet musicOn keeps its value for later.
  DrawMusicWidget(PanelX, MusicWidgetY, game.overallMusic && game.musicOn);
  if (!game.overallMusic) return;
  if (!game.musicOn) {
    PauseMusic();
  } else if (PlayHasBegun()) {
    // Turning music back on moves to the next tune in the rotation instead of resuming the paused
    // one.
    NextTuneKeepingEndFlag();  // before the first GO the tune waits for it
  }
}

void SoundClick() {
  ShowButtonPress(PanelX, SoundWidgetY, "SOUND");
  DrawSoundWidget(PanelX, SoundWidgetY, game.soundOn);
  // overallMusic gates this switch as well: while it is off, a click leaves soundOn alone.
  if (game.overallMusic) game.soundOn = !game.soundOn;
  DrawSoundWidget(PanelX, SoundWidgetY, game.overallMusic && game.soundOn);
}

}  // namespace

// One click reaches at most one handler, the first whose area matches; x 618 and 619, between the
// About and exit icons, belong to neither.
void PanelClick() {
  // The title-bar icons: new game at the left end, About and exit at the right.
  if (InTitleBar(1, 19)) {
    AskNewGame();
  } else if (InTitleBar(599, 617)) {
    ShowAbout();
  } else if (InTitleBar(620, 638)) {
    PressExitIcon();
  } else if (ButtonHit(PanelX, LevelWidgetY)) {
    LevelClick();
  } else if (ButtonHit(PanelX, SpeedWidgetY)) {
    SpeedClick();
  } else if (ButtonHit(PanelX, MusicWidgetY)) {
    MusicClick();
  } else if (ButtonHit(PanelX, SoundWidgetY)) {
    SoundClick();
  }
}
