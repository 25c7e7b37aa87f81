// ChooseColours: the CHANGE COLOURS menu over the playfield.
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "panels/colour_chooser.h"
#include "panels/colour_dialog_parts.h"
#include "platform/graph.h"
#include "widgets/message_box.h"
#include "widgets/push_button.h"

namespace {

constexpr FlatButton TextTarget{235, 205, 320, 225, 263, 212, "TEXT"};
constexpr FlatButton BackgroundTarget{330, 205, 415, 225, 334, 212, "BACKGROUND"};
constexpr FlatButton ExitTarget{235, 228, 415, 246, 298, 234, "E X I T"};
constexpr int CloseX1 = 398, CloseY1 = 158, CloseX2 = 411, CloseY2 = 170;

}  // namespace

void ChooseColours() {
  HidePointer();
  if (game.musicOn) PauseMusic();
  // The menu is the message box over the playfield.
  OpenDialogBox("CHANGE COLOURS", "CHOOSE THE ITEM", DialogBackgroundSlot);
  SetWriteMode(CopyPut);
  DrawFlatButton(TextTarget);
  DrawFlatButton(BackgroundTarget);
  DrawFlatButton(ExitTarget);
  SetPointer(325, 217);  // between the targets
  SetWriteMode(XorPut);
  ShowPointer();
  ShowClock(Redraw::ValuesOnly);

  DialogLoop loop = ColourDialogLoop();
  bool closed = false;
  while (!closed) {
    const DialogPass pass = PollColourDialog(loop);
    if (pass.escape) break;
    if (!pass.click) continue;
    // After a picker the menu waits for a click of its own: the pointer a
    // picker leaves behind (on E X I T after Esc) is no click on the menu.
    if (FlatButtonHit(TextTarget)) {
      ShowFlatPress(TextTarget);
      PickTextColour();
      continue;
    }
    if (FlatButtonHit(BackgroundTarget)) {
      ShowFlatPress(BackgroundTarget);
      PickBackgroundColour();
      continue;
    }
    if (FlatButtonHit(ExitTarget)) {
      ShowFlatPress(ExitTarget);
      closed = true;
    }
    if (PointerIn(CloseX1, CloseY1, CloseX2, CloseY2)) {
      SetWriteMode(CopyPut);
      HidePointer();
      ShowClosePress(CloseX1, CloseY1, CloseX2, CloseY2);
      ShowPointer();
      closed = true;
    }
  }

  HidePointer();
  CloseDialogBox(DialogBackgroundSlot);
  if (game.musicOn && !game.beforeStart) ResumeMusic();
  ShowPointer();
}
