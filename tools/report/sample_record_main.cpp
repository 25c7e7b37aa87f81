// glyfall_sample_record FOLDER BYTES: writes a made-up "glyfall.rec" of
// about BYTES into FOLDER, with the codes of the data files there, to look
// at the report with many days of practice in it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "assets/glyph_files.h"
#include "report_sample.h"

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: glyfall_sample_record FOLDER BYTES\n");
    return 2;
  }
  OpenGlyphFiles();
  const std::string record =
      SampleRecord(std::strtoul(argv[2], nullptr, 10), 7, [](GlyphId glyph) -> std::string {
        if (glyph.picture) return std::string(1, ColourGlyphCodes[glyph.number]);
        return std::string(ReadGlyphCode(glyph.number).View());
      });
  CloseGlyphFiles();
  std::ofstream out("glyfall.rec", std::ios::binary | std::ios::trunc);
  out << record;
  return out.flush() ? 0 : 1;
}
