/*
 * Builds pictures on the live screen from a few layered helpers: a window is a raised face, a
 * title bar and perhaps a close box, and each of those is a filled bar with DrawEdge round it.
 * Fill style, colour, line style and write mode are shared graphics state, so the helpers set what
 * they need before drawing. PrepareScreen comes first, since drawing needs active graphics.
 * Enlarged text is the one case that also reads the screen back.
 */
#include "datagen/compose.h"

#include <cstdio>
#include <vector>

#include "platform/graph.h"

namespace {

// A free strip of the screen where text is set before it is enlarged.
constexpr int ScratchY = 470;  // near the bottom of the screen

}  // namespace

bool PrepareScreen() {
  if (!GraphActive()) {
    std::fprintf(stderr, "glyfall_datagen: graphics are not started\n");
    return false;
  }
  // Defaults come first; the calls after it then set the modes the helpers start from.
  GraphDefaults();
  ClearDevice();
  SetWriteMode(CopyPut);
  SetLineStyle(1);
  SetTextStyle();
  return true;
}

// The vertical lines own the corners and the horizontal ones stop a pixel short, so the top right
// corner takes the second colour and the bottom left the first.
void DrawEdge(int style, int x1, int y1, int x2, int y2) {
  SetWriteMode(CopyPut);
  SetLineStyle(1);
  SetColor(style == 1 ? Dark : Light);
  Line(x1, y1, x1, y2);
  Line(x1 + 1, y1, x2 - 1, y1);
  SetColor(style == 1 ? Light : Dark);
  Line(x2, y2, x2, y1);
  Line(x2 - 1, y2, x1 + 1, y2);
}

void DrawRaisedFace(int x1, int y1, int x2, int y2) {
  SetFillStyle(Face);
  Bar(x1, y1, x2, y2);
  DrawEdge(2, x1, y1, x2, y2);
}

void DrawSunkenPanel(int x1, int y1, int x2, int y2, int fillColour) {
  SetFillStyle(fillColour);
  // The fill stays a pixel inside, because the edge covers the outermost ring.
  Bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  DrawEdge(1, x1, y1, x2, y2);
}

void DrawTitleBar(int x1, int y, int x2, std::string_view caption) {
  SetFillStyle(TitleBlue);
  Bar(x1 + 6, y + 5, x2 - 6, y + 23);
  DrawEdge(1, x1 + 5, y + 4, x2 - 5, y + 24);
  DrawText(x1 + 9, y + 11, caption, Light);
}

void DrawCloseBox(int x, int y) {
  SetFillStyle(Face);
  Bar(x, y, x + 13, y + 12);
  DrawEdge(2, x, y, x + 13, y + 12);
  SetWriteMode(CopyPut);
  SetLineStyle(3);
  SetColor(Dark);
  Line(x + 3, y + 3, x + 10, y + 9);
  Line(x + 10, y + 3, x + 3, y + 9);
  // Back to thin lines, because later Line calls would inherit the thick style.
  SetLineStyle(1);
}

void DrawWindow(int x1, int y1, int x2, int y2, std::string_view caption, bool closeBox) {
  DrawRaisedFace(x1, y1, x2, y2);
  DrawTitleBar(x1, y1, x2, caption);
  if (closeBox) DrawCloseBox(x2 - 22, y1 + 8);
}

void DrawText(int x, int y, std::string_view text, int colour) {
  SetTextStyle();
  SetColor(colour);
  OutTextXY(x, y, text);
}

void DrawTextCentred(int x1, int x2, int y, std::string_view text, int colour) {
  DrawText(x1 + (x2 - x1 + 1 - TextWidth(text)) / 2, y, text, colour);
}

int TextWidthScaled(std::string_view text, int scale) { return TextWidth(text) * scale; }

void DrawTextScaled(int x, int y, std::string_view text, int colour, int scale) {
  // Set the text small in a scratch strip, read it back, put the strip
  // back as it was, then draw the text large.
  const int width = TextWidth(text);
  // The strip is saved at full width and eight rows high, the height of the font.
  std::vector<uint8_t> saved(ImageSize(0, ScratchY, GetMaxX(), ScratchY + 7));
  GetImage(0, ScratchY, GetMaxX(), ScratchY + 7, saved.data());
  // Colour 0 under the text lets the loop below take every non-zero pixel as ink.
  SetFillStyle(0);
  Bar(0, ScratchY, GetMaxX(), ScratchY + 7);
  DrawText(0, ScratchY, text, Light);
  Bitmap small(width, 8);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < width; ++col) small.Set(col, row, GetPixel(col, ScratchY + row) != 0);
  }
  // Restoring before the large text is drawn keeps it from erasing text that reaches into the
  // strip.
  PutImage(0, ScratchY, saved.data(), saved.size(), CopyPut);
  SetFillStyle(colour);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < width; ++col) {
      if (small.At(col, row)) {
        Bar(x + col * scale, y + row * scale, x + col * scale + scale - 1,
            y + row * scale + scale - 1);
      }
    }
  }
}

void DrawGlyph24At(int x, int y, int n, int colour) { DrawBitmap(x, y, SourceGlyph24(n), colour); }

void DrawGlyph15At(int x, int y, int n, int colour) { DrawBitmap(x, y, SourceGlyph15(n), colour); }

void DrawGlyphBlock(int x, int y, int n, int colour) {
  DrawRaisedFace(x, y, x + 26, y + 26);
  DrawGlyph24At(x + 2, y + 2, n, colour);
}

void DrawGlyph24Scaled(int x, int y, int n, int colour, int scale) {
  const Bitmap& glyph = SourceGlyph24(n);
  SetFillStyle(colour);
  for (int row = 0; row < glyph.height; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      // Blank pixels are skipped, so a shadow drawn earlier still shows between the strokes.
      if (glyph.At(col, row)) {
        Bar(x + col * scale, y + row * scale, x + col * scale + scale - 1,
            y + row * scale + scale - 1);
      }
    }
  }
}

void DrawThickRaisedFace(int x1, int y1, int x2, int y2, int thicknessPx) {
  SetFillStyle(Face);
  Bar(x1, y1, x2, y2);
  // Each ring lies one pixel further in: with thickness 2, a face from 372 to 433 gets edges at
  // 372..433 and 373..432.
  for (int ring = 0; ring < thicknessPx; ++ring) {
    DrawEdge(2, x1 + ring, y1 + ring, x2 - ring, y2 - ring);
  }
}
