// The opening on the headless back end with the generated pictures: when a
// click or Space ends it, what a right click does, that the strips are
// always given back, and how long the whole of it takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/opening.h"
#include "assets/picture_loader.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"
#include "platform/headless/headless.h"
#include "support/scenario.h"

namespace {

// Virtual times of the sequence: 500 wait steps, the logo's fade in
// (64 x 60), 1500 steps at full red, the fade out (64 x 60); the strips then
// load at once; the fly in and the fly out take 90 display frames of 16 ms
// each, the glide 37 x 70 steps, and the end a 1000 ms delay.
constexpr uint64_t LogoMs = 500;
constexpr uint64_t FramesLoadMs = 500 + 64 * 60 + 1500 + 64 * 60;  // 9680
constexpr uint64_t FlyInEndMs = FramesLoadMs + 90 * 16;
constexpr uint64_t GlideEndMs = FlyInEndMs + 37 * 70;
constexpr uint64_t FlyOutEndMs = GlideEndMs + 90 * 16;
constexpr uint64_t OpeningMs = FlyOutEndMs + 1000;  // 16150

constexpr int Yellow = 14;

class Opening : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    InitGraphWithResources(DefaultDriverResources(""));
    RestoreTuneFiles();  // "schmus.mus" for the tune
  }

  // Whether a left press reaches the game through the input module.
  static bool ClicksAreSeen() {
    PollPointer();  // a press is tested where the pointer was read
    headless::SetButtons(0);
    MouseClicked(1);  // the click counter to 0 first
    headless::SetButtons(1);
    const bool seen = MouseClicked(1);
    headless::SetButtons(0);
    MouseClicked(1);  // and the click counter back to 0
    return seen;
  }

  static bool ScreenIsBlank() {
    const uint8_t* frame = FrameBuffer();
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
      if (frame[i] != 0) return false;
    }
    return true;
  }

  static std::vector<uint8_t> Save(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> image(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, image.data());
    return image;
  }

  ScenarioDir dir;
};

TEST_F(Opening, LeftClickOrSpaceInTheFirst500StepsEndsItBeforeAnyPicture) {
  const bool clicks = ClicksAreSeen();
  struct Case {
    const char* what;
    bool click;
    uint64_t atMs;
  };
  for (const Case c : {Case{"space", false, 1}, Case{"space", false, 499},
                       Case{"left click", true, 250}, Case{"left click", true, 500}}) {
    if (c.click && !clicks) continue;
    SCOPED_TRACE(c.what + std::string(" at ") + std::to_string(c.atMs));
    headless::Reset();
    GraphDefaults();
    if (c.click) {
      headless::ClickAt(c.atMs, 100, 100);
    } else {
      headless::KeyAt(c.atMs, ' ');
    }
    PlayOpening();
    EXPECT_EQ(headless::NowMs(), c.atMs);
    EXPECT_TRUE(ScreenIsBlank());
    EXPECT_EQ(GetPaletteEntry(9), 57);  // the logo's palette never came
    EXPECT_EQ(PlaneFramesAllocated(), 0);
  }
}

TEST_F(Opening, OtherKeysAreSwallowed) {
  headless::TextAt(100, "ab\n");
  headless::KeyAt(7000, 27);
  headless::KeyAt(8000, headless::ExtendedKey(72));
  headless::KeyAt(9000, ' ');
  PlayOpening();
  EXPECT_EQ(headless::NowMs(), 9000u);
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(GetPaletteEntry(9), 8);  // colour 9 on the fading register
}

TEST_F(Opening, SpaceTypedWhileTheFramesLoadEndsItAtTheFirstCheckOfTheFlyIn) {
  // At the last check of the fade-out two keys wait: the check reads the
  // first, the strip loading reads the Space.
  headless::KeyAt(FramesLoadMs, 'x');
  headless::KeyAt(FramesLoadMs, ' ');
  const int allocatedBefore = PlaneFramesAllocated();
  PlayOpening();
  EXPECT_EQ(headless::NowMs(), FramesLoadMs);
  EXPECT_EQ(PlaneFramesAllocated() - allocatedBefore, 90);
  EXPECT_EQ(LivePlaneFrames(), 0);
  EXPECT_EQ(GetPaletteEntry(7), 56);  // the title picture is up

  // Exactly one strip is drawn: strip 90 at the left edge.
  const std::string strips = ReadWholeFile("plane2.blk");
  ASSERT_EQ(strips.size(), 90u * 474u);
  const std::vector<uint8_t> shown = Save(0, 240, 5, 356);
  EXPECT_EQ(std::string(shown.begin(), shown.end()), strips.substr(89 * 474, 474));
  const std::vector<uint8_t> rest = Save(6, 200, 400, 400);
  LoadPicture("backgd", false);
  EXPECT_EQ(Save(6, 200, 400, 400), rest);
}

TEST_F(Opening, LeftButtonHeldAtTheStartEndsItAtTheFirstCheck) {
  ASSERT_TRUE(ClicksAreSeen());
  headless::Reset();
  headless::SetButtons(1);
  PlayOpening();
  EXPECT_EQ(headless::NowMs(), 1u);
  EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(Opening, RightClickSilencesTheTuneAndTheOpeningGoesOnToItsEnd) {
  ASSERT_TRUE(ClicksAreSeen());
  headless::Reset();
  constexpr uint64_t ClickMs = 3000;
  headless::ButtonsAt(ClickMs, 2);
  headless::ButtonsAt(ClickMs + 40, 0);
  headless::ButtonsAt(12000, 2);  // a second one, during the glide, is harmless
  headless::ButtonsAt(12040, 0);
  PlayOpening();
  EXPECT_EQ(headless::NowMs(), OpeningMs);
  EXPECT_EQ(LivePlaneFrames(), 0);
  bool soundedBefore = false;
  for (const headless::SpeakerEvent& event : headless::SpeakerLog()) {
    if (event.timeMs < ClickMs) soundedBefore = soundedBefore || event.on;
    if (event.timeMs > ClickMs) {
      EXPECT_FALSE(event.on) << "sound at " << event.timeMs;
    }
  }
  EXPECT_TRUE(soundedBefore) << "the tune never sounded before the click";
}

TEST_F(Opening, WholeOpeningRunsItsCourseAndGivesEverythingBack) {
  int framesDuringFlyIn = -1, framesDuringGlide = -1, framesDuringFlyOut = -1;
  headless::SetStepHook([&](uint64_t nowMs) {
    if (nowMs == FramesLoadMs + 100) framesDuringFlyIn = LivePlaneFrames();
    if (nowMs == FlyInEndMs + 100) framesDuringGlide = LivePlaneFrames();
    if (nowMs == GlideEndMs + 100) framesDuringFlyOut = LivePlaneFrames();
  });
  const int allocatedBefore = PlaneFramesAllocated();
  PlayOpening();
  headless::SetStepHook(nullptr);
  EXPECT_EQ(headless::NowMs(), OpeningMs);
  EXPECT_EQ(framesDuringFlyIn, 90);
  EXPECT_EQ(framesDuringGlide, 90);
  EXPECT_EQ(framesDuringFlyOut, 90);
  EXPECT_EQ(LivePlaneFrames(), 0);
  EXPECT_EQ(PlaneFramesAllocated() - allocatedBefore, 90);
  // The yellow band closed up behind the plane right to the screen's edge.
  for (int y : {240, 300, 356}) {
    for (int x = 186; x <= 639; ++x) ASSERT_EQ(GetPixel(x, y), Yellow) << x << "," << y;
  }
  EXPECT_NE(GetPixel(320, 239), Yellow);
  EXPECT_NE(GetPixel(320, 357), Yellow);
  EXPECT_EQ(GetPaletteEntry(7), 56);
  EXPECT_EQ(GetPixel(100, 479), 1);  // the blue line under the title picture
  if (!headless::SpeakerLog().empty()) {
    EXPECT_FALSE(headless::SpeakerLog().back().on);
  }
}

TEST_F(Opening, ClosingTheWindowMidFlightStillGivesTheStripsBack) {
  headless::QuitAt(FramesLoadMs + 500);
  const int allocatedBefore = PlaneFramesAllocated();
  EXPECT_THROW(PlayOpening(), QuitSignal);
  EXPECT_EQ(PlaneFramesAllocated() - allocatedBefore, 90);
  EXPECT_EQ(LivePlaneFrames(), 0);
}

TEST_F(Opening, FlightsArePacedOneDisplayFrameAPass) {
  // Each pass of the fly-in adds one strip: after n frames, n strips show,
  // the newest (strip 90) at 5(n - 1).
  const std::string strips = ReadWholeFile("plane2.blk");
  ASSERT_EQ(strips.size(), 90u * 474u);
  std::vector<uint8_t> seen;
  headless::SetStepHook([&](uint64_t nowMs) {
    if (nowMs == FramesLoadMs + 10 * 16) seen = Save(45, 240, 50, 356);
  });
  headless::KeyAt(FramesLoadMs + 10 * 16 + 1, ' ');
  PlayOpening();
  headless::SetStepHook(nullptr);
  // 10 passes done (the 10th frame's wait is under way): strip 90 at 45.
  EXPECT_EQ(std::string(seen.begin(), seen.end()), strips.substr(89 * 474, 474));
  // The Space comes during the 11th frame's wait and counts at the next pass.
  EXPECT_EQ(headless::NowMs(), FramesLoadMs + 11 * 16);
}

}  // namespace
