// Where the 640x480 picture sits in a window, and the pointer's way between
// window pixels and screen pixels.
#pragma once

struct PictureRect {
  int x, y, w, h;
};

// The largest integer scale that fits an output of w x h pixels (a window
// smaller than the screen gets the largest fitting fraction), centred; the
// aspect is always kept.
PictureRect FitPicture(int outputW, int outputH);

// An output pixel to the screen pixel under it (may lie off the screen, in
// the letterbox: the mouse driver keeps the pointer on the screen).
void OutputToScreen(const PictureRect& picture, double outputX, double outputY, int& x, int& y);
// The centre of a screen pixel in output pixels.
void ScreenToOutput(const PictureRect& picture, int x, int y, double& outputX, double& outputY);
