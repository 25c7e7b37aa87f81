// The help menu inside the whole program: the main loop's order of click
// and hover, a page over a running game, and the music rotation that a
// closed topic moves on by one tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/game_state.h"
#include "help/help_items.h"
#include "help/help_layout.h"
#include "help_test_driver.h"
#include "music/tune_player.h"
#include "program/program.h"
#include "program/program_run.h"
#include "support/stand_in_data.h"

namespace {

bool PageShown(const HelpPageLayout& page, const DecodedImage& image) {
  return ScreenShows(image, page.page.x1, page.page.y1, page.okFrame.x1, page.okFrame.y1,
                     page.okFrame.x2, page.okFrame.y2);
}

// The screen but the clock, which a page may update while it is open.
std::vector<uint8_t> ScreenButClock() {
  auto screen = Screen();
  for (int y = 435; y <= 460; ++y) {
    for (int x = 510; x <= 600; ++x) screen[static_cast<size_t>(y) * ScreenWidth + x] = 0;
  }
  return screen;
}

class HelpProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Options options;
    options.virtualTimeLimitMs = 5 * 60 * 1000;
    headless::Reset(options);
    // Stand-ins first for any file the generator does not make yet, then
    // every generated file over them: the help images are the real ones.
    WriteStandInDataFiles(dir.path);
    for (const std::string& name : GeneratedDataFiles()) {
      std::filesystem::copy_file(GeneratedDataDir() + "/" + name, dir.path + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // No opening, and a tick only every 30 s, so the board stands still
    // while the script looks at the screen.
    WriteWholeFile(dir.path + "/glyfall2.cfg", "openingonoff=off;\r\ndefinedspeed=30000;\r\n");
  }
  // Runs the program, pressing GO when the READY dialog waits and starting
  // the script 400 ms into play (after the first tick).
  int Run(StepScript& script) {
    bool goPressed = false, started = false;
    headless::SetStepHook([&](uint64_t now) {
      if (programRun.stage == ProgramStage::Ready && !goPressed) {
        goPressed = true;
        headless::PushKey(13);
      }
      if (programRun.stage == ProgramStage::Play && !started && now > 0) {
        started = true;
        playStartMs = now;
      }
      if (started && now >= playStartMs + 400) script.Step(now);
      if (script.Finished()) headless::RequestQuit();
    });
    const int exitCode = RunGlyfall();
    headless::SetStepHook(nullptr);
    return exitCode;
  }
  ScenarioDir dir{false};
  uint64_t playStartMs = 0;
};

TEST_F(HelpProgramTest, TheMainLoopMarksAfterTheClickAndOpensOnTheNextClick) {
  const HelpPageLayout& page = *PanelPageForItem(2);
  const DecodedImage image = DataImage(page.fileName);
  std::vector<std::string> failed;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) failed.push_back(what);
  };
  std::vector<uint8_t> panel, before;
  StepScript script;
  script.After(0, [] { headless::MovePointer(ItemCentre(3).x, ItemCentre(3).y); })
      .After(5,
             [&] {
               expect(RowRaised(3), "row 3 raised");
               panel = Screen();
             })
      .After(100, [&] { expect(Screen() == panel, "resting on row 3 changed the screen"); })
      .After(0, [] { headless::MovePointer(ItemCentre(4).x, ItemCentre(4).y); })
      .After(2, [&] { expect(RowFlat(3) && RowRaised(4), "frame moved to row 4"); })
      .After(0, [] { headless::MovePointer(300, 300); })
      .After(2, [&] { expect(RowFlat(4), "row 4 lowered"); })
      // Move and press in the same step: the click comes before the mark.
      .After(0, [] { headless::ClickAt(headless::NowMs() + 1, ItemCentre(2).x, ItemCentre(2).y); })
      .After(300,
             [&] {
               expect(!PageShown(page, image), "the arrival click opened the page");
               expect(game.helpHover[2], "row 2 marked");
               before = ScreenButClock();
               ClickSoon(ItemCentre(2).x, ItemCentre(2).y);
             })
      .When([&] { return PageShown(page, image); }, [] { headless::PushKey(27); })
      .After(50, [&] { expect(ScreenButClock() == before, "the screen under the page restored"); });
  EXPECT_EQ(Run(script), 0);
  EXPECT_TRUE(script.Finished()) << "stopped after step " << script.StepsDone();
  for (const auto& what : failed) ADD_FAILURE() << what;
}

// Taps: the pointer jumps and the button goes down in the same
// millisecond, each far from the one before. The page's OK and a menu's
// entry act on the first tap where it lands.
TEST_F(HelpProgramTest, TapsOpenAndClosePagesWhereTheyLand) {
  const HelpPageLayout& page = *PanelPageForItem(2);
  const DecodedImage image = DataImage(page.fileName);
  const HelpMenuLayout& rules = *MenuForItem(6);
  const Spot corner{std::min(ItemCentre(6).x, rules.maxCornerX), ItemCentre(6).y};
  const HelpPageLayout& menuPage = rules.pages[2];
  const DecodedImage menuImage = DataImage(menuPage.fileName);
  auto tap = [](Spot s) { headless::ClickAt(headless::NowMs() + 1, s.x, s.y); };
  std::vector<std::string> failed;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) failed.push_back(what);
  };
  StepScript script;
  // The first tap on an item marks it, the second opens its page.
  script.After(0, [&] { tap(ItemCentre(2)); })
      .After(300, [&] { tap(ItemCentre(2)); })
      .When([&] { return PageShown(page, image); }, [&] { tap(Centre(page.okFrame)); })
      .After(400, [&] { expect(!PageShown(page, image), "one tap on OK closed the page"); })
      .After(0, [&] { tap(ItemCentre(6)); })
      .After(300, [&] { tap(ItemCentre(6)); })
      .After(400, [&] { tap(Centre(MenuEntryRect(rules, corner.x, corner.y, 2))); })
      .After(400,
             [&] {
               expect(PageShown(menuPage, menuImage),
                      "one tap on the menu's entry opened its page");
               tap(Centre(menuPage.okFrame));
             })
      .After(400, [&] { expect(!PageShown(menuPage, menuImage), "one tap on OK closed it"); });
  EXPECT_EQ(Run(script), 0);
  EXPECT_TRUE(script.Finished()) << "stopped after step " << script.StepsDone();
  for (const auto& what : failed) ADD_FAILURE() << what;
}

// A menu closed without a choice, or the page chosen from it closed by Esc
// or OK: the music resumes once, with the next tune of the rotation.
enum class MenuClose { NoChoice, PageEsc, PageOk };

class HelpMenuMusic : public HelpProgramTest, public ::testing::WithParamInterface<MenuClose> {};

TEST_P(HelpMenuMusic, ClosingResumesTheMusicOnce) {
  const HelpMenuLayout& rules = *MenuForItem(6);
  const Spot corner{std::min(ItemCentre(6).x, rules.maxCornerX), ItemCentre(6).y};
  const HelpPageLayout& page = rules.pages[2];
  const DecodedImage image = DataImage(page.fileName);
  int tuneBefore = 0;
  size_t speakerFrom = 0;
  StepScript script;
  script.After(0, [] { headless::MovePointer(ItemCentre(6).x, ItemCentre(6).y); }).After(5, [&] {
    tuneBefore = TuneIndex;
    ClickSoon(ItemCentre(6).x, ItemCentre(6).y);
  });
  if (GetParam() == MenuClose::NoChoice) {
    script.After(300, [&] { headless::PushKey(27); });
  } else {
    script
        .After(300,
               [&] {
                 const Spot entry = Centre(MenuEntryRect(rules, corner.x, corner.y, 2));
                 ClickSoon(entry.x, entry.y);
               })
        .When([&] { return PageShown(page, image); },
              [&] {
                if (GetParam() == MenuClose::PageEsc) {
                  headless::PushKey(27);
                } else {
                  const Spot ok = Centre(page.okFrame);
                  ClickSoon(ok.x, ok.y);
                }
              });
  }
  // Past the press sound, the music alone.
  script.After(400, [&] { speakerFrom = headless::SpeakerLog().size(); }).After(1000, [] {});
  ASSERT_TRUE(game.musicOn);
  EXPECT_EQ(Run(script), 0);
  ASSERT_TRUE(script.Finished()) << "stopped after step " << script.StepsDone();
  EXPECT_EQ(tuneBefore, 1);
  EXPECT_EQ(TuneIndex, 2) << "tune 1 resumed, tune 2 next";
  const auto& log = headless::SpeakerLog();
  EXPECT_TRUE(std::any_of(log.begin() + static_cast<std::ptrdiff_t>(speakerFrom), log.end(),
                          [](const headless::SpeakerEvent& e) { return e.on; }))
      << "the music plays again";
}

INSTANTIATE_TEST_SUITE_P(EveryClose, HelpMenuMusic,
                         ::testing::Values(MenuClose::NoChoice, MenuClose::PageEsc,
                                           MenuClose::PageOk));

}  // namespace
