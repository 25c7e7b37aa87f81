// The help pages (.hlp) and help menus (.mnu): each page is exactly its
// page rectangle, with the close box where the browser tests for it and the
// bottom 31 rows left free for the OK button the browser draws; each menu
// is a plain image and one per entry with that entry marked.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/compose.h"
#include "datagen/datagen.h"
#include "datagen/glyph_source.h"
#include "datagen/help_draw.h"
#include "datagen/help_sources.h"
#include "help/help_layout.h"
#include "platform/display/png_writer.h"
#include "platform/graph.h"

namespace {

constexpr int ContentLeftPx = 7;  // inside the face's edge and a margin
constexpr int ContentTopPx = 28;  // below the title bar
constexpr int OkStripPx = 31;     // bottom rows kept for the OK frame
constexpr int ParagraphGapPx = 4;
constexpr int HeadingColour = 1;  // blue, like the codes
constexpr int SectionGapPx = 4;   // between the text, the chart and the examples
constexpr int ExampleColumnGapPx = 6;
constexpr int MaxExampleGapPx = 6;  // extra rows between example rows on roomy pages
constexpr int TitleLeftPx = 9;      // where DrawTitleBar puts its caption
constexpr int TitleGlyphTopPx = 7;  // 16x15 glyphs in the 19-row blue bar
constexpr int CloseBoxRoomPx = 26;  // the close box and a gap at the bar's right end

// Menus: entries touch one another; the label's glyphs sit 3 rows in.
constexpr int MenuLabelLeftPx = 6;
constexpr int MenuLabelTopPx = 3;
constexpr int MarkedFace = 1;  // a marked entry: blue with white text

// Examples left out for want of room are expected (each page lists more
// than it needs, in order of importance); reported only for review.
bool Reviewing() {
  const char* dir = std::getenv("GLYFALL_REVIEW_DIR");
  return dir != nullptr && *dir != 0;
}

std::string ReadText(const DataGenContext& context, const std::string& relativePath) {
  const auto bytes = ReadSourceFile(context, relativePath);
  return {bytes.begin(), bytes.end()};
}

// The game shows palette entry 8 as black and entry 0 as the chosen
// background (cyan by default); review pictures use the same colours.
uint32_t ReviewRgb(int colour) {
  static constexpr uint32_t Ega[16] = {0x00AAAA, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x000000, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return Ega[colour & 15];
}

// Review pictures for people reading the pages, when GLYFALL_REVIEW_DIR names a folder.
void WriteReviewPng(const std::string& name, int widthPx, int heightPx) {
  if (!Reviewing()) return;
  const char* dir = std::getenv("GLYFALL_REVIEW_DIR");
  std::filesystem::create_directories(dir);
  constexpr int Scale = 2;
  std::vector<uint32_t> rgb(static_cast<size_t>(widthPx * Scale) * heightPx * Scale);
  for (int y = 0; y < heightPx * Scale; ++y) {
    for (int x = 0; x < widthPx * Scale; ++x) {
      rgb[static_cast<size_t>(y) * widthPx * Scale + x] = ReviewRgb(GetPixel(x / Scale, y / Scale));
    }
  }
  WritePng((std::filesystem::path(dir) / (name + ".png")).string(), widthPx * Scale,
           heightPx * Scale, rgb);
}

bool SaveScreenImage(const DataGenContext& context, const std::string& name, int w, int h) {
  WriteReviewPng(name, w + 1, h + 1);
  return WriteOutputFile(context, name, CaptureImage(0, 0, w, h));
}

// The page frame: a raised grey face, the blue title bar with its text and
// the close box 8 px in from the top-right corner.
bool DrawPageFrame(const HelpPageSource& source, int w, int h, const std::string& name) {
  DrawWindow(0, 0, w, h, "", true);
  const int room = w - CloseBoxRoomPx - TitleLeftPx;
  if (MixedWidth(source.title) > room) {
    std::fprintf(stderr, "glyfall_datagen: the title of %s is too long\n", name.c_str());
    return false;
  }
  const int top = HasWideChars(source.title) ? TitleGlyphTopPx : 11;
  return DrawMixed(TitleLeftPx, top, source.title, Light);
}

// The examples that fit above `bottom`, two to a row where they are short.
struct PlacedExample {
  const HelpExample* example;
  int x, y;
  NotePlace note;
};

int PlaceExamples(const std::vector<HelpExample>& examples, int top, int bottom, int width,
                  std::vector<PlacedExample>& placed, const std::string& name) {
  const int half = (width - ExampleColumnGapPx) / 2;
  int y = top;
  bool rightHalfFree = false;  // the last row holds one short example on its left
  for (const HelpExample& example : examples) {
    const bool hasNote = !example.note.empty();
    const int inlineWidth = ExampleWidth(example, true);
    NotePlace note = NotePlace::Inline;
    int rowHeight = ExampleRowPx;
    if (inlineWidth > width) {
      note = NotePlace::Below;
      rowHeight += GlyphLinePx;
      if (ExampleWidth(example, false) > width ||
          NoteIndentPx() + MixedWidth(example.note) > width) {
        if (Reviewing())
          std::fprintf(stderr, "%s: an example is too wide, left out\n", name.c_str());
        continue;
      }
    }
    const bool isShort = note == NotePlace::Inline && inlineWidth <= half;
    if (isShort && rightHalfFree) {
      placed.push_back(
          {&example, ContentLeftPx + half + ExampleColumnGapPx, y - ExampleRowPx, note});
      rightHalfFree = false;
      continue;
    }
    if (y + rowHeight > bottom) {
      if (Reviewing()) {
        std::fprintf(stderr, "%s: no room for the example %s, left out\n", name.c_str(),
                     example.result.c_str());
      }
      continue;
    }
    placed.push_back({&example, ContentLeftPx, y, hasNote ? note : NotePlace::None});
    y += rowHeight;
    rightHalfFree = isShort;
  }
  return y;
}

// Spare rows below the examples go between them, a few pixels a gap, so
// a page with room does not crowd its examples under the text.
void SpreadRows(std::vector<PlacedExample>& placed, int spareRows) {
  std::vector<int> rowOf(placed.size(), 0);
  int rows = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    if (i == 0 || placed[i].y != placed[i - 1].y) ++rows;
    rowOf[i] = rows;
  }
  if (rows == 0 || spareRows <= 0) return;
  const int gap = std::min(spareRows / (rows + 1), MaxExampleGapPx);
  for (size_t i = 0; i < placed.size(); ++i) placed[i].y += gap * rowOf[i];
}

bool DrawPage(const DataGenContext& context, const HelpPageLayout& layout) {
  const std::string name = layout.fileName;
  const std::string stem = name.substr(0, name.find('.'));
  HelpPageSource source;
  const std::string sourceName = "help/" + stem + ".txt";
  if (!ParseHelpPage(sourceName, ReadText(context, sourceName), source)) return false;
  const int w = layout.page.x2 - layout.page.x1;
  const int h = layout.page.y2 - layout.page.y1;
  const int width = w - 2 * ContentLeftPx + 1;
  const int bottom = h - OkStripPx - 1;  // the last row content may use
  if (!PrepareScreen() || !DrawPageFrame(source, w, h, name)) return false;
  bool ok = true;
  int y = ContentTopPx;
  for (const std::u32string& heading : source.headings) {
    ok = DrawMixed(ContentLeftPx, y, heading, HeadingColour) && ok;
    y += MixedLineHeight(heading) + ParagraphGapPx;
  }
  for (const std::u32string& paragraph : source.paragraphs) {
    for (const std::u32string& line : WrapMixed(paragraph, width)) {
      if (MixedWidth(line) > width) {
        std::fprintf(stderr, "glyfall_datagen: %s: a word is wider than the page\n", name.c_str());
        return false;
      }
      ok = DrawMixed(ContentLeftPx, y, line, Dark) && ok;
      y += MixedLineHeight(line);
    }
    y += ParagraphGapPx;
  }
  y += SectionGapPx - ParagraphGapPx;
  if (source.chart) {
    const auto keys = ChartKeys(ReadText(context, "shapes.tsv"));
    if (ChartWidth(keys) > width) {
      std::fprintf(stderr, "glyfall_datagen: %s: the key chart is too wide\n", name.c_str());
      return false;
    }
    ok = DrawChart(ContentLeftPx + (width - ChartWidth(keys)) / 2, y, keys) && ok;
    y += ChartHeight(keys) + SectionGapPx;
  }
  if (y > bottom + 1) {
    std::fprintf(stderr, "glyfall_datagen: the text of %s does not fit its page\n", name.c_str());
    return false;
  }
  std::vector<PlacedExample> placed;
  const int end = PlaceExamples(source.examples, y, bottom + 1, width, placed, name);
  SpreadRows(placed, bottom + 1 - end);
  for (const PlacedExample& p : placed) {
    ok = DrawExample(p.x, p.y, *p.example, p.note) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "glyfall_datagen: %s lacks a glyph\n", name.c_str());
    return false;
  }
  return SaveScreenImage(context, name, w, h);
}

// One menu: the plain image, then one per entry with that entry marked.
bool DrawMenus(const DataGenContext& context, const HelpMenuLayout& menu) {
  const std::string plain = menu.plainImage;
  const std::string stem = plain.substr(0, plain.find_first_of("0123456789"));
  std::vector<std::u32string> entries;
  const std::string sourceName = "help/" + stem + ".menu.txt";
  if (!ParseHelpMenu(sourceName, ReadText(context, sourceName), entries)) return false;
  if (static_cast<int>(entries.size()) != menu.entryCount) {
    std::fprintf(stderr, "glyfall_datagen: %s needs %d entries\n", sourceName.c_str(),
                 menu.entryCount);
    return false;
  }
  for (int marked = 0; marked <= menu.entryCount; ++marked) {
    if (!PrepareScreen()) return false;
    DrawRaisedFace(0, 0, menu.widthPx, menu.heightPx);
    bool ok = true;
    for (int k = 1; k <= menu.entryCount; ++k) {
      const HelpRect entry = MenuEntryRect(menu, 0, 0, k);
      const std::u32string& label = entries[k - 1];
      if (MixedWidth(label) > entry.x2 - entry.x1 - 2 * (MenuLabelLeftPx - 2)) {
        std::fprintf(stderr, "glyfall_datagen: a label of %s is too wide\n", sourceName.c_str());
        return false;
      }
      if (k == marked) {
        SetFillStyle(MarkedFace);
        Bar(entry.x1, entry.y1, entry.x2, entry.y2);
      }
      const int top = HasWideChars(label) ? entry.y1 + MenuLabelTopPx
                                          : entry.y1 + MenuLabelTopPx + GlyphTextDropPx;
      ok = DrawMixed(MenuLabelLeftPx, top, label, k == marked ? Light : Dark) && ok;
    }
    if (!ok) return false;
    const std::string name = marked == 0 ? plain : menu.entryImages[marked];
    if (!SaveScreenImage(context, name, menu.widthPx, menu.heightPx)) return false;
  }
  return true;
}

}  // namespace

bool GenerateHelpImages(const DataGenContext& context) {
  if (!LoadGlyphSources(context)) return false;
  std::map<std::string, Bitmap> shapes;
  if (!ParseHelpShapes("help/shapes.txt", ReadText(context, "help/shapes.txt"), shapes)) {
    return false;
  }
  SetHelpShapes(std::move(shapes));
  for (const HelpPageLayout& page : PanelPages) {
    if (!DrawPage(context, page)) return false;
  }
  for (const HelpMenuLayout& menu : HelpMenus) {
    for (int k = 1; k <= menu.entryCount; ++k) {
      if (!DrawPage(context, menu.pages[k])) return false;
    }
    if (!DrawMenus(context, menu)) return false;
  }
  ClearDevice();
  return true;
}
