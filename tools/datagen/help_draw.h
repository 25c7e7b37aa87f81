// Setting the help pages: lines that mix the 8x8 font with 16x15 glyphs,
// word wrap, the example rows and the key chart.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/glyph_source.h"
#include "datagen/help_sources.h"

constexpr int NarrowCharPx = 8;     // one character of the 8x8 font
constexpr int WideCharPx = 16;      // one 16x15 glyph
constexpr int TextLinePx = 10;      // a line of plain text
constexpr int GlyphLinePx = 16;     // a line holding glyphs
constexpr int GlyphTextDropPx = 4;  // 8x8 text sits this far below a glyph's top

// The drawn shapes of shapes.txt, looked up by name.
void SetHelpShapes(std::map<std::string, Bitmap> shapes);
bool HasHelpShape(const std::string& name);

// The 16x15 picture of a character: from "font.15" when it is one of the
// game's glyphs, else from the fallback fonts. False when neither has it.
bool KeyGlyphFor(char32_t c, Bitmap& out);
bool ExampleGlyphFor(char32_t c, Bitmap& out);  // 24x24, from "font.24" first

int MixedWidth(std::u32string_view text);
bool HasWideChars(std::u32string_view text);
int MixedLineHeight(std::u32string_view text);
// Draws a line with its top at y (the 8x8 text is lowered to the glyphs'
// middle when the line holds glyphs). False when a glyph is missing.
bool DrawMixed(int x, int y, std::u32string_view text, int colour);
// Breaks a paragraph at spaces into lines of at most widthPx; a word
// wider than that stays alone on its line (the caller checks widths).
std::vector<std::u32string> WrapMixed(std::u32string_view paragraph, int widthPx);

constexpr int ExampleRowPx = 25;  // a 24x24 glyph and a pixel below
// Width of an example row; with the note on the same row if asked.
int ExampleWidth(const HelpExample& example, bool noteInline);
int NoteIndentPx();  // where a note on its own line starts
// Draws an example row with its top-left at (x, y); the note (if any) on
// the same row, below it, or not at all.
enum class NotePlace { Inline, Below, None };
bool DrawExample(int x, int y, const HelpExample& example, NotePlace note);

// The key chart: every key a-y but x with its main glyph and its helper
// shapes (shapes.tsv, without the rows that repeat the main shape).
struct ChartKey {
  char key;
  char32_t mainShape;
  std::vector<char32_t> helpers;
  std::vector<bool> tall;  // draw this helper long and upright
};
std::vector<ChartKey> ChartKeys(const std::string& shapesTsv);
constexpr int ChartRowPx = 16;
int ChartHeight(const std::vector<ChartKey>& keys);
int ChartWidth(const std::vector<ChartKey>& keys);
bool DrawChart(int x, int y, const std::vector<ChartKey>& keys);
