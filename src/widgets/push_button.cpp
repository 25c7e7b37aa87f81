#include "widgets/push_button.h"

#include "core/screen_layout.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {
// A button face is 71 x 27: x .. x + 70, y - 3 .. y + 23.
constexpr int ButtonRight = 70;
constexpr int ButtonTop = -3;
constexpr int ButtonBottom = 23;
constexpr int CaptionDy = 8;

void DrawButtonFace(Bevel bevel, int x, int y, std::string_view caption, int captionColour) {
  Bar(x, y + ButtonTop, x + ButtonRight, y + ButtonBottom);
  DrawBevel(bevel, x, y + ButtonTop, x + ButtonRight, y + ButtonBottom);
  SetColor(captionColour);
  SetTextStyle();
  OutTextXY(x + 1 + (ButtonRight - TextWidth(caption)) / 2, y + CaptionDy, caption);
}
}  // namespace

// The bevels are drawn in XOR over the grey face, so the sunken bevel comes
// out raised (the up look) and the raised one sunken; the down look is drawn
// over the up one.
void DrawButton(ButtonLook look, int x, int y, std::string_view caption) {
  SetFillStyle(FaceColour);
  SetWriteMode(XorPut);
  HidePointer();
  DrawButtonFace(Bevel::Sunken, x, y, caption, DarkEdgeColour);
  if (look == ButtonLook::Down) DrawButtonFace(Bevel::Raised, x, y, caption, LightEdgeColour);
  ShowPointer();
}

void ShowButtonPress(int x, int y, std::string_view caption) {
  DrawButton(ButtonLook::Down, x, y, caption);
  PressFeedback();
  DrawButton(ButtonLook::Up, x, y, caption);
}

bool ButtonHit(int x, int y) {
  return x <= MouseState.x && MouseState.x <= x + ButtonRight && y + ButtonTop <= MouseState.y &&
         MouseState.y <= y + ButtonBottom;
}
