// LoadTune: tune files into the buffer, and what a missing file leaves.
#include <gtest/gtest.h>

#include <string>

#include "input/delay_calibration.h"
#include "music/tune_buffer.h"
#include "music/tune_player.h"
#include "support/scenario.h"

namespace {

// Writes small tune files to disk, loads them and reads back the shared buffer: the note count,
// the slots, numbered from 1, and TicksPerQuarter. LoopsPerSecond must be set before LoadTune,
// since the tempo is worked out from it while loading. Slots and tempo outlive a load, so several
// tests load files in a row to see what the later one leaves behind.
class LoadTuneTest : public testing::Test {
 protected:
  void SetUp() override { LoopsPerSecond = 1000; }
  ScenarioDir dir{false};
};

TEST_F(LoadTuneTest, ReadsDosTextLines) {
  WriteWholeFile("a.mus", "62\r\nGL4 AL8\r\n\r\n  \r\nC4L2\r\n");
  LoadTune("a.mus");
  ASSERT_EQ(TuneNoteCount(), 3);
  EXPECT_EQ(TicksPerQuarter, 16);
  EXPECT_EQ(TuneSlot(1).pitch, 32);
  EXPECT_EQ(TuneSlot(1).ticks, 16);
  EXPECT_EQ(TuneSlot(2).ticks, 8);
  EXPECT_EQ(TuneSlot(3).pitch, 37);
  EXPECT_EQ(TuneSlot(3).ticks, 32);
}

TEST_F(LoadTuneTest, TempoScalesWithTheMeasuredSteps) {
  LoopsPerSecond = 900;
  WriteWholeFile("a.mus", "65\nGL4\n");
  LoadTune("a.mus");
  EXPECT_EQ(TicksPerQuarter, 12);
  EXPECT_EQ(TuneSlot(1).ticks, 12);
}

TEST_F(LoadTuneTest, ATuneWithoutTempoPlaysAtTheSpeedOfTheOneBefore) {
  EXPECT_EQ(TicksPerQuarter, 8);  // before any tempo line
  WriteWholeFile("a.mus", "62\nGL4\n");
  // The blank after 120 makes the line no valid tempo, so the 16 from a.mus stays; a plain 120
  // would give 8 here.
  WriteWholeFile("b.mus", "120 \nGL4\n");
  WriteWholeFile("c.mus", "");
  LoadTune("a.mus");
  LoadTune("b.mus");
  EXPECT_EQ(TicksPerQuarter, 16);
  EXPECT_EQ(TuneSlot(1).ticks, 16);
  LoadTune("c.mus");  // empty: no notes, tempo kept
  EXPECT_EQ(TuneNoteCount(), 0);
  EXPECT_EQ(TicksPerQuarter, 16);
}

TEST_F(LoadTuneTest, AFileThatCannotBeOpenedChangesNothing) {
  WriteWholeFile("a.mus", "62\nGL4 AL4\n");
  LoadTune("a.mus");
  LoadTune("missing.mus");
  EXPECT_EQ(TuneNoteCount(), 2);
  EXPECT_EQ(TicksPerQuarter, 16);
  EXPECT_EQ(TuneSlot(2).pitch, 34);
}

TEST_F(LoadTuneTest, ASlotAfterTheCountKeepsTheLongerTuneBefore) {
  WriteWholeFile("a.mus", "120\nGL4 AL4 BL4\n");
  WriteWholeFile("b.mus", "120\nCL4\n");
  LoadTune("a.mus");
  // Loading CL4 overwrites slot 1 alone, so slot 3 still holds the B of a.mus; the count tells
  // which slots belong to the present tune.
  LoadTune("b.mus");
  EXPECT_EQ(TuneNoteCount(), 1);
  EXPECT_EQ(TuneSlot(1).pitch, 25);
  EXPECT_EQ(TuneSlot(3).pitch, 36);
}

TEST_F(LoadTuneTest, LongLinesCountOnlyTheirFirst255Characters) {
  // The second note begins at character 256 and so is not read.
  WriteWholeFile("a.mus", "120\r\nGL4" + std::string(252, ' ') + "AL4\r\nCL4\r\n");
  LoadTune("a.mus");
  ASSERT_EQ(TuneNoteCount(), 2);
  // Pitch 25 is the C of the next line, so the tail of a long line is dropped, not read as a line
  // of its own.
  EXPECT_EQ(TuneSlot(2).pitch, 25);
}

TEST_F(LoadTuneTest, KeepsTheFirst1024NotesOfAVeryLongFile) {
  std::string text = "120\n";
  for (int k = 0; k < 200; ++k) text += "CL4 DL4 EL4 FL4 GL4 AL4\n";  // 1200 notes
  WriteWholeFile("a.mus", text);
  LoadTune("a.mus");
  EXPECT_EQ(TuneNoteCount(), 1024);
  EXPECT_EQ(TuneSlot(1024).pitch, 30);  // 1024 = 170 * 6 + 4: the fourth, F
}

}  // namespace
