// The OK/CANCEL questions of the title bar's new-game and exit icons, their
// answer loop, and the exit icon's press.
#include "panels/message_dialogs.h"

#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/new_game.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "music/tune_player.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "widgets/bevel.h"
#include "widgets/message_box.h"
#include "widgets/push_button.h"

namespace {

// Where a question's parts are for a box at (x, y).
struct QuestionPlace {
  int x, y;
  int okX() const { return x + 15; }
  int cancelX() const { return x + 105; }
  int buttonY() const { return y + 67; }
  int closeX1() const { return x + 168; }
  int closeY1() const { return y + 8; }
  int closeX2() const { return x + 181; }
  int closeY2() const { return y + 20; }
  int pointerX() const { return x + 95; }  // the gap between OK and CANCEL
  int pointerY() const { return y + 77; }
};
constexpr QuestionPlace OverPlay{DialogBox.x1, DialogBox.y1};
constexpr QuestionPlace OverReady{250, 180};

enum class Answer { Ok, Cancel };

void DrawQuestion(const QuestionPlace& place, std::string_view message) {
  DrawMessageBox(place.x, place.y, "MESSAGE", message);
  DrawButton(ButtonLook::Up, place.okX(), place.buttonY(), "OK");
  DrawButton(ButtonLook::Up, place.cancelX(), place.buttonY(), "CANCEL");
  SetPointer(place.pointerX(), place.pointerY());
  ShowPointer();
}

// Polls until OK, CANCEL, the close box or Esc answers. `okExits` sets
// exitRequested the moment OK is hit, and an exit question ends as soon as
// exitRequested is set: one asked again while the game is on its way out
// closes after its first pass, as if answered OK.
Answer AnswerLoop(const QuestionPlace& place, bool okExits) {
  DialogLoop loop{PassOrder::SleepThenPoll, EscUse::EndsLoop};
  for (;;) {
    const DialogPass pass = PollDialog(loop);
    if (pass.escape) return Answer::Cancel;
    if (pass.click) {
      if (ButtonHit(place.okX(), place.buttonY())) {
        if (okExits) game.exitRequested = true;
        ShowButtonPress(place.okX(), place.buttonY(), "OK");
        return Answer::Ok;
      }
      if (ButtonHit(place.cancelX(), place.buttonY())) {
        ShowButtonPress(place.cancelX(), place.buttonY(), "CANCEL");
        return Answer::Cancel;
      }
      if (PointerIn(place.closeX1(), place.closeY1(), place.closeX2(), place.closeY2())) {
        SetWriteMode(CopyPut);
        DrawBevel(Bevel::Raised, place.closeX1(), place.closeY1(), place.closeX2(),
                  place.closeY2());
        DrawBevel(Bevel::Sunken, place.closeX1(), place.closeY1(), place.closeX2(),
                  place.closeY2());
        PressFeedback();
        return Answer::Cancel;
      }
    }
    if (okExits && game.exitRequested) return Answer::Ok;
  }
}

// Blanks the box at (x1, y1) and puts back the background saved in
// PopupBackgroundSlot.
void RemoveQuestion(const QuestionPlace& place) {
  BlankRectangle(place.x, place.y, place.x + BoxWidth, place.y + BoxHeight);
  PutImageXor(place.x, place.y, ScreenSaveGroup, PopupBackgroundSlot);
  ReleaseImage(ScreenSaveGroup, PopupBackgroundSlot);
}

// A question over the playfield, entered with the pointer hidden: the music
// paused, the box over what it saved, the answer, the box taken away again
// (the pointer is left hidden).
Answer AskOverPlay(std::string_view message, bool okExits) {
  if (game.musicOn) PauseMusic();
  SetWriteMode(XorPut);
  SaveImage(DialogBox.x1, DialogBox.y1, DialogBox.x2, DialogBox.y2, ScreenSaveGroup,
            PopupBackgroundSlot);
  DrawQuestion(OverPlay, message);
  const Answer answer = AnswerLoop(OverPlay, okExits);
  HidePointer();
  RemoveQuestion(OverPlay);
  return answer;
}

void DrawExitIcon(Bevel bevel, int lift) {
  SetFillStyle(FaceColour);
  Bar(619, 0, 639, 20);
  DrawBevel(bevel, 619, 0, 639, 20);
  SetColor(DarkEdgeColour);
  SetLineStyle(3);
  Line(625, 7 - lift, 633, 15 - lift);
  Line(633, 7 - lift, 625, 15 - lift);
}

}  // namespace

void AskNewGame() {
  HidePointer();
  PressFeedback();
  if (!PlayHasBegun() || game.gameMode != FreePlay) {
    ShowPointer();
    return;
  }
  const Answer answer = AskOverPlay("START A NEW GAME ?", false);
  if (answer == Answer::Ok) ResetGame();
  if (game.musicOn) ResumeMusic();
  ShowPointer();
}

void PressExitIcon() {
  HidePointer();
  SetWriteMode(CopyPut);
  DrawExitIcon(Bevel::Sunken, 0);  // down
  PressFeedback();
  DrawExitIcon(Bevel::Raised, 1);  // up, the X a pixel higher
  ShowPointer();
  if (game.beforeStart) {
    AskExitOverReady();
  } else {
    AskExit();
  }
}

void AskExit() {
  HidePointer();
  const Answer answer = AskOverPlay("REALLY WANT TO EXIT ?", true);
  ShowPointer();
  // After OK the music stays paused: the program is on its way out.
  if (answer == Answer::Cancel && game.musicOn) ResumeMusic();
}

void AskExitOverReady() {
  HidePointer();
  if (game.musicOn) PauseMusic();
  SetWriteMode(XorPut);
  // What lies under this box is the READY dialog, so that is what is kept.
  SaveImage(DialogBox.x1, DialogBox.y1, DialogBox.x2, DialogBox.y2, ScreenSaveGroup,
            PopupBackgroundSlot);
  DrawQuestion(OverReady, "REALLY WANT TO EXIT ?");
  AnswerLoop(OverReady, true);
  EscPressed = false;
  HidePointer();
  // The strips of this box outside the READY dialog go back to the empty
  // playfield's colour 0.
  BlankRectangle(OverReady.x, OverReady.y, OverReady.x + BoxWidth, OverReady.y + BoxHeight);
  RemovePopup(DialogBox.x1, DialogBox.y1, DialogBox.x2, DialogBox.y2);
  ShowPointer();
}
