// Glyph fonts, key glyphs, glyph codes and coloured glyph pictures.
#pragma once

#include <cstdint>
#include <string>

#include "core/short_string.h"

constexpr int Glyph24Bytes = 72;
constexpr int Glyph15Bytes = 30;
constexpr int GlyphCodeBytes = 6;
constexpr int ColourGlyphBytes = 406;
constexpr int FirstColourGlyph = 25;
constexpr int LastColourGlyph = 105;

using GlyphBitmap24 = uint8_t[Glyph24Bytes];
using GlyphBitmap15 = uint8_t[Glyph15Bytes];

extern const int16_t KeyGlyphs[26];                       // 'a'..'z'
extern const int16_t SingleKeyGlyphs[25];                 // [1..24]
extern const int16_t PanelGlyphs[25];                     // [1..24]
extern const int16_t LabelGlyphs[8];                      // [1..7]
extern const char ColourGlyphCodes[LastColourGlyph + 1];  // [25..105]

// Opens "font.24", "font.15", "ans.dat" and "colorfnt.10" for the run.
void OpenGlyphFiles();
void CloseGlyphFiles();
// A record that cannot be read leaves the bitmap empty (no ink).
void ReadGlyph24(uint8_t* bitmap72, int n);
void ReadGlyph15(uint8_t* bitmap30, int n);
void DrawGlyph24(int x, int y, const uint8_t* bitmap72, int colour);
void DrawGlyph15(int x, int y, const uint8_t* bitmap30, int colour);
// Record n of "ans.dat"; an unreadable record gives an empty code.
ShortString<5> ReadGlyphCode(int n);
// Switches the open coloured-glyph file to "colorfnt." + colour.
void OpenColourGlyphFile(int colour);
// Record glyph - 25 of the open coloured-glyph file; false if unreadable.
bool ReadColourGlyph(int glyph, uint8_t* image406);
std::string IntToText(int32_t n);
