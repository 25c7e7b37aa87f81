/*
 * Advances the caller's AboutAnimation one pass per call; the first picture comes on pass 1200 +
 * 108 * 50 = 6600.
 */
#include "panels/about_box_animation.h"

AboutStep AdvanceAboutAnimation(AboutAnimation& a) {
  AboutStep step;
  if (a.wait < a.limit) {
    ++a.wait;
    return step;
  }
  ++a.steps;
  if (a.steps % AboutPassesPerLine != 0) return step;
  ++a.lines;
  // Counted up first, so lines run 222 to 329.
  step.wipeLineY = AboutWipeTopY + a.lines;
  if (a.lines >= AboutWipeLines) {
    step.pictureDrawn = a.next;
    a.wait = a.steps = a.lines = 0;
    a.next = a.next == AboutPicture::Logo ? AboutPicture::Author : AboutPicture::Logo;
    a.limit = AboutLaterWaitPasses;
  }
  return step;
}
