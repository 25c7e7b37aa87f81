// The four settings widgets and how they are drawn.
#include "widgets/settings_widgets.h"

#include "input/mouse_input.h"
#include "platform/graph.h"
#include "widgets/push_button.h"
#include "widgets/settings_widget_texts.h"

namespace {

// A value box is 71 x 21 pixels: a yellow face in a dark grey outline.
constexpr int ValueBoxWidthPx = 70;
constexpr int ValueBoxFaceColour = 14;
constexpr int ValueBoxOutlineColour = 8;
constexpr int ValueBoxTextColour = 1;
// The light-blue connector from the button down to its value box.
constexpr int ConnectorColour = 9;
constexpr int ConnectorThicknessPx = 3;

void DrawWidget(int x, int y, std::string_view caption, std::string_view valueText) {
  DrawButton(ButtonLook::Up, x, y, caption);  // leaves XOR set, so the connector toggles
  if (!valueText.empty()) DrawValueBox(x + 50, y + 50, valueText);
  SetColor(ConnectorColour);
  HidePointer();
  SetLineStyle(ConnectorThicknessPx);
  Line(x + 60, y + 30, x + 60, y + 45);
  ShowPointer();
}

}  // namespace

void DrawValueBox(int x, int y, std::string_view text) {
  HidePointer();
  SetWriteMode(CopyPut);
  SetFillStyle(ValueBoxFaceColour);
  Bar(x, y, x + ValueBoxWidthPx, y + 20);
  SetColor(ValueBoxOutlineColour);
  Rectangle(x - 1, y - 1, x + ValueBoxWidthPx + 1, y + 21);
  SetColor(ValueBoxTextColour);
  OutTextXY(x + 1 + (ValueBoxWidthPx - TextWidth(text)) / 2, y + 8, text);
  SetWriteMode(XorPut);
  ShowPointer();
}

void DrawLevelWidget(int x, int y, int level) { DrawWidget(x, y, "LEVEL", LevelText(level)); }

void DrawSpeedWidget(int x, int y, int speed) { DrawWidget(x, y, "SPEED", SpeedText(speed)); }

void DrawMusicWidget(int x, int y, bool on) { DrawWidget(x, y, "MUSIC", OnOffText(on)); }

void DrawSoundWidget(int x, int y, bool on) { DrawWidget(x, y, "SOUND", OnOffText(on)); }
