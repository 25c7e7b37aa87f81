/*
 * Draws simple pages, menus and an opening picture on the graphics screen and saves them through
 * WriteOutputFile. The screen is the shared state: PrepareScreen must succeed first, then a
 * picture is drawn from (0, 0) and captured before ClearDevice wipes it for the next. The two
 * full-screen pictures are built in memory instead. The first failure ends the run with false,
 * leaving the files already written.
 */
#include "datagen/placeholder_files.h"

#include <string>

#include "datagen/compose.h"
#include "platform/driver_file.h"
#include "platform/graph.h"

namespace {

struct PageSize {
  const char* name;
  int width, height;  // the page rectangle
};

// The help pages' rectangles.
constexpr PageSize Pages[] = {
    {"topdown.hlp", 265, 192}, {"leftrigt.hlp", 265, 192}, {"outin.hlp", 265, 192},
    {"link4.hlp", 265, 192},   {"fonttype.hlp", 265, 340}, {"head1.hlp", 179, 349},
    {"head2.hlp", 265, 192},   {"head3.hlp", 265, 192},    {"head4.hlp", 265, 201},
    {"head5.hlp", 265, 201},   {"rule1.hlp", 265, 192},    {"rule2.hlp", 265, 192},
    {"rule3.hlp", 265, 212},   {"rule4.hlp", 265, 192},    {"rule5.hlp", 265, 212},
    {"except1.hlp", 265, 192}, {"except2.hlp", 265, 173},  {"except3.hlp", 265, 322},
};

struct MenuSize {
  const char* prefix;
  int width, height, entries;
  int plainIndex;  // the file number of the unmarked menu
};
constexpr MenuSize Menus[] = {
    {"head", 149, 113, 5, 1}, {"rule", 101, 109, 5, 1}, {"except", 81, 67, 3, 4}};

bool SavePlaceholder(const DataGenContext& context, const std::string& name, int w, int h) {
  // CaptureImage takes inclusive corners, so a 265x192 page ends at (264, 191).
  return WriteOutputFile(context, name, CaptureImage(0, 0, w - 1, h - 1));
}

bool WritePage(const DataGenContext& context, const PageSize& page) {
  ClearDevice();
  DrawWindow(0, 0, page.width - 1, page.height - 1, "HELP", true);
  DrawTextCentred(0, page.width - 1, 48, page.name, Dark);
  return SavePlaceholder(context, page.name, page.width, page.height);
}

bool WriteMenu(const DataGenContext& context, const MenuSize& menu, int marked, int fileNumber) {
  ClearDevice();
  DrawRaisedFace(0, 0, menu.width - 1, menu.height - 1);
  for (int k = 1; k <= menu.entries; ++k) {
    // Rows are 21 pixels apart and the bar covers top to top + 20, so neighbours touch without
    // overlap: entry 1 fills rows 2..22, entry 2 rows 23..43.
    const int top = 2 + 21 * (k - 1);
    // Entries count from 1, so marked = 0 matches none and gives the plain menu.
    if (k == marked) {
      SetFillStyle(TitleBlue);
      Bar(2, top, menu.width - 3, top + 20);
    }
    DrawText(8, top + 7, std::string("TOPIC ") + std::to_string(k), k == marked ? Light : Dark);
  }
  return SavePlaceholder(context, menu.prefix + std::to_string(fileNumber) + ".mnu", menu.width,
                         menu.height);
}

// A ".pic" picture of one colour: the 127-byte header with the standard
// palette and 80 bytes a plane row, then every plane row as two runs.
std::vector<uint8_t> PlainPicture() {
  std::vector<uint8_t> file(127, 0);
  for (int i = 0; i < 16; ++i) {
    // Two lookups: palette entry to colour register, then register to its colour. Times 4, a
    // component of 63 becomes 252; anything above 63 would overflow the byte.
    const RegisterColour c = GetRegisterColour(LoadedDriverResources().defaultPalette[i]);
    file[15 + 3 * i] = static_cast<uint8_t>(c.red * 4);
    file[16 + 3 * i] = static_cast<uint8_t>(c.green * 4);
    file[17 + 3 * i] = static_cast<uint8_t>(c.blue * 4);
  }
  file[65] = 80;
  // A byte with its top two bits set is a run whose length is the low six bits, at most 63, hence
  // two runs a row. 1920 plane rows of 4 bytes plus the header make 7807 bytes.
  for (int row = 0; row < 480 * 4; ++row) {
    file.insert(file.end(), {0xC0 | 63, 0, 0xC0 | 17, 0});  // 63 + 17 = 80 zero bytes
  }
  return file;
}

}  // namespace

bool WritePlaceholderHelpFiles(const DataGenContext& context) {
  if (!PrepareScreen()) return false;
  for (const PageSize& page : Pages) {
    if (!WritePage(context, page)) return false;
  }
  for (const MenuSize& menu : Menus) {
    // the plain menu, then one file per marked entry
    if (!WriteMenu(context, menu, 0, menu.plainIndex)) return false;
    for (int k = 1; k <= menu.entries; ++k) {
      // Marked files take the numbers the plain menu leaves free: "head" has its plain menu at 1
      // and entries 1..5 at 2..6, while "except" has entries at 1..3 and the plain menu at 4.
      const int fileNumber = menu.plainIndex == 1 ? k + 1 : k;
      if (!WriteMenu(context, menu, k, fileNumber)) return false;
    }
  }
  ClearDevice();
  return true;
}

bool WritePlaceholderOpeningFiles(const DataGenContext& context) {
  if (!PrepareScreen()) return false;
  DrawRaisedFace(0, 0, 450, 116);
  DrawTextCentred(0, 450, 54, "GLYFALL", TitleBlue);
  if (!SavePlaceholder(context, "plane.blk", 451, 117)) return false;
  std::vector<uint8_t> strips;
  // The same picture again as 90 strips, six columns wide but five apart, so neighbours share a
  // column: the first covers 0..5, the last 445..450. They must be captured before the screen is
  // cleared.
  for (int k = 0; k < 90; ++k) {
    const auto strip = CaptureImage(5 * k, 0, 5 * k + 5, 116);
    strips.insert(strips.end(), strip.begin(), strip.end());
  }
  ClearDevice();
  const auto picture = PlainPicture();
  return WriteOutputFile(context, "plane2.blk", strips) &&
         WriteOutputFile(context, "kvt.pic", picture) &&
         WriteOutputFile(context, "backgd.pic", picture);
}
