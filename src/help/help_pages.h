// The help topics: picture pages and the pop-up menus that lead to them.
#pragma once

#include <string_view>

// The press on help item `item` (rows in XOR, buttons in copy) with the
// choice sound; pauses the music and clears the item's hover flag.
void PressHelpItem(int item, int x1, int y1, int x2, int y2);
// Item 1, 2, 3, 5 or 8: its one page.
void OpenHelpPage(int item, int x1, int y1, int x2, int y2);
// Item 4, 6 or 7: its menu, then the chosen entry's page.
void OpenHelpMenu(int item, int x1, int y1, int x2, int y2);
// The page dialog of a menu page at (x, y) of size w x h; a bottom margin
// moves the OK frame and caption up.
void ShowHelpPage(std::string_view fileName, int x, int y, int w, int h, int marginPx);
