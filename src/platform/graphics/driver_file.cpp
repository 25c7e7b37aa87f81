// The display driver file: the font source parser, our default resources,
// and encoding and checking "egavga.bgi".
#include "platform/graphics/driver_file.h"

#include <cstring>

#include "platform/files/crc32.h"
#include "platform/files/hex_digit.h"

namespace {

constexpr uint8_t Magic[8] = {'G', 'L', 'Y', 'F', 'D', 'R', 'V', 0x1A};
constexpr uint16_t FormatVersion = 1;
constexpr int GlyphHeight = 8;
constexpr int MaxCode = 63;  // display colour registers 0-63

// The standard EGA palette: entry 6 brown (code 20), 8-15 the bright colours.
constexpr std::array<uint8_t, 16> EgaDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                       56, 57, 58, 59, 60, 61, 62, 63};

// A classic arrow, tip at the top-left: 'B' black outline, 'W' white, '.' clear.
constexpr const char* PointerArt[] = {
    "B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......",
    "BWWWWB......", "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWWWWB..",
    "BWWWWWWWWWB.", "BWWWWWWBBBBB", "BWWWBWWB....", "BWWBBWWB....", "BWB..BWWB...",
    "BB...BWWB...", "B.....BWWB..", "......BWWB..", ".......BB...",
};

// Everything except the pointer's rows and the checksum: 13 + 95 * 8 + 16 + 4 = 793 bytes. Each
// pointer row adds 4 more, so this sum must change along with the layout in EncodeDriverFile and
// DecodeDriverFile.
constexpr size_t FixedBytes = 8 + 2 + 3 + DriverCharCount * GlyphHeight + 16 + 4;
constexpr size_t ChecksumBytes = 4;

void PutWord(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t GetWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Splits off the next line (without its end of line characters).
std::string_view NextLine(std::string_view& text) {
  // Without a newline, `end` is npos: the line is the whole rest and `text` becomes empty, which
  // ends the caller's loop.
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

// Glyphs are collected in a local array and copied out only when the whole source is good, so a
// failed parse leaves `resources` as it was.
bool ParseFontSource(std::string_view text, DriverResources& resources) {
  std::array<std::array<uint8_t, 8>, DriverCharCount> font{};
  std::array<bool, DriverCharCount> seen{};
  int defined = 0;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    // Blank and comment lines are skipped only between characters; inside a glyph they are read as
    // rows, where a blank one fails the length test.
    if (line.empty() || line[0] == ';') continue;
    if (line.size() < 4 || line[0] != '[' || line[3] != ']') return false;
    const int high = HexDigitValue(line[1]), low = HexDigitValue(line[2]);
    if (high < 0 || low < 0) return false;
    // "[41]" gives 4 * 16 + 1 - 32 = 33. "[1F]" gives -1 and "[7F]" gives 95, both refused below
    // before `seen` is indexed.
    const int index = high * 16 + low - DriverFirstChar;
    if (index < 0 || index >= DriverCharCount || seen[index]) return false;
    for (int row = 0; row < GlyphHeight; ++row) {
      if (text.empty()) return false;
      const std::string_view bits = NextLine(text);
      if (bits.size() != 8) return false;
      uint8_t value = 0;
      for (int column = 0; column < 8; ++column) {
        if (bits[column] == '#') {
          // The leftmost column goes to bit 7: "#......#" becomes 0x81.
          value |= static_cast<uint8_t>(0x80 >> column);
        } else if (bits[column] != '.') {
          return false;
        }
      }
      font[index][row] = value;
    }
    seen[index] = true;
    ++defined;
  }
  // Duplicates were refused above, so reaching the full count proves that no character is missing.
  if (defined != DriverCharCount) return false;
  resources.font = font;
  return true;
}

DriverResources DefaultDriverResources(std::string_view fontSourceText) {
  DriverResources resources;
  // On a failed parse the font keeps its zero-initialised glyphs, and the palette and pointer are
  // still filled in.
  ParseFontSource(fontSourceText, resources);
  resources.defaultPalette = EgaDefaultPalette;
  resources.pointerHeight = static_cast<int>(std::size(PointerArt));
  resources.hotX = 0;
  resources.hotY = 0;
  for (int row = 0; row < resources.pointerHeight; ++row) {
    uint16_t mask = 0, image = 0;
    for (int column = 0; PointerArt[row][column] != '\0'; ++column) {
      // Column 0 goes to bit 15. The third row, "BWB" and then dots, gives mask 0xE000 and image
      // 0x4000; the art is 12 columns wide, so the low four bits stay clear.
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
      const char c = PointerArt[row][column];
      if (c != '.') mask |= bit;
      if (c == 'W') image |= bit;
    }
    resources.pointerMask[row] = mask;
    resources.pointerImage[row] = image;
  }
  return resources;
}

// The order written here is the one DecodeDriverFile reads by fixed offsets. With the 19-row
// default pointer the file is 793 + 76 + 4 = 873 bytes long.
std::vector<uint8_t> EncodeDriverFile(const DriverResources& resources) {
  std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
  PutWord(out, FormatVersion);
  out.push_back(DriverFirstChar);
  out.push_back(DriverCharCount);
  out.push_back(GlyphHeight);
  for (const auto& glyph : resources.font) out.insert(out.end(), glyph.begin(), glyph.end());
  out.insert(out.end(), resources.defaultPalette.begin(), resources.defaultPalette.end());
  out.push_back(PointerWidth);
  out.push_back(static_cast<uint8_t>(resources.pointerHeight));
  out.push_back(static_cast<uint8_t>(resources.hotX));
  out.push_back(static_cast<uint8_t>(resources.hotY));
  for (int row = 0; row < resources.pointerHeight && row < MaxPointerHeight; ++row) {
    PutWord(out, resources.pointerMask[row]);
    PutWord(out, resources.pointerImage[row]);
  }
  // Taken before the checksum's own bytes are appended, so it covers exactly the bytes that
  // DecodeDriverFile checks.
  const uint32_t crc = Crc32(out.data(), out.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(crc >> shift));
  return out;
}

bool DecodeDriverFile(const std::vector<uint8_t>& bytes, DriverResources& resources) {
  // This minimum makes the fixed-offset reads below stay inside the buffer, up to the pointer's
  // four header bytes at 789 to 792.
  if (bytes.size() < FixedBytes + ChecksumBytes) return false;
  const uint8_t* p = bytes.data();
  if (std::memcmp(p, Magic, sizeof Magic) != 0) return false;
  if (GetWord(p + 8) != FormatVersion) return false;
  if (p[10] != DriverFirstChar || p[11] != DriverCharCount || p[12] != GlyphHeight) return false;
  const uint8_t* pointer = p + 13 + DriverCharCount * GlyphHeight + 16;
  const int width = pointer[0], height = pointer[1], hotX = pointer[2], hotY = pointer[3];
  if (width != PointerWidth || height < 1 || height > MaxPointerHeight) return false;
  // The hot spot has to lie on the pointer itself: x within 0-15, y below the height.
  if (hotX >= PointerWidth || hotY >= height) return false;
  // The height is known to be 1-32 by now, so the exact length can be demanded. Trailing bytes are
  // refused, and the row reads further down rely on this test.
  if (bytes.size() != FixedBytes + 4 * static_cast<size_t>(height) + ChecksumBytes) return false;
  const size_t body = bytes.size() - ChecksumBytes;
  // The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24 would
  // not fit a signed int.
  const uint32_t stored = static_cast<uint32_t>(p[body] | p[body + 1] << 8 | p[body + 2] << 16) |
                          static_cast<uint32_t>(p[body + 3]) << 24;
  if (Crc32(p, body) != stored) return false;

  // Filled separately and assigned at the very end, because a palette code can still be refused
  // after the checksum has matched.
  DriverResources decoded;
  const uint8_t* glyphs = p + 13;
  for (int c = 0; c < DriverCharCount; ++c) {
    std::memcpy(decoded.font[c].data(), glyphs + c * GlyphHeight, GlyphHeight);
  }
  const uint8_t* palette = glyphs + DriverCharCount * GlyphHeight;
  for (int entry = 0; entry < 16; ++entry) {
    // A matching checksum says nothing about the range of the values, so each code is tested
    // against the 64 registers.
    if (palette[entry] > MaxCode) return false;
    decoded.defaultPalette[entry] = palette[entry];
  }
  decoded.pointerHeight = height;
  decoded.hotX = hotX;
  decoded.hotY = hotY;
  for (int row = 0; row < height; ++row) {
    // The rows start after the pointer's four header bytes, four bytes to a row: row 2 has its
    // mask at offset 12 and its image at 14.
    decoded.pointerMask[row] = GetWord(pointer + 4 + 4 * row);
    decoded.pointerImage[row] = GetWord(pointer + 6 + 4 * row);
  }
  resources = decoded;
  return true;
}
