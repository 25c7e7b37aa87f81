// Saved screen images, image files and the file-exists test.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int ImageGroups = 8;
constexpr int ImageSlots = 16;

void SaveImage(int x1, int y1, int x2, int y2, int group, int slot);
void PutImageXor(int x, int y, int group, int slot);
void PutImageCopy(int x, int y, int group, int slot);
void ReleaseImage(int group, int slot);
bool ImageHeld(int group, int slot);
int HeldImageCount(int group);  // -1: all groups
void ReleaseAllImages();
// Blanks a rectangle to colour 0 through ScratchSlot of group 0.
void BlankRectangle(int x1, int y1, int x2, int y2);
// Removes a popup: blanks it and puts back the background saved in
// PopupBackgroundSlot of group 0.
void RemovePopup(int x1, int y1, int x2, int y2);

// Draws the image file `name` with its top-left corner at (x, y).
void ImageFile(int x, int y, std::string_view name);
bool FileExists(std::string_view mode, std::string_view name);
