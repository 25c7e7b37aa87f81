#include "help/help_pages.h"

#include <algorithm>
#include <string>

#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "help/help_layout.h"
#include "input/dialog_poll.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "music/tune_player.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

bool PointerInRect(const HelpRect& r) { return PointerIn(r.x1, r.y1, r.x2, r.y2); }

void ResumeMusicAfterTopic() {
  if (game.musicOn && !game.beforeStart) ResumeMusic();
}

void PressOk(const HelpPageLayout& layout) {
  const HelpRect& ok = layout.okFrame;
  HidePointer();
  SetWriteMode(CopyPut);
  SetColor(LightEdgeColour);  // the caption lit while pressed
  OutTextXY(layout.captionX, layout.captionY, "OK");
  DrawBevel(Bevel::Raised, ok.x1, ok.y1, ok.x2, ok.y2);
  DrawBevel(Bevel::Sunken, ok.x1, ok.y1, ok.x2, ok.y2);
  PressFeedback();
  SetColor(LightEdgeColour);
  OutTextXY(layout.captionX, layout.captionY, "OK");
  ShowPointer();
}

void PressCloseBox(const HelpPageLayout& layout) {
  const HelpRect& box = layout.closeBox;
  HidePointer();
  DrawBevel(Bevel::Sunken, box.x1, box.y1, box.x2, box.y2);
  PressFeedback();
  ShowPointer();
}

// Shows the page over the saved screen, waits for OK, the close box or Esc,
// and puts the screen back. Entered with the pointer hidden.
void RunPageDialog(const HelpPageLayout& layout) {
  const HelpRect& page = layout.page;
  SaveImage(page.x1, page.y1, page.x2, page.y2, ScreenSaveGroup, PopupBackgroundSlot);
  ImageFile(page.x1, page.y1, layout.fileName);
  const HelpRect& ok = layout.okFrame;
  DrawBevel(Bevel::Raised, ok.x1, ok.y1, ok.x2, ok.y2);
  OutTextXY(layout.captionX, layout.captionY, "OK");  // in colour 8, left by the bevel
  ShowPointer();
  if (PlayHasBegun()) ShowClock(Redraw::ValuesOnly);
  DialogLoop loop{PassOrder::PollThenSleep, EscUse::EndsLoop};
  for (;;) {
    const DialogPass pass = PollDialog(loop);
    if (pass.escape) break;
    if (pass.click) {
      if (PointerInRect(layout.okFrame)) {
        PressOk(layout);
        break;
      }
      if (PointerInRect(layout.closeBox)) {
        PressCloseBox(layout);
        break;
      }
    }
    if (pass.clockDue && PlayHasBegun()) ShowClock(Redraw::ValuesOnly);
  }
  HidePointer();
  SetWriteMode(XorPut);
  RemovePopup(page.x1, page.y1, page.x2, page.y2);
  SetWriteMode(CopyPut);
  ResumeMusicAfterTopic();
  ShowPointer();
}

// The menu's top-left corner for the pointer at (px, py). The heads and
// rules menus cap x so their right edge stays on the screen; every menu is
// also kept inside the screen in case the pointer moved on during the
// press sound.
void MenuCorner(const HelpMenuLayout& menu, int px, int py, int& x, int& y) {
  x = std::min({px, menu.maxCornerX, ScreenWidth - 1 - menu.widthPx});
  y = std::min(py, ScreenHeight - 1 - menu.heightPx);
  x = std::max(x, 0);
  y = std::max(y, 0);
}

void DrawMenuImage(const char* name, int x, int y) {
  HidePointer();
  ImageFile(x, y, name);
  ShowPointer();
}

// Runs the menu at (x, y) until a choice (1..entryCount) or a close (0).
int RunMenu(const HelpMenuLayout& menu, int x, int y) {
  constexpr int NoneMarked = -1;
  constexpr int PlainShown = 0;
  int marked = NoneMarked;
  const HelpRect whole{x, y, x + menu.widthPx, y + menu.heightPx};
  DialogLoop loop{PassOrder::PollThenSleep, EscUse::EndsLoop};
  for (;;) {
    if (BeginDialogPass(loop)) return 0;
    const bool inside = PointerInRect(whole);
    int entryUnderPointer = 0;
    if (inside) {
      for (int k = 1; k <= menu.entryCount; ++k) {
        if (PointerInRect(MenuEntryRect(menu, x, y, k))) {
          entryUnderPointer = k;
          break;
        }
      }
      if (entryUnderPointer != 0 && entryUnderPointer != marked) {
        DrawMenuImage(menu.entryImages[entryUnderPointer], x, y);
        marked = entryUnderPointer;
      }
    } else if (marked != PlainShown) {
      DrawMenuImage(menu.plainImage, x, y);
      marked = PlainShown;
    }
    if (FinishDialogPass(loop).click) {
      if (!inside) return 0;
      if (entryUnderPointer != 0) {
        PressFeedback(Sweep::Rising);
        return entryUnderPointer;
      }
    }
  }
}

}  // namespace

void PressHelpItem(int item, int x1, int y1, int x2, int y2) {
  HidePointer();
  if (game.musicOn) PauseMusic();
  if (item >= 1 && item <= 6) {
    // In XOR over the grey face: the sunken bevel takes the raised frame
    // away, the raised one shows the row sunken until it is drawn again.
    SetWriteMode(XorPut);
    DrawBevel(Bevel::Sunken, x1, y1, x2, y2);
    DrawBevel(Bevel::Raised, x1, y1, x2, y2);
    PressFeedback(Sweep::Rising);
    DrawBevel(Bevel::Raised, x1, y1, x2, y2);
  } else {
    SetWriteMode(CopyPut);
    DrawBevel(Bevel::Sunken, x1, y1, x2, y2);
    PressFeedback(Sweep::Rising);
    DrawBevel(Bevel::Raised, x1, y1, x2, y2);
  }
  if (item >= 1 && item <= HelpItemCount) game.helpHover[item] = false;
  SetWriteMode(CopyPut);
}

void OpenHelpPage(int item, int x1, int y1, int x2, int y2) {
  const HelpPageLayout* layout = PanelPageForItem(item);
  if (layout == nullptr) return;
  PressHelpItem(item, x1, y1, x2, y2);
  RunPageDialog(*layout);
}

void ShowHelpPage(std::string_view fileName, int x, int y, int w, int h, int marginPx) {
  const std::string name(fileName);
  HidePointer();
  SetWriteMode(CopyPut);
  RunPageDialog(MenuPageLayout(name.c_str(), x, y, w, h, marginPx));
}

void OpenHelpMenu(int item, int x1, int y1, int x2, int y2) {
  const HelpMenuLayout* menu = MenuForItem(item);
  if (menu == nullptr) return;
  PressHelpItem(item, x1, y1, x2, y2);
  PollPointer();
  int x = 0, y = 0;
  MenuCorner(*menu, MouseState.x, MouseState.y, x, y);
  SaveImage(x, y, x + menu->widthPx, y + menu->heightPx, ScreenSaveGroup, PopupBackgroundSlot);
  ImageFile(x, y, menu->plainImage);
  ShowPointer();
  KeyClick = false;
  const int choice = RunMenu(*menu, x, y);
  HidePointer();
  SetWriteMode(XorPut);
  RemovePopup(x, y, x + menu->widthPx, y + menu->heightPx);
  SetWriteMode(CopyPut);
  ShowPointer();
  KeyClick = false;
  EscPressed = false;
  if (choice != 0) {
    // The page resumes the music as it closes; resuming again here would
    // skip a tune of the rotation.
    const HelpPageLayout& page = menu->pages[choice];
    ShowHelpPage(page.fileName, page.page.x1, page.page.y1, page.page.x2 - page.page.x1,
                 page.page.y2 - page.page.y1, 0);
  } else {
    ResumeMusicAfterTopic();
  }
  ShowPointer();
  KeyClick = false;
  EscPressed = false;
}
