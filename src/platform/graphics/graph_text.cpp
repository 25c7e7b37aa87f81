// The built-in 8x8 text: horizontal, size 1, anchored at the top-left.
#include "platform/graphics/graph_core.h"

using namespace graph_core;

void SetTextStyle() {}

// The game asks for a user size once; the layout keeps 8x8 cells, so the
// font is drawn as it is.
void SetUserCharSize(int, int, int, int) {}

// Sets the ink pixels of each character in the current colour; the pixels
// between strokes keep what was there, whatever the write mode.
void OutTextXY(int x, int y, std::string_view text) {
  const uint8_t colour = static_cast<uint8_t>(State.colour);
  for (const char c : text) {
    const int index = static_cast<unsigned char>(c) - FirstFontChar;
    if (index >= 0 && index < FontChars && x > -8 && x < ScreenWidth) {
      for (int row = 0; row < FontHeight; ++row) {
        const int py = y + row;
        if (py < 0 || py >= ScreenHeight) continue;
        const uint8_t bits = Font[index][row];
        if (bits == 0) continue;
        uint8_t* pixels = Row(py);
        for (int column = 0; column < 8; ++column) {
          const int px = x + column;
          if ((bits & (0x80 >> column)) && px >= 0 && px < ScreenWidth) pixels[px] = colour;
        }
      }
    }
    x += 8;
  }
  Changed();
}

int TextWidth(std::string_view text) { return 8 * static_cast<int>(text.size()); }
