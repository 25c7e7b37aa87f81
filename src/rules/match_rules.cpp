/*
 * Compares typed text with at most one block per column: CandidateSlot picks the slot,
 * CandidateCode reads its code, and ColumnHitBy takes the first equal one.
 */
#include "rules/match_rules.h"

int CandidateSlot(const Column& column) {
  if (column.unrevealed || column.blockCount > MaxBlocksPerColumn) return 0;
  if (column.waitTicks == 0 && column.blockCount > 0) return column.blockCount;
  // The waiting block is already counted, so with blockCount 3 the stack's top is slot 2.
  if (column.waitTicks > 0 && column.blockCount - 1 > 0) return column.blockCount - 1;
  return 0;
}

std::string_view CandidateCode(const Column& column) {
  const int slot = CandidateSlot(column);
  return slot > 0 ? column.blockCodes[slot].View() : std::string_view();
}

int ColumnHitBy(const GameState& state, std::string_view typed) {
  for (int c = 1; c <= ColumnCount; ++c) {
    const std::string_view candidate = CandidateCode(state.columns[c]);
    if (!candidate.empty() && candidate == typed) return c;
  }
  return 0;
}
