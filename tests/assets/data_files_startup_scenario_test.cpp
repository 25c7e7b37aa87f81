// The game starts on the generated files: the start-up check finds every
// file, graphics start from the generated driver and the game screen is
// drawn with the generated title bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_files_test_support.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "program/program.h"

namespace {

constexpr uint64_t GiveUpMs = 10 * 60 * 1000;  // start-up, opening and all

TEST(DataFilesStartup, GameGetsPastTheStartupChecksToItsScreen) {
  ScenarioDir dir;
  headless::Reset();
  const std::string titleBar = GeneratedFile("titlebar.blk");
  // The game screen is up once the title bar picture is on the screen.
  auto titleBarShown = [&] {
    std::vector<uint8_t> onScreen(titleBar.size());
    GetImage(0, 0, 639, 20, onScreen.data());
    return std::string(onScreen.begin(), onScreen.end()) == titleBar;
  };
  bool shown = false;
  uint64_t checkedVersion = 0;
  headless::SetStepHook([&](uint64_t nowMs) {
    if (!GraphActive() || shown || FrameVersion() == checkedVersion) return;
    checkedVersion = FrameVersion();
    if (titleBarShown()) {
      shown = true;
      headless::RequestQuit();
    }
    if (nowMs > GiveUpMs) headless::RequestQuit();
  });
  // Space skips the opening if it plays.
  for (uint64_t ms = 5000; ms < 60000; ms += 2000) headless::KeyAt(ms, ' ');
  EXPECT_EQ(RunGlyfall(), 0);
  headless::SetStepHook(nullptr);
  const std::string console = headless::ConsoleOutput();
  ASSERT_FALSE(console.empty()) << "the program printed nothing";
  EXPECT_EQ(console.find("ERROR"), std::string::npos) << console;
  EXPECT_TRUE(shown) << "the title bar never appeared";
}

}  // namespace
