// The data-file generator: every file the game reads, made from the
// sources in data/. Each generator draws with the game's own graphics
// operations and saves images with GetImage, so there is one image encoder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DataGenContext {
  std::string sourceDir;  // the project's data/ folder
  std::string outputDir;  // where the game's files go (build/data)
  std::string iconDir;    // where the desktop icons go; none written when empty
  std::string reviewDir;  // where the review sheets go; none written when empty
};

// Writes a file into the output folder; false (and a message) on failure.
bool WriteOutputFile(const DataGenContext& context, std::string_view name,
                     const std::vector<uint8_t>& bytes);
// The path of a review sheet in the review folder (made if missing); "" when
// no review folder was named, and then the sheet is not drawn.
std::string ReviewPath(const DataGenContext& context, std::string_view name);
std::vector<uint8_t> ReadSourceFile(const DataGenContext& context, std::string_view relativePath);
// Saves the screen rectangle as an image buffer (the image-file format).
std::vector<uint8_t> CaptureImage(int x1, int y1, int x2, int y2);

// The generators, run in this order by main(); each returns false on failure.
bool GenerateDriverFile(const DataGenContext& context);    // egavga.bgi
bool GenerateGlyphFiles(const DataGenContext& context);    // font.24, font.15, ans.dat
bool GenerateColourGlyphs(const DataGenContext& context);  // colorfnt.N
bool GenerateBoxImages(const DataGenContext& context);   // titlebar, about, kvt, author, exit .blk
bool GenerateHelpImages(const DataGenContext& context);  // the .hlp pages and .mnu menus
bool GenerateOpeningImages(
    const DataGenContext& context);  // plane.blk, plane2.blk, kvt.pic, backgd.pic
bool GenerateContactSheets(const DataGenContext& context);  // review PNGs (not shipped)
bool GenerateIcons(const DataGenContext& context);          // desktop icons, into iconDir
