// The grey surfaces' two-tone edges, the push buttons and the hit tests.
#include "input/widgets.h"

#include "core/screen_layout.h"
#include "input/mouse_input.h"
#include "platform/graph.h"

namespace {
// A button face is 71 x 27: x .. x + 70, y - 3 .. y + 23.
constexpr int ButtonRight = 70;
constexpr int ButtonTop = -3;
constexpr int ButtonBottom = 23;
constexpr int CaptionDy = 8;

void DrawButtonLook(int style, int x, int y, std::string_view caption, int captionColour) {
  Bar(x, y + ButtonTop, x + ButtonRight, y + ButtonBottom);
  DrawBevel(style, x, y + ButtonTop, x + ButtonRight, y + ButtonBottom);
  SetColor(captionColour);
  SetTextStyle();
  OutTextXY(x + 1 + (ButtonRight - TextWidth(caption)) / 2, y + CaptionDy, caption);
}
}  // namespace

void DrawBevel(int style, int x1, int y1, int x2, int y2) {
  HidePointer();
  SetLineStyle(1);
  SetColor(style == 1 ? DarkEdgeColour : LightEdgeColour);
  Line(x1, y1, x1, y2);
  Line(x1 + 1, y1, x2 - 1, y1);
  SetColor(style == 1 ? LightEdgeColour : DarkEdgeColour);
  Line(x2, y2, x2, y1);
  Line(x2 - 1, y2, x1 + 1, y2);
  ShowPointer();
}

// The bevels are drawn in XOR over the grey face, so style 1 comes out raised
// and style 2 sunken; the write mode stays XOR afterwards.
void DrawButton(int state, int x, int y, std::string_view caption) {
  SetFillStyle(FaceColour);
  SetWriteMode(XorPut);
  HidePointer();
  DrawButtonLook(1, x, y, caption, DarkEdgeColour);
  if (state == 2) DrawButtonLook(2, x, y, caption, LightEdgeColour);
  ShowPointer();
}

bool ButtonHit(int x, int y) {
  return x <= MouseState.x && MouseState.x <= x + ButtonRight && y + ButtonTop <= MouseState.y &&
         MouseState.y <= y + ButtonBottom;
}

bool PointerIn(int x1, int y1, int x2, int y2) {
  return x1 <= MouseState.x && MouseState.x <= x2 && y1 <= MouseState.y && MouseState.y <= y2;
}
