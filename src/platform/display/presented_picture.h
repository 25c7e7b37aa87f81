// What a host last put on its screen, and whether the picture has changed
// since: another frame, the text screen in place of the graphics or back,
// or the game's pointer shown, hidden or moved while shown.
#pragma once

#include <cstdint>

#include "platform/mouse/mouse_driver_model.h"

struct PresentedPicture {
  uint64_t version = ~0ull;  // the frame's version (or the text screen's) shown
  bool text = false;         // the text screen rather than the graphics
  bool pointerVisible = false;
  int pointerX = -1, pointerY = -1;
};

// The picture to show now: `version` of the graphics or, with `text`, of
// the text screen; the game's pointer only over the graphics.
PresentedPicture PictureNow(uint64_t version, bool text, const MouseDriverModel& mouse);
bool PictureChanged(const PresentedPicture& shown, const PresentedPicture& now);
