// Every data file in turn damaged three ways (emptied, cut to half, or its
// bytes replaced by random ones), then a whole game: the opening, READY, a
// minute of play with typing, every help item, the About box and the exit.
// The game must not crash or read out of bounds (the checking build runs
// this under AddressSanitizer), must leave cleanly, and must leave undrawn
// what it cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "hardening_support.h"
#include "help/help_layout.h"
#include "music/tune_player.h"
#include "platform/graph.h"

namespace {

enum class Damage { Empty, Half, Random };

struct DamageCase {
  std::string file;
  Damage damage;
};

std::vector<DamageCase> AllCases() {
  std::vector<std::string> files;
  for (int i = 1; i <= RequiredFileCount; ++i) files.push_back(RequiredFiles[i]);
  // The tune files too: the start-up restores them from its own copies.
  for (const char* tune : {"schmus.mus", "music1.mus", "music2.mus", "music3.mus"}) {
    files.push_back(tune);
  }
  std::vector<DamageCase> cases;
  for (const std::string& file : files) {
    for (Damage damage : {Damage::Empty, Damage::Half, Damage::Random}) {
      cases.push_back({file, damage});
    }
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<DamageCase>& info) {
  std::string name;
  for (char c : info.param.file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const char* kinds[] = {"_empty", "_half", "_random"};
  return name + kinds[static_cast<int>(info.param.damage)];
}

void DamageFile(const DamageCase& c, uint32_t seed) {
  std::string bytes = ReadWholeFile(c.file);
  switch (c.damage) {
    case Damage::Empty:
      bytes.clear();
      break;
    case Damage::Half:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Random: {
      std::mt19937 random(seed);
      for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
      break;
    }
  }
  WriteWholeFile(c.file, bytes);
}

bool AllOfColour(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (GetPixel(x, y) != colour) return false;
    }
  }
  return true;
}

void PrintTo(const DamageCase& c, std::ostream* out) {
  const char* kinds[] = {"emptied", "cut to half", "random bytes"};
  *out << c.file << " " << kinds[static_cast<int>(c.damage)];
}

// Entry k of a help menu opened with the pointer at (px, py): the menu's
// corner is the pointer, kept inside the screen and left of its limit.
HelpRect MenuEntryAtPointer(const HelpMenuLayout& menu, int px, int py, int k) {
  const int x = std::max(0, std::min({px, menu.maxCornerX, ScreenWidth - 1 - menu.widthPx}));
  const int y = std::max(0, std::min(py, ScreenHeight - 1 - menu.heightPx));
  return MenuEntryRect(menu, x, y, k);
}

class DamagedData : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedData, TheGameRunsThroughAndLeavesCleanly) {
  if (!HaveGeneratedData()) GTEST_SKIP() << "the data files have not been generated";
  const DamageCase& c = GetParam();
  // The tune files exist only once a first run has restored them.
  HardeningRun run("openingonoff=on;\r\n", "music=on;\r\nsound=on;\r\n");
  RestoreTuneFiles();
  DamageFile(c, static_cast<uint32_t>(std::hash<std::string>{}(c.file)));
  headless::Options options;
  options.virtualTimeLimitMs = 10 * 60 * 1000;
  headless::Reset(options);
  const TimerVector startVector = GetTimerVector();

  bool titleBarChecked = false, farewellChecked = false;
  bool titleBarBlank = true, farewellBlank = true;
  std::mt19937 random(7);
  uint64_t playFrom = 0;
  StepScript script;
  script.Then([&](uint64_t) {
    if (programRun.stage != ProgramStage::Ready) return false;
    return true;
  });
  script.Then([&](uint64_t now) {
    // What the title bar shows under the READY dialog.
    titleBarChecked = true;
    titleBarBlank = AllOfColour(0, 0, 639, 20, 1);
    PressAt(now + 500, GoX, GoY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (programRun.stage != ProgramStage::Play) return false;
    playFrom = now;
    return true;
  });
  // A minute of play: a code of a block on the field, or a few stray
  // letters, every 400 ms.
  script.Then([&](uint64_t now) {
    if ((now - playFrom) % 400 == 0) {
      const int column = 1 + static_cast<int>(random() % ColumnCount);
      std::string text(CandidateCode(game.columns[column]));
      if (text.empty() || random() % 3 == 0) text = std::string(1, 'a' + random() % 26);
      headless::TextAt(now + 1, text + " ");
    }
    return now - playFrom >= 60000;
  });
  script.Then([&](uint64_t now) {
    uint64_t at = now + 200;
    // Every help page, and every entry of the three help menus.
    for (int item = 1; item <= HelpItemCount; ++item) {
      const HelpMenuLayout* menu = MenuForItem(item);
      const int visits = menu ? menu->entryCount : 1;
      for (int k = 1; k <= visits; ++k) {
        PressAt(at, HelpItemX[item], HelpItemY[item]);
        if (menu) {
          const HelpRect entry = MenuEntryAtPointer(*menu, HelpItemX[item], HelpItemY[item], k);
          PressAt(at + 1200, (entry.x1 + entry.x2) / 2, (entry.y1 + entry.y2) / 2);
          at += 1200;
        }
        headless::KeyAt(at + 1500, EscKey);
        headless::KeyAt(at + 2000, EscKey);
        at += 2600;
      }
    }
    PressAt(at, AboutIconX, IconY);
    headless::KeyAt(at + 3000, EscKey);
    PressAt(at + 4000, ExitIconX, IconY);
    PressAt(at + 5000, OkX, AnswerY);
    return true;
  });
  script.Then([&](uint64_t now) {
    if (programRun.stage != ProgramStage::Farewell) return false;
    farewellChecked = true;
    farewellBlank = AllOfColour(0, 0, 639, 479, 0);
    headless::KeyAt(now + 300, EnterKey);
    return true;
  });
  TickCounter ticks;
  // Every help page, help menu and the About box keeps the screen under it
  // in slot (0, 1) while it is up.
  int popupsOpened = 0;
  bool popupUp = false;
  script.Watch(std::ref(ticks));
  script.Watch([&](uint64_t) {
    const bool up = playFrom != 0 && ImageHeld(0, 1);
    if (up && !popupUp) ++popupsOpened;
    popupUp = up;
  });
  script.Install();
  EXPECT_EQ(RunGlyfall(), 0);
  RecordProperty("ticks", ticks.ticks);
  RecordProperty("virtualMs", static_cast<int>(headless::NowMs()));
  std::printf("%d ticks, %d popups, %d virtual ms\n", ticks.ticks, popupsOpened,
              static_cast<int>(headless::NowMs()));
  headless::SetStepHook(nullptr);

  EXPECT_FALSE(headless::TimedOut()) << "stopped at step " << script.StepsDone();
  ExpectLeftCleanly(startVector);
  if (c.file == "egavga.bgi" && c.damage != Damage::Random) {
    // Without a display driver the game ends before graphics start.
    EXPECT_FALSE(titleBarChecked);
    return;
  }
  if (c.file == "egavga.bgi") return;  // random bytes fail the driver's checksum alike
  EXPECT_TRUE(script.Done()) << "stopped at step " << script.StepsDone();
  // An image file that is empty or cut short draws nothing at all.
  if (c.file == "titlebar.blk" && c.damage != Damage::Random) {
    EXPECT_TRUE(titleBarChecked && titleBarBlank);
  }
  if (c.file == "exit.blk" && c.damage != Damage::Random) {
    EXPECT_TRUE(farewellChecked && farewellBlank);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedData, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
