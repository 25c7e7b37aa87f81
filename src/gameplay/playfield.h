// The seven columns and their falling blocks.
#pragma once

#include <cstdint>

constexpr int ColumnX[8] = {0, 207, 242, 277, 312, 347, 382, 417};  // [1..7]

// Block geometry: a 27x27 picture, one empty row between stacked blocks.
constexpr int BlockSizePx = 27;
constexpr int BlockPitchPx = 28;
constexpr int FallStepPx = 14;        // one tick moves a block this far
constexpr int16_t WaitingY = 36;      // a new block's y while it waits, undrawn
constexpr int16_t FirstShownY = 50;   // where a block first shows
constexpr int16_t BottomY = 414;      // resting place of the lowest block
constexpr int16_t FullLandingY = 22;  // landingY of a full column

struct GlyphChoice {
  int16_t glyph;
  bool colouredPicture;
};
GlyphChoice ChooseGlyph();
void SpawnBlock(int column, int slot, GlyphChoice choice);
void Tick();
void ExplodeBlock(int x, int y);
void ResetColumns();
// Releases every block picture still held by columns 1-7.
void ReleaseBlockPictures();
// The colour a new block's glyph is drawn in: textColour, or a random one of
// 1-6 and 9-14 when textColour is 15.
int ChooseGlyphColour();
// The coloured-picture file for glyph colour n: "colorfnt." + n exists only
// for 1-6 and 9-14; any other colour uses the colour-10 file.
int ColourFileFor(int colour);
// Resting y of landed block k (1 = bottom).
constexpr int RestingY(int k) { return BottomY - BlockPitchPx * (k - 1); }
