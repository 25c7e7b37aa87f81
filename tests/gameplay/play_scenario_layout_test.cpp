// The game screen once GO has revealed all seven first blocks, checked at
// the corners and faces of its regions.
#include "play_scenario_support.h"

namespace {

// A point on the screen, the colour it must have and the words that name its region when the check
// fails.
struct PixelCase {
  int x, y, colour;
  const char* what;
};

// All pixels are read in one step, within a single call of the hook, so no block can move between
// two readings. StartPlay, Then and Quit only queue steps; nothing is played until Run.
TEST_F(PlayScenario, TheScreenAfterGoShowsEveryRegionAndSevenBlocks) {
  Prepare();
  StartPlay();
  script.Then([](uint64_t) {
    if (game.tickCountdown < 100) return false;  // in the wait phase, the blocks drawn
    const PixelCase cases[] = {
        {190, 100, 15, "playfield outer frame, left"},
        {460, 100, 8, "outer frame, right"},
        {200, 100, 8, "playfield inner frame, left"},
        {450, 100, 15, "inner frame, right"},
        {205, 45, 0, "inside the playfield"},
        {45, 440, 15, "code box outer frame"},
        {50, 440, 8, "code box inner frame"},
        {60, 440, 7, "code box face"},
        {478, 40, 15, "SCORE frame"},
        {482, 40, 7, "SCORE face"},
        {478, 80, 15, "CLEAR frame"},
        {478, 200, 15, "help panel frame"},
        {478, 370, 15, "label frame 7"},
        {558, 370, 15, "label frame 8"},
        {478, 410, 15, "PAUSE button, raised"},
        {548, 410, 8, "PAUSE button, right"},
        {482, 399, 7, "PAUSE face"},
        {558, 410, 15, "COLOUR button"},
        {510, 440, 15, "clock frame"},
        {512, 440, 8, "clock inner frame"},
    };
    for (const PixelCase& p : cases) EXPECT_EQ(GetPixel(p.x, p.y), p.colour) << p.what;
    for (int c = 1; c <= ColumnCount; ++c) {
      const Column& column = game.columns[c];
      EXPECT_FALSE(column.unrevealed);
      // A column still in its wait has no block in the playfield at blockY, so there is nothing to
      // probe.
      if (column.waitTicks != 0) continue;
      // The three points are the top left corner, the lower right edge 26 pixels on, and a spot 2
      // pixels above the block, which must be black so that no trace of its earlier place remains.
      EXPECT_EQ(GetPixel(ColumnX[c], column.blockY), 15) << "block " << c << ", raised edge";
      EXPECT_EQ(GetPixel(ColumnX[c] + 26, column.blockY + 26), 8) << "block " << c;
      EXPECT_EQ(GetPixel(ColumnX[c] + 13, column.blockY - 2), 0) << "above block " << c;
    }
    return true;
  });
  Quit();
  Run();
}

}  // namespace
