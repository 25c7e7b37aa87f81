/*
 * Takes a snapshot of what should be shown and compares two of them; a pointer hidden in both may
 * move without counting as a change.
 */
#include "platform/display/presented_picture.h"

PresentedPicture PictureNow(uint64_t version, bool text, const MouseDriverModel& mouse) {
  return {version, text, !text && MouseModelVisible(mouse), mouse.x, mouse.y};
}

bool PictureChanged(const PresentedPicture& shown, const PresentedPicture& now) {
  return now.version != shown.version || now.text != shown.text ||
         now.pointerVisible != shown.pointerVisible ||
         (now.pointerVisible && (now.pointerX != shown.pointerX || now.pointerY != shown.pointerY));
}
