// Review sheets (not shipped): every image file the generator wrote, the
// coloured glyphs and a sample of the glyph fonts, as PNG files in
// the review folder, in the colours the running game shows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "datagen/compose.h"
#include "datagen/datagen.h"
#include "platform/display/png_writer.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

namespace {

constexpr uint32_t SheetPaper = 0x303030;  // dark grey between the pictures
constexpr uint32_t LabelInk = 0xFFFFFF;
constexpr int GameBackgroundCode = 3;  // palette entry 0 shows cyan by default
constexpr int GameBlackCode = 0;       // entry 8 shows black in the game

// The sheets are built here in full RGB, apart from the 640x480 indexed screen, so they can be
// larger than it and show any colour. Pixels are 0x00RRGGBB, row by row, and start as paper, so
// gaps need no drawing.
struct Canvas {
  int width, height;
  std::vector<uint32_t> rgb;
  Canvas(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h, SheetPaper) {}
  // Clips silently, so labels and pictures may run over the sheet's edge without a check by the
  // caller.
  void Set(int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      rgb[static_cast<size_t>(y) * width + x] = colour;
  }
};

uint32_t RegisterRgb(int code) {
  const RegisterColour c = GetRegisterColour(code);
  // Colour registers hold 0..63 per channel, PNG wants 0..255: 63 gives 255, 42 gives 170, 21
  // gives 85.
  auto scale = [](int v) { return static_cast<uint32_t>(v * 255 / 63); };
  return scale(c.red) << 16 | scale(c.green) << 8 | scale(c.blue);
}

// Palette index to colour as the game shows it after start-up.
uint32_t GameColour(int index) {
  // Entries 0 and 8 are answered before the palette lookup because the game changes them after
  // start-up; the driver's default palette would show them differently from the running game.
  if (index == 0) return RegisterRgb(GameBackgroundCode);
  if (index == 8) return RegisterRgb(GameBlackCode);
  // The mask keeps the lookup within sixteen entries.
  return RegisterRgb(LoadedDriverResources().defaultPalette[index & 15]);
}

// Writes straight to the canvas and never to the graphics screen, so a label can be placed between
// two pastes without spoiling what is drawn there.
void Label(Canvas& canvas, int x, int y, std::string_view text, int scale = 1) {
  const auto& font = LoadedDriverResources().font;
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast keeps bytes from 0x80 up from turning negative before the first character's code is
    // taken off.
    const int c = static_cast<unsigned char>(text[i]) - DriverFirstChar;
    // A character the font lacks still takes up its 8 pixels, because the position comes from i
    // and not from a running x.
    if (c < 0 || c >= DriverCharCount) continue;
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // The top bit of a font row is its leftmost pixel.
        if (!(font[c][row] & (0x80 >> col))) continue;
        // One counter walks the whole scale x scale square: at scale 2, k = 3 lands at offset (1,
        // 1).
        for (int k = 0; k < scale * scale; ++k) {
          canvas.Set(x + (static_cast<int>(i) * 8 + col) * scale + k % scale,
                     y + row * scale + k / scale, LabelInk);
        }
      }
    }
  }
}

// A file that cannot be opened gives an empty vector, not an error; callers tell by the size.
std::vector<uint8_t> ReadOutput(const DataGenContext& context, const std::string& name) {
  std::ifstream in(std::filesystem::path(context.outputDir) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The header stores width - 1 and height - 1, low byte first: bytes 8, 1 make 264, so the image is
// 265 wide. The caller must make sure the four header bytes are there.
int ImageWidth(const uint8_t* image) { return (image[0] | image[1] << 8) + 1; }
int ImageHeight(const uint8_t* image) { return (image[2] | image[3] << 8) + 1; }

// Puts an image buffer on the screen and copies it onto the canvas.
void PasteImage(Canvas& canvas, int x, int y, const uint8_t* image, size_t size, int scale = 1) {
  // Too short for the header to be read; nothing is drawn and the screen stays as it was.
  if (size < 6) return;
  // The pixels are read back from the screen, so no more than the screen holds can be copied.
  const int w = std::min(ImageWidth(image), ScreenWidth);
  const int h = std::min(ImageHeight(image), ScreenHeight);
  // This wipes the whole screen, so anything composed there must be copied out before PasteImage
  // is called.
  ClearDevice();
  PutImage(0, 0, image, size, CopyPut);
  for (int row = 0; row < h * scale; ++row) {
    for (int col = 0; col < w * scale; ++col) {
      // Integer division repeats each source pixel: at scale 2, columns 4 and 5 both read pixel 2.
      canvas.Set(x + col, y + row, GameColour(GetPixel(col / scale, row / scale)));
    }
  }
}

std::vector<std::string> ImageFileNames(const DataGenContext& context) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(context.outputDir)) {
    const std::string ext = entry.path().extension().string();
    // The fonts and the colorfnt files have other extensions and get sheets of their own.
    if (ext == ".blk" || ext == ".hlp" || ext == ".mnu") names.push_back(entry.path().filename());
  }
  // Directory order is unspecified; sorting keeps the sheet the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Picture files (all of them, or those named), in name order, packed into rows.
bool WriteImageSheet(const DataGenContext& context, const std::string& path, int scale = 1,
                     const std::vector<std::string>& only = {}) {
  constexpr int SheetWidth = 1340, Gap = 12, LabelHeight = 12;
  struct Placed {
    std::string name;
    std::vector<uint8_t> bytes;
    int x, y;
  };
  // Layout comes first and drawing second, since the canvas height is known only when the last row
  // has been filled.
  std::vector<Placed> placed;
  int x = Gap, y = Gap, rowHeight = 0;
  // Either choice yields a temporary vector, which the loop keeps alive until it ends.
  for (const std::string& name : only.empty() ? ImageFileNames(context) : only) {
    auto bytes = ReadOutput(context, name);
    if (bytes.size() < 6) continue;
    // A narrow picture is given at least the width of its name, so that neighbouring labels do not
    // run into each other.
    const int w = std::max(ImageWidth(bytes.data()) * scale, static_cast<int>(name.size()) * 8);
    const int h = ImageHeight(bytes.data()) * scale + LabelHeight;
    // The test x > Gap keeps a picture wider than the sheet from leaving an empty row above it. At
    // scale 2 the title bar takes 1280 px and moves x to 1304, so the About box wraps to y = 12 +
    // 54 + 12 = 78.
    if (x + w + Gap > SheetWidth && x > Gap) {
      x = Gap;
      y += rowHeight + Gap;
      rowHeight = 0;
    }
    // The bytes are moved away here, so the size had to be measured before.
    placed.push_back({name, std::move(bytes), x, y});
    x += w + Gap;
    rowHeight = std::max(rowHeight, h);
  }
  // The last row is not yet counted in y, hence rowHeight.
  Canvas canvas(SheetWidth, y + rowHeight + Gap);
  for (const Placed& p : placed) {
    Label(canvas, p.x, p.y, p.name);
    PasteImage(canvas, p.x, p.y + LabelHeight, p.bytes.data(), p.bytes.size(), scale);
  }
  return WritePng(path, canvas.width, canvas.height, canvas.rgb);
}

// The twelve colorfnt files, 81 pictures each in a 9x9 grid, shown on the
// game's 27x27 block.
bool WriteColourGlyphSheet(const DataGenContext& context, const std::string& path) {
  constexpr int Files[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
  // A cell is the 27-pixel block plus 2 pixels of space.
  constexpr int Cell = 29, Grid = 9 * Cell, Gap = 16, Scale = 2;
  Canvas canvas(4 * (Grid * Scale + Gap) + Gap, 3 * (Grid * Scale + Gap + 12) + Gap);
  for (int f = 0; f < 12; ++f) {
    const auto bytes = ReadOutput(context, "colorfnt." + std::to_string(Files[f]));
    const int gx = Gap + (f % 4) * (Grid * Scale + Gap);
    const int gy = Gap + (f / 4) * (Grid * Scale + Gap + 12);
    Label(canvas, gx, gy, "colorfnt." + std::to_string(Files[f]));
    // Pictures lie end to end, 406 bytes each; a short or missing file ends the grid early instead
    // of being read past its end.
    for (int r = 0; r < 81 && (r + 1) * 406 <= static_cast<int>(bytes.size()); ++r) {
      const int cx = gx + (r % 9) * Cell * Scale, cy = gy + 12 + (r / 9) * Cell * Scale;
      // the block face: grey, raised edge, the picture at (1, 1)
      for (int i = 0; i < 27 * Scale; ++i) {
        for (int j = 0; j < 27 * Scale; ++j) {
          const bool edgeLight = i < Scale || j < Scale;
          const bool edgeDark = i >= 26 * Scale || j >= 26 * Scale;
          // Dark is tested first, so the top right and bottom left corners come out dark.
          canvas.Set(cx + j, cy + i, GameColour(edgeDark ? 8 : edgeLight ? 15 : 7));
        }
      }
      // One block pixel in from the corner, the 25x25 picture exactly fills the face inside the
      // edge.
      PasteImage(canvas, cx + Scale, cy + Scale, bytes.data() + r * 406, 406, Scale);
    }
  }
  return WritePng(path, canvas.width, canvas.height, canvas.rgb);
}

// One colorfnt file large, each picture with its glyph number and code.
bool WriteLargeColourGlyphSheet(const DataGenContext& context, int colour,
                                const std::string& path) {
  const auto bytes = ReadOutput(context, "colorfnt." + std::to_string(colour));
  const auto shapes = ReadSourceFile(context, "shapes.tsv");
  std::vector<char> codes;
  for (size_t i = 0; i + 1 < shapes.size(); ++i) {
    // Only lines that start with a digit count, and only after a line break, so the file's very
    // first line is never taken.
    if (shapes[i] == '\n' && shapes[i + 1] >= '0' && shapes[i + 1] <= '9') {
      // Without a further tab the search gives the file's size, and the next test drops the line.
      const size_t tab = std::find(shapes.begin() + i + 1, shapes.end(), '\t') - shapes.begin();
      if (tab + 1 < shapes.size()) codes.push_back(static_cast<char>(shapes[tab + 1]));
    }
  }
  // The extra 24 pixels leave room for the label below the block.
  constexpr int Scale = 4, Cell = 27 * Scale + 24;
  Canvas canvas(9 * Cell + 16, 9 * (Cell + 4) + 16);
  for (int r = 0; r < 81 && (r + 1) * 406 <= static_cast<int>(bytes.size()); ++r) {
    const int cx = 16 + (r % 9) * Cell, cy = 16 + (r / 9) * (Cell + 4);
    for (int i = 0; i < 27 * Scale; ++i) {
      for (int j = 0; j < 27 * Scale; ++j) {
        const bool edgeLight = i < Scale || j < Scale;
        const bool edgeDark = i >= 26 * Scale || j >= 26 * Scale;
        canvas.Set(cx + j, cy + i, GameColour(edgeDark ? 8 : edgeLight ? 15 : 7));
      }
    }
    PasteImage(canvas, cx + Scale, cy + Scale, bytes.data() + r * 406, 406, Scale);
    // Picture r is glyph 25 + r, up to 105. Its code is found by position alone, so the table's
    // rows must stay in the order of the pictures.
    std::string label = std::to_string(25 + r);
    if (r < static_cast<int>(codes.size())) label += std::string(" ") + codes[r];
    Label(canvas, cx, cy + 27 * Scale + 4, label);
  }
  return WritePng(path, canvas.width, canvas.height, canvas.rgb);
}

// Blocks of font.24 as the game draws them, and key glyphs of font.15.
bool WriteFontSheet(const DataGenContext& context, const std::string& path) {
  const auto font24 = ReadOutput(context, "font.24");
  const auto font15 = ReadOutput(context, "font.15");
  const auto codes = ReadOutput(context, "ans.dat");
  constexpr int Columns = 32, Rows24 = 16, Cell = 40;
  // 5401 / 512 + 1 = 11, so the samples are glyphs 0, 11, 22 and so on; the last is 5390, at k =
  // 490, and the loop breaks there with the grid not quite full.
  constexpr int SampleStep = 5401 / (Columns * Rows24) + 1;  // spread over all glyphs
  const int ky = 16 + Rows24 * Cell + 8;
  Canvas canvas(Columns * Cell + 32, ky + 64);
  // Reads one pixel of a packed glyph, top bit leftmost; an offset past the end of the file counts
  // as blank, so a missing font gives empty blocks.
  auto bit = [](const std::vector<uint8_t>& file, size_t offset, int rowBytes, int x, int y) {
    const size_t at = offset + static_cast<size_t>(y) * rowBytes + x / 8;
    return at < file.size() && (file[at] & (0x80 >> (x % 8)));
  };
  for (int k = 0; k < Columns * Rows24; ++k) {
    const int n = k * SampleStep;
    if (n > 5400) break;
    const int bx = 16 + (k % Columns) * Cell, by = 16 + (k / Columns) * Cell;
    for (int i = 0; i < 27; ++i) {
      for (int j = 0; j < 27; ++j) {
        const bool light = i == 0 || j == 0, dark = i == 26 || j == 26;
        uint32_t c = GameColour(dark ? 8 : light ? 15 : 7);
        // The 24x24 glyph sits at (2, 2) in the block; each takes 24 rows of 3 bytes, 72 in all.
        if (!light && !dark && i >= 2 && j >= 2 && i < 26 && j < 26 &&
            bit(font24, static_cast<size_t>(n) * 72, 3, j - 2, i - 2)) {
          c = GameColour(1 + n % 6);
        }
        canvas.Set(bx + j, by + i, c);
      }
    }
    std::string code;
    // Each record is 6 bytes: a length, then up to five characters. The cap of 5 keeps a bad
    // length inside its own record.
    const size_t at = static_cast<size_t>(n) * 6;
    if (at + 6 <= codes.size())
      code.assign(codes.begin() + at + 1, codes.begin() + at + 1 + std::min<int>(codes[at], 5));
    Label(canvas, bx, by + 28, code);
  }
  Label(canvas, 16, ky, "font.15, the key glyphs of a..z:");
  // Indexed by letter, a first; the values are glyph numbers in font.15.
  constexpr int Keys[26] = {135, 137, 1091, 138, 146, 147, 39,  419, 126, 17,  42,   66, 0,
                            61,  8,   125,  128, 38,  50,  122, 51,  43,  267, 5017, 18, 1486};
  for (int k = 0; k < 26; ++k) {
    const int x0 = 16 + k * 40, y0 = ky + 14;
    for (int i = 0; i < 15 * 2; ++i) {
      for (int j = 0; j < 16 * 2; ++j) {
        // Here a glyph is 15 rows of 2 bytes, drawn at twice its size.
        const bool ink = bit(font15, static_cast<size_t>(Keys[k]) * 30, 2, j / 2, i / 2);
        canvas.Set(x0 + j, y0 + i, GameColour(ink ? 1 : 7));
      }
    }
    Label(canvas, x0 + 12, y0 + 32, std::string(1, static_cast<char>('a' + k)));
  }
  return WritePng(path, canvas.width, canvas.height, canvas.rgb);
}

// Copies a screen rectangle onto the canvas, each pixel scale x scale.
void PasteScreen(Canvas& canvas, int x, int y, int x1, int y1, int x2, int y2, int scale) {
  // Both corners are inclusive, hence the + 1. Unlike PasteImage this leaves the screen untouched,
  // so one drawing can be copied several times.
  for (int row = 0; row < (y2 - y1 + 1) * scale; ++row) {
    for (int col = 0; col < (x2 - x1 + 1) * scale; ++col) {
      canvas.Set(x + col, y + row, GameColour(GetPixel(x1 + col / scale, y1 + row / scale)));
    }
  }
}

// Draws over what is already on the screen without clearing it, so pictures can be layered.
void DrawFile(const DataGenContext& context, const std::string& name, int x, int y) {
  const auto bytes = ReadOutput(context, name);
  PutImage(x, y, bytes.data(), bytes.size(), CopyPut);
}

// The About box as the game shows it, over the cyan background: with its
// OK button, half wiped, with the logo, with the authors' card; and the
// title bar's icons large, the About icon also pressed.
bool WriteAboutSheet(const DataGenContext& context, const std::string& path) {
  constexpr int BoxW = 265, BoxH = 192, Gap = 12;
  Canvas canvas(4 * (BoxW + Gap) + Gap, BoxH + 2 * Gap + 4 * 21 + Gap + 12);
  // Wipes downwards from y = 222 in face grey: 54 lines reach y = 275, 108 reach y = 329, the row
  // just above the OK button.
  auto wipeLines = [](int lines) {
    SetColor(7);
    for (int i = 1; i <= lines; ++i) Line(348, 221 + i, 457, 221 + i);
  };
  ClearDevice();
  // Placed where it was captured, so the coordinates of the button, the wipe and the pictures
  // below fit it.
  DrawFile(context, "about.blk", 198, 180);
  DrawEdge(2, 360, 330, 437, 354);
  SetColor(8);
  OutTextXY(392, 339, "OK");
  const char* labels[] = {"as opened", "half wiped", "the logo", "the authors"};
  // The stages build on one another on the same screen, so their order matters: each starts from
  // what the one before left there.
  for (int stage = 0; stage < 4; ++stage) {
    if (stage == 1) wipeLines(54);
    if (stage == 2) {
      wipeLines(108);
      DrawFile(context, "kvt.blk", 346, 221);
    }
    if (stage == 3) {
      wipeLines(108);
      DrawFile(context, "author.blk", 348, 221);
    }
    const int x = Gap + stage * (BoxW + Gap);
    Label(canvas, x, Gap, labels[stage]);
    PasteScreen(canvas, x, Gap + 12, 198, 180, 462, 371, 1);
  }
  // the icons at four times their size: new game, About (up, pressed), exit
  ClearDevice();
  DrawFile(context, "titlebar.blk", 0, 0);
  const int iconY = BoxH + 2 * Gap + 12;
  PasteScreen(canvas, Gap, iconY, 0, 0, 20, 20, 4);
  PasteScreen(canvas, Gap + 100, iconY, 598, 0, 639, 20, 4);
  // The About picture must be saved before the bar below paints over it.
  std::vector<uint8_t> picture(ImageSize(600, 3, 616, 17));
  GetImage(600, 3, 616, 17, picture.data());
  SetFillStyle(7);
  Bar(598, 0, 618, 20);
  DrawEdge(1, 598, 0, 618, 20);
  // The pressed look is a sunken edge with the picture moved one pixel right and down, from (600,
  // 3) to (601, 4).
  PutImage(601, 4, picture.data(), picture.size(), CopyPut);
  PasteScreen(canvas, Gap + 300, iconY, 598, 0, 618, 20, 4);
  return WritePng(path, canvas.width, canvas.height, canvas.rgb);
}

}  // namespace

// Reads back files the other generators wrote, so it has to run after them. It does not call
// PrepareScreen itself: the graphics screen must already be running.
bool GenerateContactSheets(const DataGenContext& context) {
  // Without a review folder there is nothing to do, and that counts as success.
  if (context.reviewDir.empty()) return true;
  // The first sheet that fails stops the rest, but the screen is still cleared below.
  const bool ok =
      WriteImageSheet(context, ReviewPath(context, "images.png")) &&
      WriteImageSheet(context, ReviewPath(context, "boxes-2x.png"), 2,
                      {"titlebar.blk", "about.blk", "kvt.blk", "author.blk", "exit.blk"}) &&
      WriteColourGlyphSheet(context, ReviewPath(context, "colour-glyphs.png")) &&
      WriteLargeColourGlyphSheet(context, 10, ReviewPath(context, "colour-glyphs-10-large.png")) &&
      WriteFontSheet(context, ReviewPath(context, "fonts.png")) &&
      WriteAboutSheet(context, ReviewPath(context, "about-box.png"));
  ClearDevice();
  return ok;
}
