// The colour chooser in the running game: stepping the background, putting
// it back on CANCEL, choosing a text colour, the file written at exit, and
// the menu still open after a picker, whatever its answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "settings_panel_scenario.h"

namespace {

constexpr Point MenuText{277, 215}, MenuBackground{372, 215}, MenuExit{325, 237};
constexpr Point LeftArrow{285, 242}, RightArrow{345, 242};
constexpr Point PickerOk{407, 226}, PickerCancel{407, 259};
constexpr Point Swatch4{326, 218};  // colour 4: the fourth square of the top row
constexpr Point Swatch9{263, 243};  // colour 9: the first square of the second row
constexpr Point BetweenSwatches{273, 218};

struct Seen {
  int backgroundColour, paletteEntry0, textColour;
};

Seen Look() { return {game.backgroundColour, GetPaletteEntry(0), game.textColour}; }

TEST(ColourChooserScenario, StepsWrapCancelRestoresAndTheChoiceIsSaved) {
  PanelScenario scenario;
  if (!scenario.HasData()) GTEST_SKIP() << "no generated data files";
  scenario.WriteSetup();
  scenario.WritePreferences("bkcolor=47;\r\n");
  std::vector<Seen> seen;
  auto look = [&](uint64_t) { seen.push_back(Look()); };
  auto click = [](Point p) { return [p](uint64_t now) { Click(now, p); }; };
  StepScript script;
  script.When(ReadyDialogShown, click(GoButton));
  script.When(PlayRunning, [](uint64_t) {});
  script.After(600, click(ColourButton));
  script.After(600, click(MenuBackground));
  script.After(600, look);             // 0: 47 on entry
  script.After(1, click(RightArrow));  // 1: 47 -> 2
  script.After(500, look);
  script.After(1, click(LeftArrow));  // 2: 2 -> 47
  script.After(500, look);
  script.After(1, click(LeftArrow));  // 3: 47 -> 46
  script.After(500, look);
  script.After(1, click(PickerCancel));  // 4: back to 47
  script.After(500, look);
  script.After(1, click(MenuBackground));
  script.After(600, click(RightArrow));
  script.After(500, click(PickerOk));  // 5: 2 kept
  script.After(500, look);
  script.After(1, click(MenuText));
  script.After(600, click(Swatch4));  // 6: text colour 4 at once
  script.After(300, look);
  script.After(1, click(PickerOk));
  script.After(500, click(MenuExit));
  script.After(600, click(ExitIcon));
  script.After(600, click(AskExitOk));
  script.When(ExitScreenShown, [](uint64_t) { headless::PushKey(13); });
  RUN_SCENARIO(scenario, script);

  ASSERT_EQ(seen.size(), 7u);
  const int expected[][3] = {{47, 47, 15}, {2, 2, 15}, {47, 47, 15}, {46, 46, 15},
                             {47, 47, 15}, {2, 2, 15}, {2, 2, 4}};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("look " + std::to_string(i));
    EXPECT_EQ(seen[i].backgroundColour, expected[i][0]);
    EXPECT_EQ(seen[i].paletteEntry0, expected[i][1]);
    EXPECT_EQ(seen[i].textColour, expected[i][2]);
  }
  EXPECT_EQ(scenario.ReadPreferences(),
            "level=1;\r\nmusic=on;\r\nsound=on;\r\ntextcolor=4;\r\nbkcolor=2;\r\n");
}

// Taps, each far from the one before: the menu and the picker act on the
// first tap where it lands.
TEST(ColourChooserScenario, TapsActWhereTheyLand) {
  PanelScenario scenario;
  if (!scenario.HasData()) GTEST_SKIP() << "no generated data files";
  scenario.WriteSetup();
  scenario.WritePreferences("");
  int textColourPicked = -1;
  auto tap = [](Point p) { return [p](uint64_t now) { Tap(now, p); }; };
  StepScript script;
  script.When(ReadyDialogShown, tap(GoButton));
  script.When(PlayRunning, [](uint64_t) {});
  script.After(600, tap(ColourButton));
  script.After(600, tap(MenuText));
  script.After(600, tap(Swatch4));
  script.After(300, [&](uint64_t) { textColourPicked = game.textColour; });
  script.After(1, tap(PickerOk));
  script.After(500, tap(MenuExit));
  script.After(600, tap(ExitIcon));
  script.After(600, tap(AskExitOk));
  script.When(ExitScreenShown, [](uint64_t) { headless::PushKey(13); });
  RUN_SCENARIO(scenario, script);
  EXPECT_EQ(textColourPicked, 4) << "TEXT opened its picker and the swatch was chosen";
  EXPECT_NE(scenario.ReadPreferences().find("textcolor=4;"), std::string::npos);
}

TEST(ColourChooserScenario, AColourWithoutASwatchSurvivesCancelAndOk) {
  PanelScenario scenario;
  if (!scenario.HasData()) GTEST_SKIP() << "no generated data files";
  scenario.WriteSetup();
  // 8 (black glyphs) has no swatch; 7, the face grey, is not read.
  scenario.WritePreferences("textcolor=8;\r\n");
  std::vector<int> colours;
  auto look = [&](uint64_t) { colours.push_back(game.textColour); };
  auto click = [](Point p) { return [p](uint64_t now) { Click(now, p); }; };
  StepScript script;
  script.When(ReadyDialogShown, click(GoButton));
  script.When(PlayRunning, [](uint64_t) {});
  script.After(600, click(ColourButton));
  script.After(600, click(MenuText));
  script.After(600, look);                  // 0: 8, no swatch selected
  script.After(1, click(BetweenSwatches));  // 1: nothing
  script.After(300, look);
  script.After(1, click(Swatch9));  // 2: 9 at once
  script.After(300, look);
  script.After(1, click(PickerCancel));  // 3: back to 8
  script.After(500, look);
  script.After(1, click(MenuText));
  script.After(600, click(PickerOk));  // 4: OK keeps 8
  script.After(500, look);
  script.After(1, click(MenuExit));
  script.After(600, look);  // 5: the menu has closed; still 8
  RUN_SCENARIO(scenario, script);
  EXPECT_EQ(colours, (std::vector<int>{8, 8, 9, 8, 8, 8}));
}

// CANCEL, the close box and Esc in either picker return to the menu, which
// stays open until its own E X I T. The pickers open with the pointer on the
// menu's E X I T, where Esc leaves it.
enum class PickerAnswer { Cancel, CloseBox, Esc };
struct PickerCase {
  const char* name;
  Point target;
  PickerAnswer answer;
};

class PickerCancelled : public ::testing::TestWithParam<PickerCase> {};

TEST_P(PickerCancelled, TheMenuStaysOpen) {
  constexpr Point PickerCloseBox{424, 194};
  const auto menuUp = [] { return GetPixel(240, 160) == 1; };  // its blue title bar
  PanelScenario scenario;
  if (!scenario.HasData()) GTEST_SKIP() << "no generated data files";
  scenario.WriteSetup();
  const PickerCase& c = GetParam();
  bool upAfterPicker = false, upAfterExit = true;
  auto click = [](Point p) { return [p](uint64_t now) { Click(now, p); }; };
  StepScript script;
  script.When(ReadyDialogShown, click(GoButton));
  script.When(PlayRunning, [](uint64_t) {});
  script.After(600, click(ColourButton));
  script.After(600, click(c.target));
  script.After(600, [&](uint64_t now) {
    switch (c.answer) {
      case PickerAnswer::Cancel:
        Click(now, PickerCancel);
        break;
      case PickerAnswer::CloseBox:
        Click(now, PickerCloseBox);
        break;
      case PickerAnswer::Esc:
        headless::KeyAt(now + 1, 27);
        break;
    }
  });
  script.After(600, [&](uint64_t) { upAfterPicker = menuUp(); });
  script.After(1, click(MenuExit));
  script.After(600, [&](uint64_t) { upAfterExit = menuUp(); });
  RUN_SCENARIO(scenario, script);
  EXPECT_TRUE(upAfterPicker) << "the menu closed with the picker";
  EXPECT_FALSE(upAfterExit) << "E X I T closes the menu";
}

INSTANTIATE_TEST_SUITE_P(
    EveryCancel, PickerCancelled,
    ::testing::Values(PickerCase{"TextCancel", MenuText, PickerAnswer::Cancel},
                      PickerCase{"TextCloseBox", MenuText, PickerAnswer::CloseBox},
                      PickerCase{"TextEsc", MenuText, PickerAnswer::Esc},
                      PickerCase{"BackgroundCancel", MenuBackground, PickerAnswer::Cancel},
                      PickerCase{"BackgroundCloseBox", MenuBackground, PickerAnswer::CloseBox},
                      PickerCase{"BackgroundEsc", MenuBackground, PickerAnswer::Esc}),
    [](const ::testing::TestParamInfo<PickerCase>& info) { return std::string(info.param.name); });

}  // namespace
