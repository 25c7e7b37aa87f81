// The two ways to a new game: NEW in the GAME OVER dialog and OK to the
// title bar's START A NEW GAME ?
#pragma once

// After GAME OVER: the dialog taken away, the old stacks explode row by row,
// every column gets its first block, SPEED goes back to SLOW in free play.
void NewGame();
// From the title bar during play: the field emptied at once, then the start
// strip, then every column's first block.
void ResetGame();
