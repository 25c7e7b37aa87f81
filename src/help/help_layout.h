// Where every help page and help menu stands on the screen: shared by the
// help browser and the tool that draws the page and menu images.
#pragma once

struct HelpRect {
  int x1, y1, x2, y2;  // both corners included
};

struct HelpPageLayout {
  const char* fileName;
  HelpRect page;           // the image covers exactly this rectangle
  HelpRect okFrame;        // drawn by the program over the image
  int captionX, captionY;  // top-left of the text "OK"
  HelpRect closeBox;       // part of the image; only its hit rectangle is fixed
};

// A menu page from its corner, width, height and bottom margin: the OK frame
// sits centred in the bottom 31 rows, the close box 8 px in from the top-right.
constexpr HelpPageLayout MenuPageLayout(const char* fileName, int x, int y, int w, int h,
                                        int marginPx = 0) {
  const int okX = x + (w - 77) / 2;
  return {fileName,
          {x, y, x + w, y + h},
          {okX, y + h - 31 - marginPx, okX + 77, y + h - 7 - marginPx},
          x + (w - 14) / 2,
          y + h - 22 - marginPx,
          {x + w - 22, y + 8, x + w - 9, y + 20}};
}

// The five pages opened straight from the panel, a pixel off the menu rule.
constexpr HelpPageLayout PanelPages[] = {
    {"topdown.hlp", {198, 140, 462, 331}, {292, 300, 369, 324}, 324, 309, {440, 148, 453, 160}},
    {"leftrigt.hlp", {198, 180, 462, 371}, {292, 340, 369, 364}, 324, 349, {440, 188, 453, 200}},
    {"outin.hlp", {198, 216, 462, 407}, {292, 376, 369, 400}, 324, 385, {440, 224, 453, 236}},
    {"link4.hlp", {198, 265, 462, 456}, {292, 425, 369, 449}, 324, 434, {440, 273, 453, 285}},
    {"fonttype.hlp", {206, 74, 470, 413}, {300, 383, 377, 407}, 332, 392, {448, 82, 461, 94}},
};

// The panel page of help item 1, 2, 3, 5 or 8; nullptr for the others.
constexpr const HelpPageLayout* PanelPageForItem(int item) {
  switch (item) {
    case 1:
      return &PanelPages[0];
    case 2:
      return &PanelPages[1];
    case 3:
      return &PanelPages[2];
    case 5:
      return &PanelPages[3];
    case 8:
      return &PanelPages[4];
    default:
      return nullptr;
  }
}

constexpr int MenuEntryHeightPx = 21;  // entries touch one another
constexpr int MenuEntryTopPx = 2;      // entry 1 starts 2 rows below the corner
constexpr int MaxMenuEntries = 5;

struct HelpMenuLayout {
  int item;        // the help item that opens it
  int maxCornerX;  // keeps the right edge on the screen; 639 means the pointer's x
  int widthPx;     // x2 - x1 of the menu rectangle
  int heightPx;    // y2 - y1
  int entryCount;
  const char* plainImage;
  const char* entryImages[MaxMenuEntries + 1];  // [1..entryCount]
  HelpPageLayout pages[MaxMenuEntries + 1];     // [1..entryCount]
};

constexpr HelpMenuLayout HelpMenus[] = {
    {4,
     487,
     148,
     112,
     5,
     "head1.mnu",
     {nullptr, "head2.mnu", "head3.mnu", "head4.mnu", "head5.mnu", "head6.mnu"},
     {{},
      MenuPageLayout("head1.hlp", 245, 76, 178, 348),
      MenuPageLayout("head2.hlp", 198, 196, 264, 191),
      MenuPageLayout("head3.hlp", 198, 196, 264, 191),
      MenuPageLayout("head4.hlp", 198, 186, 264, 200),
      MenuPageLayout("head5.hlp", 198, 186, 264, 200)}},
    {6,
     535,
     100,
     108,
     5,
     "rule1.mnu",
     {nullptr, "rule2.mnu", "rule3.mnu", "rule4.mnu", "rule5.mnu", "rule6.mnu"},
     {{},
      MenuPageLayout("rule1.hlp", 198, 196, 264, 191),
      MenuPageLayout("rule2.hlp", 198, 196, 264, 191),
      MenuPageLayout("rule3.hlp", 198, 180, 264, 211),
      MenuPageLayout("rule4.hlp", 198, 196, 264, 191),
      MenuPageLayout("rule5.hlp", 198, 180, 264, 211)}},
    {7,
     639,
     80,
     66,
     3,
     "except4.mnu",
     {nullptr, "except1.mnu", "except2.mnu", "except3.mnu", nullptr, nullptr},
     {{},
      MenuPageLayout("except1.hlp", 198, 216, 264, 191),
      MenuPageLayout("except2.hlp", 198, 216, 264, 172),
      MenuPageLayout("except3.hlp", 206, 74, 264, 321),
      {},
      {}}},
};

// The menu of help item 4, 6 or 7; nullptr for the others.
constexpr const HelpMenuLayout* MenuForItem(int item) {
  for (const HelpMenuLayout& menu : HelpMenus) {
    if (menu.item == item) return &menu;
  }
  return nullptr;
}

// Entry k (1-based) of a menu whose corner is (x, y).
constexpr HelpRect MenuEntryRect(const HelpMenuLayout& menu, int x, int y, int k) {
  const int top = y + MenuEntryTopPx + MenuEntryHeightPx * (k - 1);
  return {x + 2, top, x + menu.widthPx - 2, top + MenuEntryHeightPx - 1};
}
