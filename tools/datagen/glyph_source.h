// Where the generators get glyph pictures from: the game's own 24x24 and
// 16x15 glyphs by glyph number (exactly as "font.24" and "font.15" hold
// them), the glyph codes, and a fallback renderer for characters that are
// not among the game's glyphs (radicals, strokes, supplementary ideographs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/bitmap.h"
#include "datagen/datagen.h"

constexpr int SourceGlyphCount = 5401;  // glyph numbers 0..5400

// Reads data/glyphs.tsv and opens the bitmap fonts; once per run, later
// calls return the first answer. False (with a message) when a font or the
// table is missing.
bool LoadGlyphSources(const DataGenContext& context);

// The 24x24 bitmap of glyph n as "font.24" stores it (ink inside 23x23 at
// the top left) and the 16x15 one of "font.15". Empty bitmaps for numbers
// outside 0..5400. LoadGlyphSources must have succeeded.
const Bitmap& SourceGlyph24(int n);
const Bitmap& SourceGlyph15(int n);
std::string_view SourceGlyphCode(int n);  // "" outside 0..5400
char32_t SourceGlyphCodePoint(int n);     // 0 outside 0..5400
// Glyph number of a character among the 5401 glyphs, or -1.
int GlyphNumberOf(char32_t codePoint);

// Renders a character from the fallback chain of outline fonts (sans
// first, in the weight asked for), laid out as the font places it in a
// sizePx x sizePx em square. False when no font of the chain has it.
bool RenderCodePoint(char32_t codePoint, int sizePx, Bitmap& out, bool bold = false);
// How a character's ink is scaled into a box.
struct FitOptions {
  // The larger of the two scales may be at most this times the smaller
  // (1 keeps the proportions; a large value fills the box both ways).
  double maxStretch = 1.0;
  // At most this times the size the character would have with an em as
  // large as the box's longer side (0: no limit), so that a dot or a
  // single stroke does not swell into a blob.
  double maxGrowth = 0.0;
  int minStrokePx = 1;  // thinner strokes are widened towards right and bottom
  bool bold = true;
  bool serifFirst = false;  // the serif faces before the sans ones
};
// The same character with its ink scaled to fill a widthPx x heightPx box,
// centred in it.
bool RenderCodePointFitted(char32_t codePoint, int widthPx, int heightPx, const FitOptions& options,
                           Bitmap& out);
// Shorthand: keepAspect gives maxStretch 1, otherwise the box is filled.
bool RenderCodePointFitted(char32_t codePoint, int widthPx, int heightPx, bool keepAspect,
                           Bitmap& out, int minStrokePx = 1, bool bold = true);
// Font file (first match in the system font folders, searched in sorted
// order) or "" when it is not installed.
std::string FindFontFile(std::string_view fileName);

// UTF-8 text to code points (bad bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);

// Draws the ink of a bitmap with its top-left at (x, y); clear pixels
// leave the screen as it is, like the game's glyph drawing.
void DrawBitmap(int x, int y, const Bitmap& bitmap, int colour);
// Rows from the top, ceil(width/8) bytes a row, bit 7 = leftmost pixel.
std::vector<uint8_t> PackBitmap(const Bitmap& bitmap);
