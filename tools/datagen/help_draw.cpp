/*
 * Draws lines that mix narrow letters with glyphs, example rows that split a character into parts,
 * and the two-column key chart, all straight onto the graphics screen. Characters in lines, parts
 * and chart come from KeyGlyphFor, which prefers the game's own glyph, falls back to an outline
 * font and caches the result. Measuring functions advance by the same widths as the drawing ones,
 * so a caller can lay out before it draws. SetHelpShapes has to run before examples that name a
 * shape. A missing picture makes a drawing function return false, but the rest is still drawn.
 */
#include "datagen/help_draw.h"

#include <cstdio>
#include <sstream>

#include "datagen/compose.h"
#include "platform/graph.h"

namespace {

// Colours of an example row on the grey face.
constexpr int GlyphColour = Dark;         // the example and its parts
constexpr int KeptCodeColour = 4;         // red: letters that are typed
constexpr int DroppedCodeColour = Light;  // white: letters the rules drop
constexpr int ResultColour = 1;           // blue: the whole code
constexpr int NoteColour = 1;
// Colours of the key chart.
constexpr int KeyLetterColour = 4;
constexpr int MainShapeColour = 1;
constexpr int HelperShapeColour = Dark;

constexpr int ExampleGlyphPx = 24;
constexpr int PartsTopPx = 4;  // the parts' glyph line within an example row
constexpr int ArrowPx = 9;
constexpr int SmallGapPx = 1;
constexpr int GapPx = 2;
constexpr int CodeSpacePx = 4;  // a space inside a part's letters

// The key letters a-y without x, with their main shapes, in keyboard-chart order.
constexpr char ChartLetters[] = "abcdefghijklmnopqrstuvwy";
// Runs parallel to ChartLetters, so a change in one needs the same change in the other: index 3
// pairs d with 木.
constexpr char32_t MainShapes[] = U"日月金木水火土竹戈十大中一弓人心手口尸廿山女田卜";
constexpr char32_t LongUpright = U'丿';  // l's helper: drawn tall

std::map<std::string, Bitmap>& Shapes() {
  static std::map<std::string, Bitmap> shapes;
  return shapes;
}

std::map<char32_t, Bitmap>& KeyGlyphCache() {
  static std::map<char32_t, Bitmap> cache;
  return cache;
}

bool IsWide(char32_t c) { return c >= 0x80; }

// A fallback rendering placed in a cell as the bitmap fonts place theirs.
bool RenderInCell(char32_t c, int emPx, int widthPx, int heightPx, Bitmap& out) {
  Bitmap rendered;
  if (!RenderCodePoint(c, emPx, rendered)) return false;
  out = Bitmap(widthPx, heightPx);
  for (int y = 0; y < heightPx; ++y) {
    for (int x = 0; x < widthPx; ++x) out.Set(x, y, rendered.At(x, y));
  }
  // A font may hold a character as a blank; that counts as not having it.
  return out.InkCount() > 0;
}

std::string Narrow(std::u32string_view text) {
  std::string out;
  // The cast loses nothing, since DrawMixed passes only runs of characters below 80h.
  for (char32_t c : text) out += static_cast<char>(c);
  return out;
}

// A part's letters: kept ones red, bracketed ones white.
int DrawCode(int x, int y, std::string_view code, bool draw) {
  int colour = KeptCodeColour;
  for (char c : code) {
    if (c == ' ') {
      x += CodeSpacePx;
      continue;
    }
    // The colour changes before the opening bracket is drawn and back after the closing one, so
    // both brackets are white too: in "a(bc)d" only a and d are red.
    if (c == '(') colour = DroppedCodeColour;
    if (draw) DrawText(x, y, std::string(1, c), colour);
    if (c == ')') colour = KeptCodeColour;
    x += NarrowCharPx;
  }
  return x;
}

void DrawArrow(int x, int y) {
  SetColor(Dark);
  SetLineStyle(1);
  Line(x, y + 3, x + ArrowPx - 2, y + 3);
  Line(x, y + 4, x + ArrowPx - 2, y + 4);
  Line(x + ArrowPx - 4, y, x + ArrowPx - 1, y + 3);
  Line(x + ArrowPx - 4, y + 7, x + ArrowPx - 1, y + 4);
}

bool PartShape(const ExamplePart& part, std::vector<Bitmap>& pictures) {
  if (!part.shapeName.empty()) {
    // Checked first because the map's [] would add an empty bitmap under an unknown name, and
    // HasHelpShape would then report it as present.
    if (!HasHelpShape(part.shapeName)) return false;
    pictures.push_back(Shapes()[part.shapeName]);
    return true;
  }
  for (char32_t c : part.shape) {
    Bitmap glyph;
    if (!KeyGlyphFor(c, glyph)) return false;
    pictures.push_back(glyph);
  }
  return true;
}

// Lays out (and with draw, draws) an example row; gives its right end.
int LayOutExample(int x, int y, const HelpExample& example, bool noteInline, bool draw, bool& ok) {
  // One routine both measures and draws, so that ExampleWidth agrees with what DrawExample puts on
  // the screen. For this, each step of x has to stay outside the tests of draw.
  ok = true;
  const int lineTop = y + PartsTopPx;
  const int textTop = lineTop + GlyphTextDropPx;
  if (draw) {
    Bitmap glyph;
    ok = ExampleGlyphFor(example.glyph, glyph);
    DrawBitmap(x, y, glyph, GlyphColour);
  }
  x += ExampleGlyphPx + SmallGapPx;
  if (draw) DrawText(x, textTop, "=", Dark);
  x += NarrowCharPx + SmallGapPx;
  for (size_t i = 0; i < example.parts.size(); ++i) {
    if (i > 0) {
      x += SmallGapPx;
      if (draw) DrawText(x, textTop, "+", Dark);
      x += NarrowCharPx + SmallGapPx;
    }
    std::vector<Bitmap> pictures;
    // Pictures are fetched even when only measuring, since their number sets the width. After a
    // failure those already found are still laid out.
    if (!PartShape(example.parts[i], pictures)) ok = false;
    for (const Bitmap& picture : pictures) {
      if (draw) DrawBitmap(x, lineTop, picture, GlyphColour);
      x += WideCharPx;
    }
    x = DrawCode(x, textTop, example.parts[i].code, draw);
  }
  x += GapPx;
  if (draw) DrawArrow(x, textTop);
  x += ArrowPx + GapPx;
  if (draw) DrawText(x, textTop, example.result, ResultColour);
  x += NarrowCharPx * static_cast<int>(example.result.size());
  if (noteInline && !example.note.empty()) {
    x += NarrowCharPx;
    if (draw && !DrawMixed(x, lineTop, example.note, NoteColour)) ok = false;
    x += MixedWidth(example.note);
  }
  return x;
}

}  // namespace

void SetHelpShapes(std::map<std::string, Bitmap> shapes) { Shapes() = std::move(shapes); }

bool HasHelpShape(const std::string& name) { return Shapes().count(name) != 0; }

bool KeyGlyphFor(char32_t c, Bitmap& out) {
  // Only successes are cached, so a character that no font has is looked up, and reported, again
  // at each use.
  auto& cache = KeyGlyphCache();
  const auto found = cache.find(c);
  if (found != cache.end()) {
    out = found->second;
    return true;
  }
  const int n = GlyphNumberOf(c);
  if (n >= 0) {
    out = SourceGlyph15(n);
  } else if (!RenderInCell(c, 15, WideCharPx, 15, out)) {
    std::fprintf(stderr, "glyfall_datagen: no font has U+%04X for the help pages\n",
                 static_cast<unsigned>(c));
    return false;
  }
  cache[c] = out;
  return true;
}

bool ExampleGlyphFor(char32_t c, Bitmap& out) {
  const int n = GlyphNumberOf(c);
  if (n >= 0) {
    out = SourceGlyph24(n);
    return true;
  }
  // The 23-pixel em matches the 23x23 area that squeezed game glyphs occupy in their 24x24 cell.
  return RenderInCell(c, 23, 24, 24, out);
}

int MixedWidth(std::u32string_view text) {
  int width = 0;
  for (char32_t c : text) width += IsWide(c) ? WideCharPx : NarrowCharPx;
  return width;
}

bool HasWideChars(std::u32string_view text) {
  for (char32_t c : text) {
    if (IsWide(c)) return true;
  }
  return false;
}

int MixedLineHeight(std::u32string_view text) {
  return HasWideChars(text) ? GlyphLinePx : TextLinePx;
}

bool DrawMixed(int x, int y, std::u32string_view text, int colour) {
  const int textTop = HasWideChars(text) ? y + GlyphTextDropPx : y;
  bool ok = true;
  size_t i = 0;
  while (i < text.size()) {
    if (IsWide(text[i])) {
      Bitmap glyph;
      if (KeyGlyphFor(text[i], glyph)) {
        DrawBitmap(x, y, glyph, colour);
      } else {
        // The cell is still stepped over below, so a missing glyph leaves a gap and the line keeps
        // the width MixedWidth gives.
        ok = false;
      }
      x += WideCharPx;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsWide(text[end])) ++end;
    const std::string run = Narrow(text.substr(i, end - i));
    DrawText(x, textTop, run, colour);
    x += NarrowCharPx * static_cast<int>(run.size());
    i = end;
  }
  return ok;
}

// Fills lines greedily and breaks only at spaces. A word wider than widthPx, such as a long run of
// glyphs without spaces, gets a line of its own and sticks out. Several spaces shrink to one, and
// a blank paragraph gives no lines.
std::vector<std::u32string> WrapMixed(std::u32string_view paragraph, int widthPx) {
  std::vector<std::u32string> lines;
  std::u32string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    while (i < paragraph.size() && paragraph[i] == U' ') ++i;
    size_t end = i;
    while (end < paragraph.size() && paragraph[end] != U' ') ++end;
    if (end == i) break;
    const std::u32string word(paragraph.substr(i, end - i));
    const std::u32string joined = line.empty() ? word : line + U" " + word;
    if (!line.empty() && MixedWidth(joined) > widthPx) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    i = end;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int ExampleWidth(const HelpExample& example, bool noteInline) {
  bool ok = true;
  return LayOutExample(0, 0, example, noteInline, false, ok);
}

int NoteIndentPx() { return ExampleGlyphPx + GapPx; }

bool DrawExample(int x, int y, const HelpExample& example, NotePlace note) {
  bool ok = true;
  LayOutExample(x, y, example, note == NotePlace::Inline, true, ok);
  if (note == NotePlace::Below && !example.note.empty()) {
    // DrawMixed stands before ok in the test, so the note is drawn even when the row above it
    // failed.
    ok = DrawMixed(x + NoteIndentPx(), y + ExampleRowPx, example.note, NoteColour) && ok;
  }
  return ok;
}

std::vector<ChartKey> ChartKeys(const std::string& shapesTsv) {
  std::vector<ChartKey> keys;
  for (int i = 0; ChartLetters[i] != 0; ++i)
    keys.push_back({ChartLetters[i], MainShapes[i], {}, {}});
  std::istringstream lines(shapesTsv);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string number, code, shape;
    // Only codes of a single letter describe a key's helper shape; rows with longer codes or too
    // few fields are passed over.
    if (!std::getline(fields, number, '\t') || !std::getline(fields, code, '\t') ||
        !std::getline(fields, shape, '\t') || code.size() != 1) {
      continue;
    }
    const std::u32string shapeChars = DecodeUtf8(shape);
    for (ChartKey& key : keys) {
      if (key.key != code[0] || shapeChars.size() != 1) continue;
      if (shapeChars[0] == key.mainShape) break;  // a filler row repeating the main shape
      // helpers and tall grow together, because DrawChart reads tall with the index of the helper.
      key.helpers.push_back(shapeChars[0]);
      key.tall.push_back(key.key == 'l' && shapeChars[0] == LongUpright);
      break;
    }
  }
  return keys;
}

namespace {

constexpr int ChartLetterPx = NarrowCharPx + 1;
constexpr int ChartMainGapPx = 2;
constexpr int ChartColumnGapPx = 3;

// The key with the most helpers sets the width, which both columns share.
int ChartColumnWidth(const std::vector<ChartKey>& keys) {
  size_t most = 0;
  for (const ChartKey& key : keys) most = std::max(most, key.helpers.size());
  return ChartLetterPx + WideCharPx + ChartMainGapPx + WideCharPx * static_cast<int>(most);
}

// Rounds up, so that an odd key goes to the left column: 24 keys make 12 rows, 25 would make 13.
int ChartRows(const std::vector<ChartKey>& keys) { return (static_cast<int>(keys.size()) + 1) / 2; }

}  // namespace

int ChartHeight(const std::vector<ChartKey>& keys) { return ChartRows(keys) * ChartRowPx; }

int ChartWidth(const std::vector<ChartKey>& keys) {
  return 2 * ChartColumnWidth(keys) + ChartColumnGapPx;
}

bool DrawChart(int x, int y, const std::vector<ChartKey>& keys) {
  const int rows = ChartRows(keys);
  const int columnWidth = ChartColumnWidth(keys);
  bool ok = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    const ChartKey& key = keys[i];
    // Keys run down the left column and then the right: with 12 rows, key 13 lands in column 1,
    // row 1. rows cannot be 0 here, as the loop needs at least one key.
    int cx = x + (static_cast<int>(i) / rows) * (columnWidth + ChartColumnGapPx);
    const int cy = y + (static_cast<int>(i) % rows) * ChartRowPx;
    DrawText(cx, cy + GlyphTextDropPx, std::string(1, key.key), KeyLetterColour);
    cx += ChartLetterPx;
    Bitmap glyph;
    ok = KeyGlyphFor(key.mainShape, glyph) && ok;
    DrawBitmap(cx, cy, glyph, MainShapeColour);
    cx += WideCharPx + ChartMainGapPx;
    for (size_t h = 0; h < key.helpers.size(); ++h) {
      Bitmap helper;
      if (key.tall[h]) {
        // Without keepAspect the stroke is stretched to the full 15 rows. The 7-pixel result is
        // then moved to columns 4 to 10 of a normal cell, so that it takes the same room as other
        // helpers.
        ok = RenderCodePointFitted(key.helpers[h], 7, 15, false, helper, 1, false) && ok;
        const Bitmap cell = helper;
        helper = Bitmap(WideCharPx, 15);
        for (int py = 0; py < 15; ++py) {
          for (int px = 0; px < 7; ++px) helper.Set(px + 4, py, cell.At(px, py));
        }
      } else {
        ok = KeyGlyphFor(key.helpers[h], helper) && ok;
      }
      DrawBitmap(cx, cy, helper, HelperShapeColour);
      cx += WideCharPx;
    }
  }
  return ok;
}
