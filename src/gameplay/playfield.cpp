// The playfield: seven columns in which one block at a time falls 14 px a
// tick onto its stack, the glyph each new block gets, the block pictures in
// the image store and the explosion that clears a block.
#include "gameplay/playfield.h"

#include <algorithm>
#include <cstring>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/play_tables.h"
#include "core/screen_layout.h"
#include "gameplay/clock_display.h"
#include "gameplay/score_display.h"
#include "input/mouse_input.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "record/practice_drill.h"
#include "record/practice_record.h"
#include "rules/counter_rules.h"
#include "widgets/bevel.h"

namespace {

// The scratch rectangle a block face is built in, at the screen's top-left
// below the title bar, outside everything else.
constexpr int ScratchX1 = 0, ScratchY1 = 21, ScratchX2 = 26, ScratchY2 = 47;
constexpr int RandomColourChoice = 15;
constexpr int StartUpColourFile = 10;  // "colorfnt.10", opened at start-up

bool HasInk(const uint8_t* bitmap, int bytes) {
  return std::any_of(bitmap, bitmap + bytes, [](uint8_t b) { return b != 0; });
}

// Builds the face of a coloured-picture block; false when the picture could
// not be read.
bool DrawColourPicture(int glyph) {
  OpenColourGlyphFile(ColourFileFor(ChooseGlyphColour()));
  uint8_t image[ColourGlyphBytes] = {};
  if (!ReadColourGlyph(glyph, image)) return false;
  PutImage(ScratchX1 + 1, ScratchY1 + 1, image, sizeof image, CopyPut);
  return true;
}

ShortString<MaxCodeLength> ColourPictureCode(int glyph) {
  if (glyph < FirstColourGlyph || glyph > LastColourGlyph) return {};
  const char letter = ColourGlyphCodes[glyph];
  if (letter < 'a' || letter > 'z') return {};
  return ShortString<MaxCodeLength>(std::string_view(&letter, 1));
}

// The block that lands in column c gets its place for good; the next one
// is made and waits.
void LandBlock(int c) {
  Column& column = game.columns[c];
  RecordLanded(c);
  PutImageXor(ColumnX[c], column.blockY - FallStepPx, c, column.blockCount);
  if (RoomForNextBlock(column)) {
    const GlyphChoice choice = ChooseGlyph();
    column.blockCount++;
    SpawnBlock(c, column.blockCount, choice);
    column.waitTicks = game.spawnDelay;
    // The landed block stays on the screen as pixels; its picture is done.
    ReleaseImage(c, column.blockCount - 1);
  }
  column.blockY = WaitingY;
  column.landingY -= BlockPitchPx;
  if (game.score > 0) {
    game.score = ScoreAfterLanding(game.score);
    ShowScore(Redraw::ValuesOnly);
  }
}

}  // namespace

int ChooseGlyphColour() {
  if (game.textColour != RandomColourChoice) return game.textColour;
  for (;;) {
    const int n = Random(15);
    if ((n >= 1 && n <= 6) || (n >= 9 && n <= 14)) return n;
  }
}

int ColourFileFor(int colour) {
  if ((colour >= 1 && colour <= 6) || (colour >= 9 && colour <= 14)) return colour;
  return StartUpColourFile;
}

GlyphChoice ChooseGlyph() {
  if (const auto drilled = DrillGlyph()) return *drilled;
  if (game.level == BeginnerLevel) {
    const int r = Random(5) + 2;
    if (r % 2 == 0) {
      return {static_cast<int16_t>(Random(81) + FirstColourGlyph), true};
    }
    return {SingleKeyGlyphs[Random(24) + 1], false};
  }
  return {static_cast<int16_t>(Random(game.glyphRange)), false};
}

void SpawnBlock(int column, int slot, GlyphChoice choice) {
  if (column < 1 || column > ColumnCount || slot < 1 || slot > MaxBlocksPerColumn) return;
  HidePointer();
  SetWriteMode(CopyPut);
  SetFillStyle(FaceColour);
  Bar(ScratchX1, ScratchY1, ScratchX2, ScratchY2);
  DrawBevel(Bevel::Raised, ScratchX1, ScratchY1, ScratchX2, ScratchY2);

  // A glyph or code that cannot be read gives a plain face and an empty
  // code, which nothing typed matches.
  ShortString<MaxCodeLength> code;
  if (game.level == BeginnerLevel && choice.colouredPicture) {
    if (DrawColourPicture(choice.glyph)) code = ColourPictureCode(choice.glyph);
  } else {
    uint8_t bitmap[Glyph24Bytes] = {};
    ReadGlyph24(bitmap, choice.glyph);
    const int colour = ChooseGlyphColour();
    code = ReadGlyphCode(choice.glyph);
    if (code.length > 0 && HasInk(bitmap, Glyph24Bytes)) {
      DrawGlyph24(ScratchX1 + 2, ScratchY1 + 2, bitmap, colour);
    } else {
      code = {};
    }
  }
  game.columns[column].blockCodes[slot] = code;
  RecordBlockMade(column, slot, choice);

  SetWriteMode(XorPut);
  // A slot still holding a picture would leak it; it never should.
  if (ImageHeld(column, slot)) ReleaseImage(column, slot);
  SaveImage(ScratchX1, ScratchY1, ScratchX2, ScratchY2, column, slot);
  PutImageXor(ScratchX1, ScratchY1, column, slot);  // the scratch area is blank again
  SetWriteMode(CopyPut);
  ShowPointer();
}

void Tick() {
  HidePointer();
  for (int c = 1; c <= ColumnCount; ++c) {
    Column& column = game.columns[c];
    if (BlockFalls(column)) {
      SetWriteMode(XorPut);
      BlankRectangle(ColumnX[c], column.blockY, ColumnX[c] + BlockSizePx - 1,
                     column.blockY + BlockSizePx - 1);
    }
    if (column.waitTicks > 0) column.waitTicks--;
  }
  game.tickCountdown = game.tickLength;
  for (int c = 1; c <= ColumnCount; ++c) {
    Column& column = game.columns[c];
    if (!BlockFalls(column)) continue;
    column.blockY += FallStepPx;
    if (column.blockY == FirstShownY) RecordRevealed(c);
    if (BlockLands(column)) LandBlock(c);
  }
  for (int c = 1; c <= ColumnCount; ++c) {
    if (ColumnFull(game.columns[c])) game.gameOver = true;
  }
  ShowPointer();
  ShowClock(Redraw::ValuesOnly);
}

void ExplodeBlock(int x, int y) {
  for (int i = 0; i < 14; ++i) {
    if (KeyPressed()) ReadKey();  // keys typed meanwhile are lost
    const int x1 = x + i, y1 = y + i, x2 = x + 26 - i, y2 = y + 26 - i;
    SetWriteMode(CopyPut);
    DrawBevel(Bevel::Sunken, x1, y1, x2, y2);
    if (game.soundOn) Sound(200 * i);  // 0 Hz in the first frame: no tone
    Delay(8);
    if (game.soundOn) NoSound();
    SetWriteMode(XorPut);
    DrawBevel(Bevel::Sunken, x1, y1, x2, y2);  // the same ring again turns it to colour 0
    PutPixel(x1, y1, FaceColour);
    PutPixel(x2, y1, FaceColour);
    PutPixel(x1, y2, FaceColour);
    PutPixel(x2, y2, FaceColour);
  }
  BlankRectangle(x, y, x + 26, y + 26);
}

void ResetColumns() {
  RecordGameBegun();
  for (int c = 1; c <= ColumnCount; ++c) {
    Column& column = game.columns[c];
    column.waitTicks = 0;
    column.blockCount = 0;
    const GlyphChoice choice = ChooseGlyph();
    column.blockCount = 1;
    SpawnBlock(c, 1, choice);
    column.unrevealed = true;
    column.blockY = FirstShownY;
    column.landingY = BottomY;
  }
}

void ReleaseBlockPictures() {
  for (int c = 1; c <= ColumnCount; ++c) {
    for (int k = 0; k < ImageSlots; ++k) {
      if (ImageHeld(c, k)) ReleaseImage(c, k);
    }
  }
}
