/*
 * Tracks which help item the pointer is on and opens it on a click. Hovering sets a flag in
 * game.helpHover, and a click counts only for an item already flagged, so the hover step has to
 * run first. Row frames are toggled in XOR, so a row's flag must match the screen.
 */
#include "help/help_menu.h"

#include "core/game_state.h"
#include "help/help_items.h"
#include "help/help_pages.h"
#include "input/mouse_input.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

bool PointerOnItem(int k) {
  const HelpItem& item = HelpItems[k];
  return PointerIn(item.x1, item.y1, item.x2, item.y2);
}

// A sunken bevel drawn in XOR over the grey face raises the row; drawn
// again it takes the frame away.
void ToggleRowFrame(int k) {
  const HelpItem& item = HelpItems[k];
  DrawBevel(Bevel::Sunken, item.x1, item.y1, item.x2, item.y2);
}

}  // namespace

void ClearHelpHover(int keep) {
  SetWriteMode(XorPut);
  for (int k = 1; k <= HelpItemCount; ++k) {
    if (!game.helpHover[k] || k == keep) continue;
    if (HelpItems[k].isRow) ToggleRowFrame(k);
    game.helpHover[k] = false;
  }
}

void ClearHelpHover() { ClearHelpHover(0); }

void HelpMenuHover() {
  SetWriteMode(CopyPut);
  for (int k = 1; k <= HelpItemCount; ++k) {
    if (!PointerOnItem(k)) continue;
    if (HelpItems[k].isRow) {
      const bool wasRaised = game.helpHover[k];
      // Also switches to XOR, which the toggle below needs; a row already raised is left alone,
      // since a second toggle would erase its frame.
      ClearHelpHover(k);
      if (!wasRaised) ToggleRowFrame(k);
    }
    game.helpHover[k] = true;
    return;
  }
  for (int k = 1; k <= HelpItemCount; ++k) {
    if (game.helpHover[k]) {
      ClearHelpHover(0);
      return;
    }
  }
}

void HelpMenuClick() {
  for (int k = 1; k <= HelpItemCount; ++k) {
    if (!PointerOnItem(k) || !game.helpHover[k]) continue;
    const HelpItem& item = HelpItems[k];
    // These three have an entry in HelpMenus; the others open a single page.
    if (k == 4 || k == 6 || k == 7) {
      OpenHelpMenu(k, item.x1, item.y1, item.x2, item.y2);
    } else {
      OpenHelpPage(k, item.x1, item.y1, item.x2, item.y2);
    }
    return;
  }
}
