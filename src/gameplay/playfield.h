// The seven columns and their falling blocks.
#pragma once

#include <cstdint>

constexpr int ColumnX[8] = {0, 207, 242, 277, 312, 347, 382, 417};  // [1..7]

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
