// The About box's picture area, pass by pass: a wait, a wipe of one line
// every 50 passes, then the next picture; logo and author take turns.
#pragma once

#include <optional>

enum class AboutPicture { Logo, Author };

// The wiped area: lines 222 .. 329, each from x 348 to 457.
constexpr int AboutWipeX1 = 348, AboutWipeX2 = 457;
constexpr int AboutWipeTopY = 221;  // the line above the first wiped one
constexpr int AboutWipeLines = 108;
constexpr int AboutPassesPerLine = 50;
constexpr int AboutFirstWaitPasses = 1200;
constexpr int AboutLaterWaitPasses = 4000;

struct AboutAnimation {
  int wait = 0;   // passes waited
  int steps = 0;  // passes since the wipe began
  int lines = 0;  // lines wiped, 0..108
  int limit = AboutFirstWaitPasses;
  AboutPicture next = AboutPicture::Logo;
};

struct AboutStep {
  int wipeLineY = 0;                         // a line to wipe now, or 0
  std::optional<AboutPicture> pictureDrawn;  // a picture to draw now
};

AboutStep AdvanceAboutAnimation(AboutAnimation& a);
