/*
 * Yes-or-no tests on a single column's fields, which change nothing. y grows downwards, so a
 * taller stack has a smaller landingY.
 */
#include "rules/column_rules.h"

bool BlockFalls(const Column& column) {
  return column.blockCount != 0 && column.waitTicks == 0 && !column.unrevealed;
}

bool BlockLands(const Column& column) { return column.blockY > column.landingY; }

bool RoomForNextBlock(const Column& column) { return column.landingY > FirstShownY; }

// RestingY(15) = 414 - 28 * 14 = 22, the place above fourteen landed blocks.
bool ColumnFull(const Column& column) { return column.landingY == FullLandingY; }
