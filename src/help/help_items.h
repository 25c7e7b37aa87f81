// The eight help items: six glyph rows on the help panel and the two framed
// label areas below it.
#pragma once

struct HelpItem {
  int x1, y1, x2, y2;  // both corners included
  bool isRow;          // a row raised on hover; otherwise a label button
};

constexpr int HelpRowCount = 6;

// [1..8]; row k spans y 122 + 37(k - 1) to 158 + 37(k - 1).
constexpr HelpItem HelpItems[9] = {
    {0, 0, 0, 0, false},         {486, 122, 619, 158, true},  {486, 159, 619, 195, true},
    {486, 196, 619, 232, true},  {486, 233, 619, 269, true},  {486, 270, 619, 306, true},
    {486, 307, 619, 343, true},  {478, 360, 548, 389, false},  // the exceptions label
    {558, 360, 628, 389, false},                               // the key-chart label
};
