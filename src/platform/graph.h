// The graphics library the game draws with: a 640x480 screen of palette
// indexes 0-15, sixteen palette entries pointing at 64 display colour
// registers, lines, bars, pixels, the built-in 8x8 text and image buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int PaletteEntries = 16;
constexpr int ColourRegisters = 64;

constexpr int CopyPut = 0;  // write and put mode 0
constexpr int XorPut = 1;   // write and put mode 1

// Loads the display driver file "egavga.bgi" from the working directory,
// validates it and clears the screen. False when the file is missing or
// damaged; the screen then stays unusable.
bool InitGraph();
void CloseGraph();
bool GraphActive();

// Whole-screen viewport, default palette and styles; screen cleared to 0.
void GraphDefaults();
void ClearDevice();
void ClearViewPort();
int GetMaxX();  // 639
int GetMaxY();  // 479

void SetColor(int colour);
int GetColor();
void SetLineStyle(int thicknessPx);  // solid only; 1 or 3
void SetFillStyle(int colour);       // solid fill only
void SetWriteMode(int mode);         // only Line and Rectangle obey it
int GetWriteMode();

// Corners inclusive.
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen

// Built-in 8x8 font, horizontal, size 1, anchored at the top-left.
void SetTextStyle();
void SetUserCharSize(int multX, int divX, int multY, int divY);  // accepted
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);  // 8 px a character

// Image buffers: word width-1, word height-1 (little endian), then per row
// the four plane slices of ceil(width/8) bytes, plane 0 first (bit 7 = the
// leftmost pixel, plane k carries bit k of the colour index), then 2 bytes.
uint32_t ImageSize(int x1, int y1, int x2, int y2);  // 0 above 65535
void GetImage(int x1, int y1, int x2, int y2, uint8_t* buffer);
// Draws nothing when the buffer is shorter than its own header promises,
// or when its right edge would pass x = 639; cut at the bottom at y = 479.
void PutImage(int x, int y, const uint8_t* buffer, size_t bufferSize, int mode);

// Palette: entry 0-15 -> register 0-63; register c starts as EGA colour c.
void SetPalette(int entry, int registerCode);
void SetAllPalette(const uint8_t* countAndCodes);                    // count byte (16), 16 codes
void SetRGBPalette(int registerCode, int red, int green, int blue);  // 0-63
int GetPaletteEntry(int entry);
struct RegisterColour {
  uint8_t red, green, blue;  // 6-bit components 0-63
};
RegisterColour GetRegisterColour(int registerCode);

// The picture loader's stand-in for writing video memory plane by plane:
// byte i of `bytes` sets bit `plane` of the pixels 8i .. 8i+7 of row y
// (bit 7 = leftmost). Bytes past 80 and rows outside the screen are ignored.
void WritePlaneRow(int y, int plane, const uint8_t* bytes, int count);

// For the back ends and tests.
const uint8_t* FrameBuffer();     // ScreenWidth*ScreenHeight palette indexes
uint64_t FrameVersion();          // changes whenever pixels or palette change
uint32_t EntryRgb888(int entry);  // 0x00RRGGBB of palette entry 0-15 now
