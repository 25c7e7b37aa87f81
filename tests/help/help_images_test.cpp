// The generated help pages and menus: every file the browser draws exists,
// is exactly its rectangle, keeps its close box and OK strip where the
// browser expects them, and the marked menu images differ from the plain
// one only inside their entry.
#include <gtest/gtest.h>

#include <string>

#include "help/help_layout.h"
#include "help_test_images.h"
#include "platform/graph.h"
#include "support/scenario.h"

namespace {

constexpr int Face = 7;
constexpr int Light = 15;
constexpr int Dark = 8;

DecodedImage LoadImage(const std::string& name) {
  DecodedImage image;
  const std::string bytes = ReadWholeFile(GeneratedDataDir() + "/" + name);
  EXPECT_TRUE(DecodeImage(bytes, image)) << name;
  return image;
}

std::vector<HelpPageLayout> AllPages() {
  std::vector<HelpPageLayout> pages(std::begin(PanelPages), std::end(PanelPages));
  for (const HelpMenuLayout& menu : HelpMenus) {
    for (int k = 1; k <= menu.entryCount; ++k) pages.push_back(menu.pages[k]);
  }
  return pages;
}

TEST(HelpImages, EveryPageIsExactlyItsRectangle) {
  const auto pages = AllPages();
  ASSERT_EQ(pages.size(), 18u);
  for (const HelpPageLayout& page : pages) {
    const HelpRect& r = page.page;
    const std::string bytes = ReadWholeFile(GeneratedDataDir() + "/" + page.fileName);
    EXPECT_EQ(bytes.size(), ImageSize(r.x1, r.y1, r.x2, r.y2)) << page.fileName;
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(bytes, image)) << page.fileName;
    EXPECT_EQ(image.width, r.x2 - r.x1 + 1) << page.fileName;
    EXPECT_EQ(image.height, r.y2 - r.y1 + 1) << page.fileName;
  }
}

TEST(HelpImages, PagesKeepTheirCloseBoxAndTheOkStripFree) {
  for (const HelpPageLayout& page : AllPages()) {
    const DecodedImage image = LoadImage(page.fileName);
    ASSERT_FALSE(image.pixels.empty());
    const int x0 = page.page.x1, y0 = page.page.y1;
    // The close box is drawn raised: light top-left, dark bottom-right.
    const HelpRect& box = page.closeBox;
    EXPECT_EQ(image.At(box.x1 - x0, box.y1 - y0), Light) << page.fileName;
    EXPECT_EQ(image.At(box.x2 - x0, box.y2 - y0), Dark) << page.fileName;
    // The OK frame and its caption go onto plain face, with a row of
    // face all round, so nothing of the page shows through or touches them.
    const HelpRect& ok = page.okFrame;
    for (int y = ok.y1 - 1; y <= ok.y2 + 1; ++y) {
      for (int x = ok.x1 - 1; x <= ok.x2 + 1; ++x) {
        ASSERT_EQ(image.At(x - x0, y - y0), Face) << page.fileName << " at " << x << "," << y;
      }
    }
    // The page has a raised edge all round.
    EXPECT_EQ(image.At(0, 0), Light) << page.fileName;
    EXPECT_EQ(image.At(image.width - 1, image.height - 1), Dark) << page.fileName;
  }
}

TEST(HelpImages, MenusHaveTheirSizeAndMarkOnlyTheirEntry) {
  int files = 0;
  for (const HelpMenuLayout& menu : HelpMenus) {
    const DecodedImage plain = LoadImage(menu.plainImage);
    ++files;
    ASSERT_EQ(plain.width, menu.widthPx + 1) << menu.plainImage;
    ASSERT_EQ(plain.height, menu.heightPx + 1) << menu.plainImage;
    for (int k = 1; k <= menu.entryCount; ++k) {
      const std::string name = menu.entryImages[k];
      const std::string bytes = ReadWholeFile(GeneratedDataDir() + "/" + name);
      EXPECT_EQ(bytes.size(), ImageSize(0, 0, menu.widthPx, menu.heightPx)) << name;
      DecodedImage marked;
      ASSERT_TRUE(DecodeImage(bytes, marked)) << name;
      ++files;
      ASSERT_EQ(marked.width, plain.width) << name;
      ASSERT_EQ(marked.height, plain.height) << name;
      const HelpRect entry = MenuEntryRect(menu, 0, 0, k);
      int changedInside = 0;
      for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
          const bool inside = x >= entry.x1 && x <= entry.x2 && y >= entry.y1 && y <= entry.y2;
          const bool changed = marked.At(x, y) != plain.At(x, y);
          if (inside) {
            changedInside += changed;
          } else {
            ASSERT_FALSE(changed) << name << " differs outside its entry at " << x << "," << y;
          }
        }
      }
      EXPECT_GT(changedInside, 100) << name << " hardly shows its mark";
    }
  }
  EXPECT_EQ(files, 16);
}

TEST(HelpImages, EveryPageShowsMoreThanItsFrame) {
  // A page whose text or glyphs went missing would be a bare window.
  for (const HelpPageLayout& page : AllPages()) {
    const DecodedImage image = LoadImage(page.fileName);
    int ink = 0;
    for (int y = 28; y < image.height - 31; ++y) {
      for (int x = 4; x < image.width - 4; ++x) ink += image.At(x, y) != Face;
    }
    EXPECT_GT(ink, 1500) << page.fileName;
  }
}

}  // namespace
