// The help browser on the headless back end: the panel's hover and click
// handlers driven the way the main loop drives them, and the modal pages
// and menus answered through a step script while they are open.
#include <gtest/gtest.h>

#include <set>

#include "assets/image_store.h"
#include "core/game_state.h"
#include "help/help_items.h"
#include "help/help_layout.h"
#include "help/help_menu.h"
#include "help_test_driver.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "widgets/bevel.h"

namespace {

// Rows are numbered from 1, and each raised one adds 1 to the sum. Items above HelpRowCount, such
// as the buttons, are not counted, so a result of 1 means the raised frame sits on a single row.
int RaisedRows() {
  int raised = 0;
  for (int k = 1; k <= HelpRowCount; ++k) raised += RowRaised(k);
  return raised;
}

// A topic runs its own wait loop inside ClickStep, which returns only when the topic has closed.
// Whatever is to answer a page or menu must therefore be installed as a step script before the
// click; code after the click sees the screen the topic left behind.
class HelpBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ASSERT_TRUE(InitGraph());
    ResetMouse();
    game = GameState{};
    game.beforeStart = false;
    game.musicOn = false;
    game.soundOn = false;
    DrawGameScreenStandIn();
    ShowPointer();
  }
  // The hook goes first: a script left by a failed test may refer to that test's locals, which no
  // longer exist at this point.
  void TearDown() override {
    headless::SetStepHook(nullptr);
    CloseGraph();
  }

  // A busy backdrop, so a page or menu that restored the wrong pixels
  // shows, and the help panel and label frames as the game draws them.
  static void DrawGameScreenStandIn() {
    for (int y = 0; y < ScreenHeight; ++y) {
      // The colour changes every 5 pixels across and every 3 down: (12, 7) gives 2 + 2 = 4, while
      // (15, 7) gives 3 + 2 = 5. An area put back 5 pixels too far to the right is thus off by one
      // colour everywhere.
      for (int x = 0; x < ScreenWidth; ++x) PutPixel(x, y, (x / 5 + y / 3) % 16);
    }
    SetFillStyle(7);
    Bar(484, 118, 622, 347);
    Bar(478, 360, 548, 389);
    Bar(558, 360, 628, 389);
    // Plain copying is set before the bevels, and a topic must leave it in force when it closes.
    SetWriteMode(CopyPut);
    DrawBevel(Bevel::Raised, 478, 360, 548, 389);
    DrawBevel(Bevel::Raised, 558, 360, 628, 389);
  }

  // One wait step of the main loop, as far as the help menu is concerned:
  // the click goes to the menu before the hover check marks anything.
  static void MainStep() {
    ClickStep();
    HelpMenuHover();
  }
  // The same step up to the click handling: what a topic leaves behind.
  static void ClickStep() {
    // The clock moves on by 1 ms before the pointer is polled, so input scheduled for NowMs() + 1
    // has come due by the time this step looks for it.
    Delay(1);
    PollPointer();
    if (MouseClicked(1) || KeyClick) {
      // Cleared before the handler runs, because the handler may stay in a topic for a long time
      // and the same key click must not count again there.
      KeyClick = false;
      HelpMenuClick();
    }
  }

  static void MoveTo(Spot p) { headless::MovePointer(p.x, p.y); }

  // Rests the pointer on item k, then clicks there in a later step.
  static void RestAndClick(int k) {
    MoveTo(ItemCentre(k));
    // This step sets the hover mark of item k. Without it the click would find no marked item and
    // open nothing.
    MainStep();
    ClickHere();
  }
  // A click of the pointer where it is, seen by the next step; the button
  // comes up while the topic it opens is showing, as a player's would.
  static void ClickHere() {
    headless::ClickAt(headless::NowMs() + 1, MouseState.x, MouseState.y);
    ClickStep();
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the folder lasts for the
  // whole test.
  ScenarioDir dir;
};

TEST_F(HelpBrowserTest, ARowIsRaisedOnceAndTheFrameMovesInOneStep) {
  MoveTo(ItemCentre(3));
  MainStep();
  EXPECT_TRUE(RowRaised(3));
  EXPECT_TRUE(game.helpHover[3]);
  // The frame version serves as a drawing detector: if it is unchanged after 50 steps, nothing was
  // drawn in them.
  const uint64_t version = FrameVersion();
  for (int i = 0; i < 50; ++i) MainStep();
  EXPECT_EQ(FrameVersion(), version) << "resting on a row redraws it";
  EXPECT_TRUE(RowRaised(3));

  MoveTo(ItemCentre(4));
  MainStep();
  EXPECT_TRUE(RowFlat(3));
  EXPECT_TRUE(RowRaised(4));
  EXPECT_EQ(RaisedRows(), 1);

  headless::MovePointer(300, 300);
  MainStep();
  EXPECT_EQ(RaisedRows(), 0);
  for (int k = 1; k <= HelpItemCount; ++k) EXPECT_FALSE(game.helpHover[k]) << k;
  const uint64_t flat = FrameVersion();
  // The last three spots are near misses: y 350 lies between the panel's bottom edge (347) and the
  // labels' top (360), x 553 between the two labels (548 and 558), and x 470 left of the panel's
  // edge (484).
  for (const Spot p : {Spot{100, 100}, Spot{552, 350}, Spot{553, 375}, Spot{470, 200}}) {
    headless::MovePointer(p.x, p.y);
    MainStep();
  }
  EXPECT_EQ(FrameVersion(), flat) << "moving about outside the items draws";
}

TEST_F(HelpBrowserTest, ButtonsAreMarkedWithoutDrawingAndARowStaysRaisedUnderAButton) {
  MoveTo(ItemCentre(6));
  MainStep();
  ASSERT_TRUE(RowRaised(6));
  const uint64_t version = FrameVersion();
  MoveTo(ItemCentre(7));  // a jump straight from row 6 onto the label area
  MainStep();
  EXPECT_TRUE(game.helpHover[7]);
  // Hover marks are not exclusive: row 6 keeps its mark and its frame while button 7 is marked
  // too. Both are dropped only once the pointer is on no item.
  EXPECT_TRUE(game.helpHover[6]);
  EXPECT_TRUE(RowRaised(6));
  EXPECT_EQ(FrameVersion(), version);
  headless::MovePointer(552, 392);  // below the buttons: no item
  MainStep();
  EXPECT_TRUE(RowFlat(6));
  EXPECT_FALSE(game.helpHover[7]);
}

TEST_F(HelpBrowserTest, AClickInTheStepThePointerArrivesOpensNothing) {
  const HelpPageLayout& page = *PanelPageForItem(2);
  const DecodedImage image = DataImage(page.fileName);
  MoveTo(ItemCentre(2));
  // The button is already down in the step that brings the pointer to the row. The click handler
  // runs first and finds no mark; the hover check then sets it, too late for this press.
  headless::SetButtons(1);
  MainStep();
  EXPECT_TRUE(game.helpHover[2]);
  EXPECT_FALSE(ScreenShows(image, page.page.x1, page.page.y1, page.okFrame.x1, page.okFrame.y1,
                           page.okFrame.x2, page.okFrame.y2));
  headless::SetButtons(0);
  MainStep();
  // Taken with row 2 raised under the resting pointer. Closing the page leaves the row flat, so
  // one more MainStep has to raise it again before the screens can be compared.
  const auto before = Screen();
  bool shown = false;
  StepScript script;
  script.When(
      [&] {
        return ScreenShows(image, page.page.x1, page.page.y1, page.okFrame.x1, page.okFrame.y1,
                           page.okFrame.x2, page.okFrame.y2);
      },
      [&] {
        shown = true;
        headless::PushKey(27);
      });
  script.Install();
  ClickHere();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(game.helpHover[2]);
  EXPECT_TRUE(RowFlat(2));
  EXPECT_EQ(headless::PointerShowLevel(), 0);
  EXPECT_EQ(GetWriteMode(), CopyPut);
  MainStep();
  EXPECT_TRUE(Screen() == before);
}

enum class Close { Ok, CloseBox, Esc };

// Called from the step hook while the page is waiting, so it only supplies the input; the page
// acts on it afterwards.
void CloseThePage(const HelpPageLayout& page, Close how) {
  switch (how) {
    case Close::Ok: {
      const auto c = Centre(page.okFrame);
      ClickSoon(c.x, c.y);
      break;
    }
    case Close::CloseBox: {
      const auto c = Centre(page.closeBox);
      ClickSoon(c.x, c.y);
      break;
    }
    case Close::Esc:
      headless::PushKey(27);
      break;
  }
}

// The corner a menu opens at for the pointer at item k's centre.
Spot MenuCorner(const HelpMenuLayout& menu, int k) {
  const auto p = ItemCentre(k);
  // Only x is limited, so that the menu does not run past the right edge: with a limit of 535, a
  // pointer at x 600 opens it at 535 and one at 500 opens it at 500.
  return {std::min(p.x, menu.maxCornerX), p.y};
}

class EveryItem : public HelpBrowserTest, public ::testing::WithParamInterface<Close> {};

TEST_P(EveryItem, OpensItsTopicClosesAndRestoresTheScreen) {
  for (int k = 1; k <= HelpItemCount; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    MoveTo(ItemCentre(k));
    MainStep();
    const auto before = Screen();
    // Null for an item that leads straight to a page. Otherwise the menu comes first and its entry
    // 1 is chosen; entries and their pages count from 1.
    const HelpMenuLayout* menu = MenuForItem(k);
    const HelpPageLayout& page = menu ? menu->pages[1] : *PanelPageForItem(k);
    const DecodedImage pageImage = DataImage(page.fileName);
    bool menuShown = false, pageShown = false;
    StepScript script;
    if (menu) {
      const auto corner = MenuCorner(*menu, k);
      const DecodedImage plain = DataImage(menu->plainImage);
      // The image and the corner are captured by copy because they are locals of this block and
      // are gone when the script runs. The flags are declared outside it and can be captured by
      // reference.
      script.When([plain, corner] { return ScreenShows(plain, corner.x, corner.y); },
                  [&, corner] {
                    menuShown = true;
                    const auto entry = Centre(MenuEntryRect(*menu, corner.x, corner.y, 1));
                    ClickSoon(entry.x, entry.y);
                  });
    }
    script.When(
        [&] {
          return ScreenShows(pageImage, page.page.x1, page.page.y1, page.okFrame.x1,
                             page.okFrame.y1, page.okFrame.x2, page.okFrame.y2);
        },
        [&] {
          pageShown = true;
          CloseThePage(page, GetParam());
        });
    script.Install();
    ClickHere();
    // Removed before the main steps below, so that a script that never finished cannot act on
    // them.
    headless::SetStepHook(nullptr);
    EXPECT_EQ(menuShown, menu != nullptr);
    EXPECT_TRUE(pageShown);
    EXPECT_FALSE(game.helpHover[k]);
    EXPECT_EQ(headless::PointerShowLevel(), 0);
    EXPECT_EQ(HeldImageCount(-1), 0);
    // Closing by a button moved the pointer away. It has to rest on item k again, because the
    // earlier screen was taken with that item under the pointer.
    MoveTo(ItemCentre(k));
    MainStep();
    EXPECT_TRUE(Screen() == before) << "the screen under the topic was not restored";
    headless::MovePointer(300, 300);
    MainStep();
  }
}

INSTANTIATE_TEST_SUITE_P(HelpTopics, EveryItem,
                         ::testing::Values(Close::Ok, Close::CloseBox, Close::Esc),
                         [](const auto& info) {
                           switch (info.param) {
                             case Close::Ok:
                               // Each branch builds a std::string, since a lambda without a
                               // declared return type must return the same type everywhere.
                               return std::string("OkButton");
                             case Close::CloseBox:
                               return std::string("CloseBox");
                             default:
                               return std::string("Escape");
                           }
                         });

TEST_F(HelpBrowserTest, AClickInsideAPageButOffItsButtonsDoesNothing) {
  const HelpPageLayout& page = *PanelPageForItem(1);
  int stillOpen = 0;
  StepScript script;
  // The page is sampled 100 ms after the stray click, long enough for a wrong close to show. Esc
  // then ends the page, without which RestAndClick would not return.
  script.After(300, [&] { ClickSoon(250, 200); })
      .After(100, [&] { stillOpen = GetPixel(page.page.x1 + 20, page.page.y1 + 10) == 1; })
      .After(1, [] { headless::PushKey(27); });
  script.Install();
  RestAndClick(1);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(stillOpen);
}

TEST_F(HelpBrowserTest, TheRulesMenuKeepsOnScreenAndSwapsItsImageOncePerChange) {
  const HelpMenuLayout& rules = *MenuForItem(6);
  const int x = 535, y = ItemCentre(6).y;  // opened with the pointer at x 600
  const auto entry = [&](int k) { return Centre(MenuEntryRect(rules, x, y, k)); };
  MoveTo({600, y});
  MainStep();
  const auto before = Screen();
  // Failed checks are collected by name while the menu is open and reported once it has closed.
  std::vector<std::string> checks;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) checks.push_back(what);
  };
  uint64_t version = 0;
  StepScript script;
  // Marking entry k shows the image numbered k + 1: entry 2 gives rule3.mnu, entry 3 gives
  // rule4.mnu, and no entry gives rule1.mnu. The last step clicks outside the menu, which closes
  // it and lets RestAndClick return.
  script.After(200, [&] { expect(ScreenShows(DataImage("rule1.mnu"), x, y), "plain menu at 535"); })
      .After(1, [&] { headless::MovePointer(entry(2).x, entry(2).y); })
      .After(5,
             [&] {
               expect(ScreenShows(DataImage("rule3.mnu"), x, y), "entry 2 marked");
               version = FrameVersion();
             })
      .After(40, [&] { expect(FrameVersion() == version, "entry 2 drawn again while resting"); })
      .After(1, [&] { headless::MovePointer(entry(3).x, entry(3).y); })
      .After(5,
             [&] {
               expect(ScreenShows(DataImage("rule4.mnu"), x, y), "entry 3 marked");
               expect(FrameVersion() != version, "entry 3 not drawn");
               version = FrameVersion();
             })
      .After(40, [&] { expect(FrameVersion() == version, "entry 3 drawn again while resting"); })
      // The 2-pixel border beside the entries belongs to none: a click there does nothing.
      .After(1, [&] { ClickSoon(x + 1, entry(3).y); })
      .After(100, [&] { expect(ScreenShows(DataImage("rule4.mnu"), x, y), "border click"); })
      .After(1, [&] { headless::MovePointer(100, 100); })
      .After(5, [&] { expect(ScreenShows(DataImage("rule1.mnu"), x, y), "plain again outside"); })
      .After(1, [&] { ClickSoon(100, 100); });
  script.Install();
  RestAndClick(6);
  headless::SetStepHook(nullptr);
  EXPECT_TRUE(script.Finished());
  for (const auto& failed : checks) ADD_FAILURE() << failed;
  EXPECT_EQ(HeldImageCount(-1), 0);
  // Back to x 600 on row 6, where the pointer was when the earlier screen was taken.
  MoveTo({600, y});
  MainStep();
  EXPECT_TRUE(Screen() == before) << "a click outside the menu left something behind";
}

TEST_F(HelpBrowserTest, MenusOpenAtTheirCornerAndLeadToTheChosenPage) {
  struct Case {
    int item;
    Spot pointer;
    Spot corner;
    int entry;
  } cases[] = {
      {4, {600, 240}, {487, 240}, 5},  // heads: x capped at 487
      {6, {500, 320}, {500, 320}, 3},  // rules below the cap: at the pointer
      {7, {530, 380}, {530, 380}, 2},  // exceptions: at the pointer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    const HelpMenuLayout& menu = *MenuForItem(c.item);
    const HelpPageLayout& page = menu.pages[c.entry];
    bool menuAtCorner = false, pageShown = false;
    StepScript script;
    script.After(200, [&] {
      menuAtCorner = ScreenShows(DataImage(menu.plainImage), c.corner.x, c.corner.y);
      // Entry rectangles depend on the corner, so the click goes astray if the menu opened
      // anywhere but at the expected one.
      const auto e = Centre(MenuEntryRect(menu, c.corner.x, c.corner.y, c.entry));
      ClickSoon(e.x, e.y);
    });
    script.After(400, [&] {
      pageShown = ScreenShows(DataImage(page.fileName), page.page.x1, page.page.y1, page.okFrame.x1,
                              page.okFrame.y1, page.okFrame.x2, page.okFrame.y2);
      headless::PushKey(27);
    });
    script.Install();
    // RestAndClick is no use here: it goes to the item's centre, while the corner under test
    // follows from the pointer's exact position.
    MoveTo(c.pointer);
    MainStep();
    ClickHere();
    headless::SetStepHook(nullptr);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(menuAtCorner);
    EXPECT_TRUE(pageShown);
    headless::MovePointer(300, 300);
    MainStep();
  }
}

TEST_F(HelpBrowserTest, EscClosesAMenuWithoutASound) {
  game.soundOn = true;
  size_t soundsBeforeEsc = 0;
  StepScript script;
  script.After(300, [&] {
    // Counted just before Esc, so whatever the log gains afterwards comes from closing the menu.
    soundsBeforeEsc = headless::SpeakerLog().size();
    headless::PushKey(27);
  });
  script.Install();
  RestAndClick(7);
  EXPECT_TRUE(script.Finished());
  EXPECT_GT(soundsBeforeEsc, 0u);  // the press itself answers with the rising sweep
  EXPECT_EQ(headless::SpeakerLog().size(), soundsBeforeEsc);
}

class HelpMusicTest : public HelpBrowserTest {
 protected:
  // The tune files must be in the folder before LoadTune reads one. The music setting is left to
  // the caller, and a test that calls this has to unhook the timer itself.
  void StartMusic() {
    RestoreTuneFiles();
    HookTimer();
    TuneIndex = 1;
    LoadTune(TuneFileNames[1]);
    StartTune();
  }
  // Goes through the rules menu to the page of entry 1 and closes that page with Esc.
  void ChooseRuleAndClose() {
    const HelpMenuLayout& rules = *MenuForItem(6);
    const auto corner = MenuCorner(rules, 6);
    StepScript script;
    script.After(200, [&] {
      const auto e = Centre(MenuEntryRect(rules, corner.x, corner.y, 1));
      ClickSoon(e.x, e.y);
    });
    script.After(400, [] { headless::PushKey(27); });
    script.Install();
    RestAndClick(6);
    headless::SetStepHook(nullptr);
    EXPECT_TRUE(script.Finished());
  }
};

TEST_F(HelpMusicTest, ClosingAPageOpenedFromAMenuAdvancesTheTuneByOne) {
  game.musicOn = true;
  StartMusic();
  ChooseRuleAndClose();
  // StartMusic set the index to 1, so a single advance gives 2; a second one, for the menu as well
  // as the page, would show here.
  EXPECT_EQ(TuneIndex, 2);
  UnhookTimer();
}

TEST_F(HelpMusicTest, WithMusicOffTheTopicsLeaveThePlayerAlone) {
  StartMusic();
  StopTune();
  game.musicOn = false;
  ChooseRuleAndClose();
  // The first script is used up, so the panel page needs its own Esc. The index must still be 1
  // after both ways into a page.
  StepScript closePage;
  closePage.After(300, [] { headless::PushKey(27); });
  closePage.Install();
  RestAndClick(1);  // and a panel page
  EXPECT_TRUE(closePage.Finished());
  EXPECT_EQ(TuneIndex, 1);
  UnhookTimer();
}

}  // namespace
