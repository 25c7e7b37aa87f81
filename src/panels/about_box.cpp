// ShowAbout: the box from "about.blk", whose picture area slowly wipes and
// alternates the maker's logo and the author picture.
#include "panels/about_box.h"

#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "music/tune_player.h"
#include "panels/about_box_animation.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

constexpr int BoxX1 = 198, BoxY1 = 180, BoxX2 = 462, BoxY2 = 371;
// The About icon in the title bar: its picture and the face around it.
constexpr int IconX1 = 600, IconY1 = 3, IconX2 = 616, IconY2 = 17;
constexpr int IconFaceX1 = 598, IconFaceY1 = 0, IconFaceX2 = 618, IconFaceY2 = 20;
constexpr int OkX1 = 360, OkY1 = 330, OkX2 = 437, OkY2 = 354;
constexpr int OkLabelX = 392, OkLabelY = 339;
constexpr int CloseX1 = 440, CloseY1 = 188, CloseX2 = 453, CloseY2 = 200;

// The icon pressed: sunken with its picture one pixel right and down, the
// press feedback, raised again.
void ShowIconPress() {
  // Saved before the bar paints over it: both the pressed and the raised look are put together
  // from this copy, which is released once the second is drawn. The caller has already hidden the
  // pointer, so it stays out of the copy.
  SaveImage(IconX1, IconY1, IconX2, IconY2, ScreenSaveGroup, ScratchSlot);
  SetWriteMode(CopyPut);
  SetFillStyle(FaceColour);
  Bar(IconFaceX1, IconFaceY1, IconFaceX2, IconFaceY2);
  DrawBevel(Bevel::Sunken, IconFaceX1, IconFaceY1, IconFaceX2, IconFaceY2);
  PutImageCopy(IconX1 + 1, IconY1 + 1, ScreenSaveGroup, ScratchSlot);
  PressFeedback();
  Bar(IconFaceX1, IconFaceY1, IconFaceX2, IconFaceY2);
  PutImageCopy(IconX1, IconY1, ScreenSaveGroup, ScratchSlot);
  ReleaseImage(ScreenSaveGroup, ScratchSlot);
  DrawBevel(Bevel::Raised, IconFaceX1, IconFaceY1, IconFaceX2, IconFaceY2);
}

// Leaves the button sunken with a light label, since ShowAbout closes the box right after it.
void ShowOkPress() {
  HidePointer();
  SetWriteMode(CopyPut);
  SetColor(LightEdgeColour);
  OutTextXY(OkLabelX, OkLabelY, "OK");
  DrawBevel(Bevel::Raised, OkX1, OkY1, OkX2, OkY2);
  DrawBevel(Bevel::Sunken, OkX1, OkY1, OkX2, OkY2);
  PressFeedback();
  ShowPointer();
}

void ShowClosePress() {
  HidePointer();
  DrawBevel(Bevel::Sunken, CloseX1, CloseY1, CloseX2, CloseY2);
  PressFeedback();
  ShowPointer();
}

// Wiping is painting in the face colour, so the old picture goes row by row.
void DrawWipeLine(int y) {
  SetWriteMode(CopyPut);
  SetColor(FaceColour);
  SetLineStyle(1);
  HidePointer();
  Line(AboutWipeX1, y, AboutWipeX2, y);
  ShowPointer();
}

void DrawAboutPicture(AboutPicture picture) {
  HidePointer();
  if (picture == AboutPicture::Logo) {
    ImageFile(346, 221, "kvt.blk");
  } else {
    ImageFile(348, 221, "author.blk");
  }
  ShowPointer();
}

}  // namespace

// The pointer is hidden while the box is opened and again while it is removed, but shows during
// the loop, so the press, wipe and picture helpers used there hide it themselves.
void ShowAbout() {
  AboutAnimation animation;
  HidePointer();
  if (game.musicOn) PauseMusic();
  ShowIconPress();
  SaveImage(BoxX1, BoxY1, BoxX2, BoxY2, ScreenSaveGroup, PopupBackgroundSlot);
  ImageFile(BoxX1, BoxY1, "about.blk");
  DrawBevel(Bevel::Raised, OkX1, OkY1, OkX2, OkY2);
  SetColor(DarkEdgeColour);
  OutTextXY(OkLabelX, OkLabelY, "OK");
  ShowPointer();
  SetPointer(400, 348);  // on OK, so that Enter closes the box
  if (PlayHasBegun()) ShowClock(Redraw::ValuesOnly);

  DialogLoop loop{PassOrder::PollThenSleep, EscUse::EndsLoop};
  for (;;) {
    if (BeginDialogPass(loop)) break;

    // Advanced once a pass, so the animation's pace is counted in passes of this loop.
    const AboutStep step = AdvanceAboutAnimation(animation);
    if (step.wipeLineY != 0) DrawWipeLine(step.wipeLineY);
    if (step.pictureDrawn) DrawAboutPicture(*step.pictureDrawn);

    const DialogPass pass = FinishDialogPass(loop);
    if (pass.click) {
      bool closing = false;
      if (PointerIn(OkX1, OkY1, OkX2, OkY2)) {
        ShowOkPress();
        closing = true;
      }
      if (PointerIn(CloseX1, CloseY1, CloseX2, CloseY2)) {
        ShowClosePress();
        closing = true;
      }
      if (closing) break;
    }
    if (pass.clockDue && PlayHasBegun()) ShowClock(Redraw::ValuesOnly);
  }

  HidePointer();
  // The saved background goes back in XOR mode over a blanked area: 0 XOR a pixel is that pixel,
  // while over the box the two would mix.
  SetWriteMode(XorPut);
  BlankRectangle(BoxX1, BoxY1, BoxX2, BoxY2);
  PutImageXor(BoxX1, BoxY1, ScreenSaveGroup, PopupBackgroundSlot);
  ReleaseImage(ScreenSaveGroup, PopupBackgroundSlot);
  SetWriteMode(CopyPut);
  // ResumeMusic begins the tune TuneIndex names at its first note rather than going on where the
  // paused one stopped; before the start no tune is begun.
  if (game.musicOn && !game.beforeStart) ResumeMusic();
  ShowPointer();
}
