/*
 * Keeps console lines as rows of text, wrapped and scrolled as they are written, and paints the
 * whole grid afresh into palette indexes on request.
 */
#include "platform/display/text_screen.h"

#include <algorithm>
#include <cstring>

namespace {
void NewRow(TextScreen& screen) {
  if (screen.cursorRow < TextRows - 1) {
    ++screen.cursorRow;
    return;
  }
  // The oldest row moves to the end and is emptied there for reuse; the cursor stays on the bottom
  // row.
  std::rotate(screen.rows.begin(), screen.rows.begin() + 1, screen.rows.end());
  screen.rows.back().clear();
}
}  // namespace

void WriteTextLine(TextScreen& screen, std::string_view line) {
  screen.lastLine.assign(line);
  // The body runs once even for an empty line, which so takes a blank row. 170 characters fill
  // rows of 80, 80 and 10.
  do {
    const std::string_view part = line.substr(0, TextColumns);
    screen.rows[screen.cursorRow].assign(part);
    line.remove_prefix(part.size());
    NewRow(screen);
  } while (!line.empty());
}

void DrawTextScreen(const TextScreen& screen, const decltype(DriverResources::font)& font,
                    uint8_t* pixels) {
  std::memset(pixels, TextPaperIndex, static_cast<size_t>(ScreenWidth) * ScreenHeight);
  for (int row = 0; row < TextRows; ++row) {
    const std::string& text = screen.rows[row];
    for (int column = 0; column < static_cast<int>(text.size()); ++column) {
      const int code = static_cast<unsigned char>(text[column]);
      // Skipped characters still take up their column.
      if (code < DriverFirstChar || code >= DriverFirstChar + DriverCharCount) continue;
      const auto& glyph = font[code - DriverFirstChar];
      for (int gy = 0; gy < 8; ++gy) {
        uint8_t* out = pixels + (row * 8 + gy) * ScreenWidth + column * 8;
        for (int gx = 0; gx < 8; ++gx) {
          if (glyph[gy] & (0x80u >> gx)) out[gx] = TextInkIndex;
        }
      }
    }
  }
}
