// Internal state of the graphics library shared by its parts: the screen of
// palette indexes, the drawing state, the palette and the loaded font.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graph.h"

namespace graph_core {

// Characters of the built-in font: the printable ASCII range.
constexpr int FirstFontChar = 32;
constexpr int FontChars = 95;  // 32..126
constexpr int FontHeight = 8;
using FontGlyphs = std::array<std::array<uint8_t, FontHeight>, FontChars>;

struct DrawingState {
  int colour = 15;      // the largest colour, as after start-up
  int fillColour = 15;  // solid fill in the largest colour
  int thicknessPx = 1;
  int writeMode = CopyPut;
};

extern std::array<uint8_t, ScreenWidth * ScreenHeight> Frame;
extern DrawingState State;
extern uint64_t Version;
extern FontGlyphs Font;  // bit 7 of a row = leftmost pixel
extern std::array<uint8_t, PaletteEntries> DefaultPalette;

inline void Changed() { ++Version; }
inline uint8_t* Row(int y) { return Frame.data() + static_cast<size_t>(y) * ScreenWidth; }

// Sets or XORs colour over x1..x2 of row y, clipped to the screen.
void Span(int y, int x1, int x2, uint8_t colour, int mode);

// Registers back to their EGA colours (what setting the video mode does).
void ResetRegisters();

}  // namespace graph_core
