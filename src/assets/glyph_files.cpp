// The glyph fonts, the code file and the coloured glyph files, read record
// by record while the game runs, and the tables of glyph numbers.
#include "assets/glyph_files.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files/regular_files.h"
#include "platform/graph.h"

// The key glyph echoed for each typed letter 'a'..'z' (from "font.15").
const int16_t KeyGlyphs[26] = {135, 137, 1091, 138, 146, 147, 39,  419, 126, 17,  42,   66, 0,
                               61,  8,   125,  128, 38,  50,  122, 51,  43,  267, 5017, 18, 1486};

// [1..24]: the key glyphs of a..w and y, drawn as one-letter blocks.
const int16_t SingleKeyGlyphs[25] = {0, 135, 137, 1091, 138, 146, 147, 39,  419, 126, 17,  42, 66,
                                     0, 61,  8,   125,  128, 38,  50,  122, 51,  43,  267, 18};

// [1..24]: the help panel's grid, six rows of four.
const int16_t PanelGlyphs[25] = {0,    312, 23,   1226, 21,   312,  229, 1226, 200,
                                 312,  219, 1226, 88,   4421, 7,    565, 20,   2406,
                                 5316, 780, 217,  75,   2909, 1551, 1139};

// [1..7]: the small glyphs over the PAUSE and COLOUR buttons.
const int16_t LabelGlyphs[8] = {0, 740, 219, 364, 1535, 4119, 364, 579};

// [25..105]: the one-letter code of each coloured glyph.
const char ColourGlyphCodes[LastColourGlyph + 1] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   'a', 'b', 'b', 'b', 'b', 'c', 'c', 'c', 'd', 'd', 'e',
    'e', 'e', 'f', 'f', 'f', 'f', 'g', 'g', 'h', 'h', 'i', 'i', 'i', 'j', 'k', 'k', 'k', 'l',
    'l', 'l', 'l', 'm', 'm', 'm', 'm', 'n', 'n', 'n', 'n', 'n', 'n', 'o', 'o', 'o', 'o', 'o',
    'p', 'p', 'p', 'p', 'p', 'p', 'p', 'q', 'q', 'q', 'q', 's', 's', 's', 's', 't', 't', 't',
    't', 't', 'u', 'u', 'u', 'v', 'v', 'v', 'v', 'w', 'w', 'y', 'y', 'y', 'y', 'h'};

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Font24, Font15, Codes, ColourGlyphs;

constexpr int ColourGlyphSidePx = 25;  // a coloured glyph is a 25x25 image
constexpr int StartColourFile = 10;    // "colorfnt.10" is open from start-up
constexpr int CodeLength = 5;          // a code is a ShortString of 5

File OpenForReading(const std::string& name) { return File(OpenRegularStream(name)); }

// Reads record n of a file of fixed-size records; false unless it is whole.
bool ReadRecord(std::FILE* file, int n, int recordBytes, uint8_t* out) {
  if (!file || n < 0) return false;
  if (std::fseek(file, static_cast<long>(n) * recordBytes, SEEK_SET) != 0) return false;
  return std::fread(out, 1, static_cast<size_t>(recordBytes), file) ==
         static_cast<size_t>(recordBytes);
}

void ReadGlyphRecord(std::FILE* file, uint8_t* bitmap, int n, int recordBytes) {
  if (!ReadRecord(file, n, recordBytes, bitmap)) std::memset(bitmap, 0, recordBytes);
}

void DrawBitmapRows(int x, int y, const uint8_t* bitmap, int rows, int rowBytes, int colour) {
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < rowBytes; ++j) {
      const uint8_t bits = bitmap[i * rowBytes + j];
      for (int k = 0; k < 8; ++k) {
        if (bits & (0x80 >> k)) PutPixel(x + 8 * j + k, y + i, colour);
      }
    }
  }
}

}  // namespace

void OpenGlyphFiles() {
  Font24 = OpenForReading("font.24");
  Font15 = OpenForReading("font.15");
  Codes = OpenForReading("ans.dat");
  OpenColourGlyphFile(StartColourFile);
}

void CloseGlyphFiles() {
  Font24.reset();
  Font15.reset();
  Codes.reset();
  ColourGlyphs.reset();
}

void ReadGlyph24(uint8_t* bitmap72, int n) {
  ReadGlyphRecord(Font24.get(), bitmap72, n, Glyph24Bytes);
}

void ReadGlyph15(uint8_t* bitmap30, int n) {
  ReadGlyphRecord(Font15.get(), bitmap30, n, Glyph15Bytes);
}

void DrawGlyph24(int x, int y, const uint8_t* bitmap72, int colour) {
  DrawBitmapRows(x, y, bitmap72, 24, 3, colour);
}

void DrawGlyph15(int x, int y, const uint8_t* bitmap30, int colour) {
  DrawBitmapRows(x, y, bitmap30, 15, 2, colour);
}

ShortString<5> ReadGlyphCode(int n) {
  uint8_t record[GlyphCodeBytes] = {};
  ShortString<5> code;
  // A record cut short or with a length over five is damaged: no code.
  if (!ReadRecord(Codes.get(), n, GlyphCodeBytes, record) || record[0] > CodeLength) return code;
  code.Assign(std::string_view(reinterpret_cast<const char*>(record + 1), record[0]));
  return code;
}

void OpenColourGlyphFile(int colour) {
  ColourGlyphs.reset();
  ColourGlyphs = OpenForReading("colorfnt." + IntToText(colour));
}

bool ReadColourGlyph(int glyph, uint8_t* image406) {
  if (glyph < FirstColourGlyph || glyph > LastColourGlyph) return false;
  if (!ReadRecord(ColourGlyphs.get(), glyph - FirstColourGlyph, ColourGlyphBytes, image406)) {
    return false;
  }
  // The record must be a 25x25 image: its header holds width - 1 and height - 1.
  const int widthLess1 = image406[0] | image406[1] << 8;
  const int heightLess1 = image406[2] | image406[3] << 8;
  return widthLess1 == ColourGlyphSidePx - 1 && heightLess1 == ColourGlyphSidePx - 1;
}

std::string IntToText(int32_t n) {
  // Digits from the right; the magnitude as 64 bits so that the smallest
  // value has a positive counterpart.
  int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) digits.insert(digits.begin(), '-');
  return digits;
}
