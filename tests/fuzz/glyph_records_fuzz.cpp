// Glyph and code records from short or damaged files: the input becomes
// "font.24", "font.15", "ans.dat" and a coloured glyph file, and records
// are read (and drawn) at fuzzed numbers and at the edges of each file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/glyph_files.h"
#include "fuzz_support.h"

namespace {
void ReadAndDraw(int n, int colour) {
  uint8_t bitmap24[Glyph24Bytes];
  uint8_t bitmap15[Glyph15Bytes];
  uint8_t image[ColourGlyphBytes];
  ReadGlyph24(bitmap24, n);
  DrawGlyph24(207, 50, bitmap24, colour);
  ReadGlyph15(bitmap15, n);
  DrawGlyph15(60, 435, bitmap15, colour);
  const ShortString<5> code = ReadGlyphCode(n);
  if (code.length > 5) __builtin_trap();
  ReadColourGlyph(n, image);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  FuzzInput input{data, size};
  const int colourFile = 1 + input.Byte() % 14;
  const int colour = input.Byte() % 16;
  const int n = input.Word();
  const std::string_view bytes = input.Rest();
  for (const char* name : {"font.24", "font.15", "ans.dat", "colorfnt.10"}) {
    WriteScratchFile(name, bytes);
  }
  WriteScratchFile("colorfnt." + std::to_string(colourFile), bytes);

  OpenGlyphFiles();
  for (int k : {n, 0, 1, -1, FirstColourGlyph, LastColourGlyph, 32767, -32768}) {
    ReadAndDraw(k, colour);
  }
  OpenColourGlyphFile(colourFile);
  ReadAndDraw(n, colour);
  CloseGlyphFiles();
  ReadAndDraw(n, colour);  // with the files closed nothing is read
  return 0;
}
