// The seven columns and their falling blocks.
#pragma once

#include <cstdint>

#include "rules/column_rules.h"

constexpr int ColumnX[8] = {0, 207, 242, 277, 312, 347, 382, 417};  // [1..7]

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
