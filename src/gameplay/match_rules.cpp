/*
 * Matches typed text against one candidate code per column, scanning from the left.
 */
#include "gameplay/match_rules.h"

std::string_view CandidateCode(const Column& column) {
  if (column.unrevealed || column.blockCount > MaxBlocksPerColumn) return {};
  if (column.waitTicks == 0 && column.blockCount > 0) {
    return column.blockCodes[column.blockCount].View();
  }
  // The newest block is still waiting, so the slot beneath it counts: blockCount 3 gives slot 2,
  // blockCount 1 gives nothing.
  if (column.waitTicks > 0 && column.blockCount - 1 > 0) {
    return column.blockCodes[column.blockCount - 1].View();
  }
  return {};
}

int ColumnHitBy(const GameState& state, std::string_view typed) {
  for (int c = 1; c <= ColumnCount; ++c) {
    const std::string_view candidate = CandidateCode(state.columns[c]);
    if (!candidate.empty() && candidate == typed) return c;
  }
  return 0;
}
