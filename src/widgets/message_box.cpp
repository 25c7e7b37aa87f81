/*
 * Draws the message box and manages its stay over the playfield. OpenDialogBox saves the
 * background before drawing, and CloseDialogBox needs the same slot to restore it.
 */
#include "widgets/message_box.h"

#include "assets/image_store.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

void DrawMessageBox(int x, int y, std::string_view title, std::string_view message) {
  SetFillStyle(FaceColour);
  Bar(x, y, x + BoxWidth, y + BoxHeight);
  DrawBevel(Bevel::Sunken, x, y, x + BoxWidth, y + BoxHeight);
  SetFillStyle(1);
  Bar(x + 6, y + 5, x + 184, y + 23);
  DrawBevel(Bevel::Raised, x + 5, y + 4, x + 185, y + 24);
  // The game-over message is the one box without a close box.
  if (message != "GAME OVER !") {
    SetFillStyle(FaceColour);
    Bar(x + 168, y + 8, x + 181, y + 20);
    DrawBevel(Bevel::Sunken, x + 168, y + 8, x + 181, y + 20);
    // In XOR the two strokes of the X would cancel where they cross. Copy mode is not undone, so
    // it also holds for the texts and after the return.
    SetWriteMode(CopyPut);
    SetLineStyle(3);
    SetColor(DarkEdgeColour);
    Line(x + 171, y + 11, x + 178, y + 17);
    Line(x + 178, y + 11, x + 171, y + 17);
  }
  SetColor(15);
  OutTextXY(x + 9, y + 11, title);
  SetColor(1);
  OutTextXY(x + (BoxWidth - TextWidth(message)) / 2, y + 40, message);
}

void OpenDialogBox(std::string_view title, std::string_view message, ScreenSaveSlot background) {
  const ScreenRect& box = DialogBox;
  SetWriteMode(XorPut);
  SaveImage(box.x1, box.y1, box.x2, box.y2, ScreenSaveGroup, background);
  BlankRectangle(box.x1, box.y1, box.x2, box.y2);
  DrawMessageBox(box.x1, box.y1, title, message);
}

void CloseDialogBox(ScreenSaveSlot background) {
  const ScreenRect& box = DialogBox;
  // Blanking must come first: the background returns by XOR, which reproduces it only over zero
  // pixels.
  BlankRectangle(box.x1, box.y1, box.x2, box.y2);
  PutImageXor(box.x1, box.y1, ScreenSaveGroup, background);
  ReleaseImage(ScreenSaveGroup, background);
}
