// The screen, the drawing state and the palette of the graphics library.
#include <algorithm>
#include <cstring>

#include "platform/graphics/graph_core.h"

namespace graph_core {

// Holds the frame, the drawing state and a two-step palette. A pixel stores a colour number, a
// palette entry maps that number to a register code, and the register holds the 6-bit red, green
// and blue. Palette or register changes therefore recolour what is already drawn without touching
// Frame, and they call Changed just as drawing does.
std::array<uint8_t, ScreenWidth * ScreenHeight> Frame{};
DrawingState State;
uint64_t Version = 1;
FontGlyphs Font{};
// The standard EGA palette: entry 6 brown (code 20), 8-15 the bright colours.
std::array<uint8_t, PaletteEntries> DefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                      56, 57, 58, 59, 60, 61, 62, 63};

namespace {

std::array<uint8_t, PaletteEntries> Entries = DefaultPalette;

// EGA colour code c: bits 2/1/0 give red/green/blue two thirds (42 of 63),
// bits 5/4/3 one third (21).
constexpr RegisterColour EgaColour(int code) {
  // Code 20 has bits 4 and 2 set, so it gives red 42, green 21, blue 0: brown.
  auto component = [code](int highBit, int lowBit) {
    return static_cast<uint8_t>(42 * ((code >> highBit) & 1) + 21 * ((code >> lowBit) & 1));
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

constexpr std::array<RegisterColour, ColourRegisters> EgaRegisters() {
  std::array<RegisterColour, ColourRegisters> registers{};
  for (int code = 0; code < ColourRegisters; ++code) registers[code] = EgaColour(code);
  return registers;
}

std::array<RegisterColour, ColourRegisters> Registers = EgaRegisters();

}  // namespace

void ResetRegisters() {
  Registers = EgaRegisters();
  Changed();
}

// Both ends are included. Span does not call Changed; Line, Rectangle and Bar do so once after
// their last span.
void Span(int y, int x1, int x2, uint8_t colour, int mode) {
  if (y < 0 || y >= ScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, ScreenWidth - 1);
  // Catches spans wholly off one side: -5 to -2 clips to 0 to -2, whose length of -1 would become
  // a huge size_t in memset.
  if (x1 > x2) return;
  uint8_t* row = Row(y);
  if (mode == XorPut) {
    for (int x = x1; x <= x2; ++x) row[x] ^= colour;
  } else {
    std::memset(row + x1, colour, static_cast<size_t>(x2 - x1 + 1));
  }
}

}  // namespace graph_core

using namespace graph_core;

void GraphDefaults() {
  // Registers keep any SetRGBPalette colours here; only ResetRegisters restores those.
  State = DrawingState{};
  Entries = DefaultPalette;
  ClearDevice();
}

void ClearDevice() {
  Frame.fill(0);
  Changed();
}

void ClearViewPort() { ClearDevice(); }  // the viewport is always the whole screen

int GetMaxX() { return ScreenWidth - 1; }
int GetMaxY() { return ScreenHeight - 1; }

// The mask keeps pixels within 0-15, and XOR of two such values stays in that range.
void SetColor(int colour) { State.colour = colour & 15; }
int GetColor() { return State.colour; }
// Only 1 and 3 are ever stored, so a request for 2 draws thin.
void SetLineStyle(int thicknessPx) { State.thicknessPx = thicknessPx >= 3 ? 3 : 1; }
void SetFillStyle(int colour) { State.fillColour = colour & 15; }
void SetWriteMode(int mode) { State.writeMode = mode == XorPut ? XorPut : CopyPut; }
int GetWriteMode() { return State.writeMode; }

void SetPalette(int entry, int registerCode) {
  if (entry < 0 || entry >= PaletteEntries || registerCode < 0 || registerCode >= ColourRegisters) {
    return;
  }
  Entries[entry] = static_cast<uint8_t>(registerCode);
  Changed();
}

void SetAllPalette(const uint8_t* countAndCodes) {
  if (countAndCodes == nullptr) return;
  // The first byte is the count; the caller's array must hold that many codes after it, up to
  // PaletteEntries.
  const int count = std::min<int>(countAndCodes[0], PaletteEntries);
  for (int entry = 0; entry < count; ++entry) {
    // A code outside 0-63 (such as 0xFF, the library's "-1") keeps the entry.
    const uint8_t code = countAndCodes[1 + entry];
    if (code < ColourRegisters) Entries[entry] = code;
  }
  Changed();
}

void SetRGBPalette(int registerCode, int red, int green, int blue) {
  if (registerCode < 0 || registerCode >= ColourRegisters) return;
  // Components wrap rather than clamp: 64 becomes 0.
  Registers[registerCode] = {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                             static_cast<uint8_t>(blue & 63)};
  Changed();
}

int GetPaletteEntry(int entry) { return entry >= 0 && entry < PaletteEntries ? Entries[entry] : 0; }

RegisterColour GetRegisterColour(int registerCode) {
  return registerCode >= 0 && registerCode < ColourRegisters ? Registers[registerCode]
                                                             : RegisterColour{0, 0, 0};
}

const uint8_t* FrameBuffer() { return Frame.data(); }
uint64_t FrameVersion() { return Version; }

uint32_t EntryRgb888(int entry) {
  const RegisterColour c = GetRegisterColour(GetPaletteEntry(entry & 15));
  // 6-bit components to 8 bits: 63 becomes 255.
  auto expand = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
  // An entry holding code 20 with unchanged registers has components 42, 21, 0, which expand to
  // 170, 85, 0 and pack as AA5500h.
  return expand(c.red) << 16 | expand(c.green) << 8 | expand(c.blue);
}
