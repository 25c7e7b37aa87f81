// The text console as the screen shows it before graphics start: 80 columns
// by 60 rows of the driver's 8x8 characters on the 640x480 screen, light grey
// on black, scrolling up when full.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

constexpr int TextColumns = ScreenWidth / 8;  // 80
constexpr int TextRows = ScreenHeight / 8;    // 60
constexpr uint8_t TextInkIndex = 7;           // the text screen's default attribute: light grey ...
constexpr uint8_t TextPaperIndex = 0;         // ... on black
constexpr uint32_t TextInkRgb = 0xAAAAAA;     // EGA colour 7

struct TextScreen {
  std::array<std::string, TextRows> rows{};
  int cursorRow = 0;     // where the next line goes
  std::string lastLine;  // the last line written, whole
};

// One line, as the console writes it: long lines run on to the next row,
// a full screen scrolls up one row.
void WriteTextLine(TextScreen& screen, std::string_view line);

// The text screen as 640x480 palette indexes (TextInkIndex on TextPaperIndex);
// characters the font lacks are blank cells.
void DrawTextScreen(const TextScreen& screen, const decltype(DriverResources::font)& font,
                    uint8_t* pixels);
