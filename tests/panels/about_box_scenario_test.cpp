// The About box in the running game: its picture area's timing, the ways to
// close it and the screen it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "settings_panel_scenario.h"

namespace {

constexpr Point AboutOk{400, 342}, AboutCloseBox{446, 194};
// The icon's face is redrawn by its press; everything else must come back.
constexpr int IconFaceX1 = 598, IconFaceX2 = 618, IconFaceY2 = 20;

// The box's OK frame is up (its light top edge).
bool AboutBoxShown() { return GraphActive() && GetPixel(380, 330) == 15; }

bool RowWiped(int y) {
  for (int x = 348; x <= 457; ++x) {
    if (GetPixel(x, y) != 7) return false;
  }
  return true;
}

int WipedRows() {
  int rows = 0;
  while (rows < 108 && RowWiped(222 + rows)) ++rows;
  return rows;
}

// The picture as it stands on the screen, clipped to it.
bool ShowsImage(const ScreenArea& image) {
  size_t i = 0;
  for (int y = image.y1; y <= image.y2; ++y) {
    for (int x = image.x1; x <= image.x2; ++x, ++i) {
      if (x < ScreenWidth && y < ScreenHeight && GetPixel(x, y) != image.pixels[i]) return false;
    }
  }
  return !image.pixels.empty();
}

// Differences between two screens outside the About icon's face.
int ChangedPixels(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  int changed = 0;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (x >= IconFaceX1 && x <= IconFaceX2 && y <= IconFaceY2) continue;
      const size_t i = static_cast<size_t>(y) * ScreenWidth + x;
      if (before[i] != after[i]) ++changed;
    }
  }
  return changed;
}

class AboutBoxScenario : public testing::Test {
 protected:
  void SetUp() override {
    if (!scenario.HasData()) GTEST_SKIP() << "no generated data files";
    scenario.WriteSetup();
  }
  PanelScenario scenario;
};

TEST_F(AboutBoxScenario, WipesThenAlternatesLogoAndAuthor) {
  const ScreenArea logo = ImageFileArea("kvt.blk", 346, 221);
  const ScreenArea author = ImageFileArea("author.blk", 348, 221);
  std::vector<uint8_t> before, after;
  struct Moment {
    int wipedRows;
    bool logo, author;
  };
  std::vector<Moment> moments;
  auto look = [&](uint64_t) {
    moments.push_back({WipedRows(), ShowsImage(logo), ShowsImage(author)});
  };
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t now) {
    before = CaptureScreen();
    Click(now, AboutIcon);
  });
  // Pass k of the box's loop shows at k ms after the box is first seen.
  script.When(AboutBoxShown, look);
  script.After(1249, look);  // 0: still the first wait
  script.After(1, look);     // 1: the first line, after 1200 + 50 passes
  script.After(5349, look);  // 2: 107 lines
  script.After(1, look);     // 3: the logo, after 1200 + 5400 passes
  script.After(9399, look);  // 4: 4000 + 5400 - 1 later: not yet the author
  script.After(1, look);     // 5: the author
  script.After(1, [](uint64_t) { headless::PushKey(27); });
  script.After(300, [&](uint64_t) { after = CaptureScreen(); });
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(moments.size(), 7u);
  EXPECT_EQ(moments[1].wipedRows, moments[0].wipedRows);
  EXPECT_GE(moments[2].wipedRows, 1);
  EXPECT_GE(moments[3].wipedRows, 107);
  EXPECT_TRUE(moments[4].logo);
  EXPECT_FALSE(moments[4].author);
  EXPECT_GE(moments[5].wipedRows, 107);
  EXPECT_TRUE(moments[6].author);
  // A picture that is not plain grey cannot show before it is drawn.
  if (std::count(author.pixels.begin(), author.pixels.end(), 7) != std::ssize(author.pixels)) {
    EXPECT_FALSE(moments[5].author);
  }
  if (std::count(logo.pixels.begin(), logo.pixels.end(), 7) != std::ssize(logo.pixels)) {
    EXPECT_FALSE(moments[3].logo);
  }
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(ChangedPixels(before, after), 0);
  EXPECT_FALSE(game.exitRequested);
}

// The 8x8 font's ink of `text`, drawn on a cleared screen at (0, 0). Call
// before the run (it starts and closes graphics).
ScreenArea ReferenceText(const std::string& text) {
  headless::Reset();
  InitGraph();
  SetColor(15);
  OutTextXY(0, 0, text);
  ScreenArea area = CaptureArea(0, 0, TextWidth(text) - 1, 7);
  CloseGraph();
  return area;
}

// Whether a captured screen shows `text` (its ink in `colour`, its paper in
// any other) with its top-left somewhere in the rectangle.
bool ShowsText(const std::vector<uint8_t>& screen, const ScreenArea& text, int colour, int x1,
               int y1, int x2, int y2) {
  const int w = text.x2 + 1, h = text.y2 + 1;
  if (screen.size() != static_cast<size_t>(ScreenWidth) * ScreenHeight) return false;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      bool same = true;
      for (int i = 0; same && i < w * h; ++i) {
        const uint8_t pixel = screen[static_cast<size_t>(y + i / w) * ScreenWidth + x + i % w];
        same = (text.pixels[i] != 0) == (pixel == colour);
      }
      if (same) return true;
    }
  }
  return false;
}

// Rows of plain face grey between the picture area's lowest drawn row and
// the OK button's top edge at y = 330.
int GreyRowsAboveOk() {
  int rows = 0;
  while (rows < 108 && RowWiped(329 - rows)) ++rows;
  return rows;
}

// Pixels of the picture area's inside (349..456) that are not `fill`
// within `marginPx` of its left or right side, from y1 to y2.
int InkNearTheSides(int fill, int marginPx, int y1, int y2) {
  int ink = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int i = 0; i < marginPx; ++i) {
      ink += (GetPixel(349 + i, y) != fill) + (GetPixel(456 - i, y) != fill);
    }
  }
  return ink;
}

TEST_F(AboutBoxScenario, EveryPictureKeepsClearOfTheOkButton) {
  std::vector<int> greyRows;
  int creditInkNearSides = -1;
  auto look = [&](uint64_t) { greyRows.push_back(GreyRowsAboveOk()); };
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t now) { Click(now, AboutIcon); });
  script.When(AboutBoxShown, look);       // the first picture
  script.After(6700, look);               // the logo (1200 + 5400 passes, and some)
  script.After(9500, [&](uint64_t now) {  // the credits card
    look(now);
    // the card's white inside, below its heading
    creditInkNearSides = InkNearTheSides(15, 4, 240, 320);
  });
  script.After(1, [](uint64_t) { headless::PushKey(27); });
  script.After(300, [](uint64_t) {});
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(greyRows.size(), 3u);
  for (size_t i = 0; i < greyRows.size(); ++i) EXPECT_GE(greyRows[i], 3) << "picture " << i;
  EXPECT_EQ(creditInkNearSides, 0) << "a credit line runs up to the card's frame";
}

TEST_F(AboutBoxScenario, SaysHowManyGlyphsExpertPlays) {
  std::vector<uint8_t> open;
  int expertRange = 0;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t now) { Click(now, LevelButton); });
  script.After(300, [&](uint64_t now) { Click(now, LevelButton); });
  script.After(300, [&](uint64_t now) { Click(now, AboutIcon); });
  script.When(AboutBoxShown, [&](uint64_t) {
    expertRange = game.glyphRange;  // EXPERT draws glyph numbers 0 .. glyphRange - 1
    open = CaptureScreen();
  });
  script.After(1, [](uint64_t) { headless::PushKey(27); });
  script.After(300, [](uint64_t) {});
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(game.level, 3);
  const std::string line = "OF " + std::to_string(expertRange) + " GLYPHS";
  // the box's left column, under the name, version and glyph blocks
  EXPECT_TRUE(ShowsText(open, ReferenceText(line), 8, 200, 280, 344 - TextWidth(line), 362))
      << "no \"" << line << "\" in the About box";
}

// The box opens with the pointer on OK. A tap elsewhere in the box (the
// pointer jumping there as the button goes down) leaves it open; a tap on
// the close box closes it.
TEST_F(AboutBoxScenario, TapsActWhereTheyLand) {
  constexpr Point InTheBox{260, 300};
  bool openAfterTap = false, openAfterClose = true;
  StepScript script;
  script.When(ReadyDialogShown, [](uint64_t now) { Tap(now, AboutIcon); });
  script.When(AboutBoxShown, [](uint64_t) {});
  script.After(500, [](uint64_t now) { Tap(now, InTheBox); });
  script.After(400, [&](uint64_t now) {
    openAfterTap = AboutBoxShown();
    Tap(now, AboutCloseBox);
  });
  script.After(400, [&](uint64_t) { openAfterClose = AboutBoxShown(); });
  RUN_SCENARIO(scenario, script);
  EXPECT_TRUE(openAfterTap) << "a tap away from OK closed the box";
  EXPECT_FALSE(openAfterClose) << "a tap on the close box left it open";
}

struct CloseWay {
  const char* name;
  Point click;  // or a key when key is not 0
  int key;
};

void PrintTo(const CloseWay& way, std::ostream* out) { *out << way.name; }

class AboutBoxClosing : public AboutBoxScenario, public testing::WithParamInterface<CloseWay> {};

TEST_P(AboutBoxClosing, RestoresTheScreenUnderIt) {
  const CloseWay way = GetParam();
  std::vector<uint8_t> before, open, after;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t now) {
    before = CaptureScreen();
    Click(now, AboutIcon);
  });
  script.When(AboutBoxShown, [](uint64_t) {});
  // Closing in the middle of the first wipe.
  script.After(2000, [&](uint64_t now) {
    open = CaptureScreen();
    if (way.key != 0) {
      headless::PushKey(way.key);
    } else {
      Click(now, way.click);
    }
  });
  script.After(400, [&](uint64_t) { after = CaptureScreen(); });
  // The READY dialog still answers: the box has closed.
  script.After(10, [](uint64_t now) { Click(now, LevelButton); });
  script.After(400, [](uint64_t) {});
  RUN_SCENARIO(scenario, script);
  ASSERT_FALSE(after.empty());
  EXPECT_GT(ChangedPixels(before, open), 0);
  EXPECT_EQ(ChangedPixels(before, after), 0);
  EXPECT_EQ(game.level, 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxClosing,
                         testing::Values(CloseWay{"Ok", AboutOk, 0},
                                         CloseWay{"CloseBox", AboutCloseBox, 0},
                                         CloseWay{"Esc", {}, 27}, CloseWay{"EnterOnOk", {}, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
