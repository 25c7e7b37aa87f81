// font.24, font.15 and ans.dat: one record per glyph number 0..5400.
#include <cstdio>

#include "datagen/datagen.h"
#include "datagen/glyph_source.h"

namespace {

constexpr int CodeLetters = 5;  // a code is a ShortString of 5

// Records follow one another without a header, so glyph n starts at n times the record size: 72
// bytes for 24x24, 30 for 16x15.
void AppendPacked(std::vector<uint8_t>& file, const Bitmap& glyph) {
  const auto bytes = PackBitmap(glyph);
  file.insert(file.end(), bytes.begin(), bytes.end());
}

}  // namespace

bool GenerateGlyphFiles(const DataGenContext& context) {
  if (!LoadGlyphSources(context)) return false;
  std::vector<uint8_t> font24, font15, codes;
  for (int n = 0; n < SourceGlyphCount; ++n) {
    AppendPacked(font24, SourceGlyph24(n));
    AppendPacked(font15, SourceGlyph15(n));
    const std::string_view code = SourceGlyphCode(n);
    // The table reader lets through up to 15 letters, more than a record can hold.
    if (code.empty() || code.size() > CodeLetters) {
      std::fprintf(stderr, "glyfall_datagen: glyph %d has a bad code\n", n);
      return false;
    }
    // A record is six bytes, the length and then the letters padded with zeros: a three-letter
    // code gives 3, its letters, 0, 0.
    codes.push_back(static_cast<uint8_t>(code.size()));
    for (int i = 0; i < CodeLetters; ++i) {
      codes.push_back(i < static_cast<int>(code.size()) ? static_cast<uint8_t>(code[i]) : 0);
    }
  }
  return WriteOutputFile(context, "font.24", font24) &&
         WriteOutputFile(context, "font.15", font15) && WriteOutputFile(context, "ans.dat", codes);
}
