// Small stand-in data files of the right formats, for tests that need the
// game's files before (or instead of) the generated ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes every required data file and "egavga.bgi" into `dir`:
// glyph fonts of 5401 empty records, "ans.dat" with two-letter codes,
// 81-record coloured glyph files, a small solid image for every .blk, .hlp
// and .mnu file, and .pic pictures of a bare 128-byte header.
void WriteStandInDataFiles(const std::string& dir);

// A solid width x height image buffer of one colour, in the image layout.
std::vector<uint8_t> SolidImageFile(int width, int height, int colour);

// The colour and size of the stand-in image written for `name`.
struct StandInImage {
  int width, height, colour;
};
StandInImage StandInImageFor(const std::string& name);

// The two-letter code the stand-in "ans.dat" gives glyph n.
std::string StandInGlyphCode(int n);

