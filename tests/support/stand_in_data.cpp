/*
 * Fills a directory with the program's required data files, holding plain known content that tests
 * can rely on. WriteStandInDataFiles walks the list of required names, picks a format by name,
 * builds the bytes in memory and hands them to WriteBytes. Names with no format of their own
 * become solid images, sized and coloured by StandInImageFor. Tests can call the same lookup and
 * encoder to learn what was written.
 */
#include "support/stand_in_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/graphics/driver_file.h"
#include "program/program_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int GlyphRecords = 5401;  // glyph numbers 0..5400
constexpr int Glyph24Bytes = 72;
constexpr int Glyph15Bytes = 30;
constexpr int CodeRecordBytes = 6;
constexpr int ColourGlyphRecords = 81;  // glyphs 25..105
constexpr int ColourGlyphSide = 25;
constexpr int PictureHeaderBytes = 128;

void WriteBytes(const std::string& dir, const std::string& name,
                const std::vector<uint8_t>& bytes) {
  // The directory must exist already, as opening does not create it; an earlier file of the same
  // name is replaced.
  std::ofstream out(fs::path(dir) / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write stand-in file " + name);
}

std::string FontSourceText() {
  // tests/support/stand_in_data.cpp -> data/driver/font8x8.txt
  const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
                          "driver" / "font8x8.txt";
  // A source that cannot be opened gives empty text here, not an exception.
  std::ifstream in(source, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<uint8_t> PictureFile() {
  std::vector<uint8_t> header(PictureHeaderBytes, 0);
  header[0] = 10;  // manufacturer byte of the 128-byte header
  header[1] = 5;
  header[2] = 1;
  header[66] = 80;  // bytes per plane row (the loader reads 65-66 of the
                    // header without its first byte)
  return header;
}

}  // namespace

std::vector<uint8_t> SolidImageFile(int width, int height, int colour) {
  // Rows are padded to whole bytes: 25 pixels take 4 bytes a plane, so a 25 x 25 image is 4 + 25 *
  // 4 * 4 + 2 = 406 bytes.
  const int slice = (width + 7) / 8;
  std::vector<uint8_t> bytes;
  bytes.push_back(static_cast<uint8_t>(width - 1));
  bytes.push_back(static_cast<uint8_t>((width - 1) >> 8));
  bytes.push_back(static_cast<uint8_t>(height - 1));
  bytes.push_back(static_cast<uint8_t>((height - 1) >> 8));
  for (int row = 0; row < height; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < slice; ++b) {
        const int pixels = std::min(8, width - 8 * b);
        // Pixels fill a byte from its high bit. At width 25 the fourth byte holds one pixel, so
        // its mask is 0x80; the cast drops what was shifted past the byte.
        const uint8_t mask = static_cast<uint8_t>(0xFF << (8 - pixels));
        // Plane 0 takes the lowest colour bit, so colour 4 fills plane 2 alone.
        bytes.push_back((colour >> plane) & 1 ? mask : 0);
      }
    }
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

StandInImage StandInImageFor(const std::string& name) {
  if (name == "titlebar.blk") return {40, 12, 4};  // red, over the blue bar
  if (name == "exit.blk") return {48, 24, 14};
  if (name == "plane.blk" || name == "plane2.blk") return {6, 117, 7};
  return {32, 16, 2};
}

std::string StandInGlyphCode(int n) {
  // Codes repeat after 676 glyphs, so they are not unique: glyphs 27 and 703 both get "bb".
  return {static_cast<char>('a' + n / 26 % 26), static_cast<char>('a' + n % 26)};
}

void WriteStandInDataFiles(const std::string& dir) {
  // The list is counted from 1, so RequiredFileCount itself is the last index.
  for (int i = 1; i <= RequiredFileCount; ++i) {
    const std::string name = RequiredFiles[i];
    if (name == "font.24") {
      WriteBytes(dir, name, std::vector<uint8_t>(GlyphRecords * Glyph24Bytes, 0));
    } else if (name == "font.15") {
      WriteBytes(dir, name, std::vector<uint8_t>(GlyphRecords * Glyph15Bytes, 0));
    } else if (name == "ans.dat") {
      std::vector<uint8_t> codes;
      for (int n = 0; n < GlyphRecords; ++n) {
        const std::string code = StandInGlyphCode(n);
        codes.push_back(static_cast<uint8_t>(code.size()));
        // The code is padded with zeros to a fixed record: glyph 1 becomes 2, 'a', 'b', 0, 0, 0.
        for (int i = 0; i < CodeRecordBytes - 1; ++i) {
          codes.push_back(i < static_cast<int>(code.size()) ? code[i] : 0);
        }
      }
      WriteBytes(dir, name, codes);
    } else if (name == "egavga.bgi") {
      WriteBytes(dir, name, EncodeDriverFile(DefaultDriverResources(FontSourceText())));
    } else if (EndsWith(name, ".pic")) {
      WriteBytes(dir, name, PictureFile());
    } else if (name.rfind("colorfnt.", 0) == 0) {
      const std::vector<uint8_t> glyph = SolidImageFile(ColourGlyphSide, ColourGlyphSide, 0);
      std::vector<uint8_t> all;
      for (int i = 0; i < ColourGlyphRecords; ++i)
        all.insert(all.end(), glyph.begin(), glyph.end());
      WriteBytes(dir, name, all);
    } else {
      const StandInImage image = StandInImageFor(name);
      WriteBytes(dir, name, SolidImageFile(image.width, image.height, image.colour));
    }
  }
}
