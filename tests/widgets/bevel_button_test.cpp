// Bevels, buttons and hit tests.
#include <gtest/gtest.h>

#include "input/mouse_input.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "support/scenario.h"
#include "support/stand_in_data.h"
#include "widgets/bevel.h"
#include "widgets/push_button.h"

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    WriteStandInDataFiles(dir.path);
    // The data files are written first, so they are there when graphics start. A failure here
    // skips the test body, yet TearDown still runs.
    ASSERT_TRUE(InitGraph());
    ResetMouse();
  }
  void TearDown() override { CloseGraph(); }
  ScenarioDir dir{false};
};

// A button at (100, 100) is hit for x 100..170 and y 97..123, ends included, so its area starts
// three rows above the given y. The outside cases lie one pixel past each side.
TEST_F(WidgetsTest, ButtonHitIncludesTheOuterEdge) {
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{100, 97, true},  {170, 123, true},  {99, 110, false}, {171, 110, false},
               {120, 96, false}, {120, 124, false}, {135, 110, true}};
  for (const Case& c : cases) {
    MouseState.x = static_cast<int16_t>(c.x);
    MouseState.y = static_cast<int16_t>(c.y);
    EXPECT_EQ(ButtonHit(100, 100), c.inside) << c.x << "," << c.y;
  }
  MouseState = {50, 60};
  // Both bounds are inclusive: a one-pixel rectangle holds its own point.
  EXPECT_TRUE(PointerIn(50, 60, 50, 60));
  EXPECT_FALSE(PointerIn(51, 60, 80, 80));
}

TEST_F(WidgetsTest, CopyBevelsAndXorBevelsEraseThemselves) {
  SetWriteMode(CopyPut);
  DrawBevel(Bevel::Sunken, 10, 10, 40, 30);
  EXPECT_EQ(GetPixel(10, 20), 8);  // left edge dark: sunken
  EXPECT_EQ(GetPixel(20, 10), 8);
  EXPECT_EQ(GetPixel(40, 20), 15);
  EXPECT_EQ(GetPixel(20, 30), 15);
  EXPECT_EQ(GetColor(), 15);  // left at the second colour
  SetFillStyle(7);
  Bar(100, 100, 160, 140);
  SetWriteMode(XorPut);
  DrawBevel(Bevel::Raised, 100, 100, 160, 140);
  // Light 15 over grey 7 gives 8; the second drawing gives 8 ^ 15 = 7, the grey again.
  EXPECT_EQ(GetPixel(100, 120), 7 ^ 15);
  DrawBevel(Bevel::Raised, 100, 100, 160, 140);
  for (int x = 100; x <= 160; ++x) {
    ASSERT_EQ(GetPixel(x, 100), 7);
    ASSERT_EQ(GetPixel(x, 140), 7);
  }
  for (int y = 100; y <= 140; ++y) {
    ASSERT_EQ(GetPixel(100, y), 7);
    ASSERT_EQ(GetPixel(160, y), 7);
  }
}

TEST_F(WidgetsTest, UpAndDownLooks) {
  DrawButton(ButtonLook::Up, 100, 100, "OK");
  EXPECT_EQ(GetPixel(100, 110), 15);  // up: light top and left
  EXPECT_EQ(GetPixel(120, 97), 15);
  EXPECT_EQ(GetPixel(170, 110), 8);
  EXPECT_EQ(GetPixel(120, 123), 8);
  EXPECT_EQ(GetPixel(135, 90), 0);  // nothing outside the face
  // XOR mode stays on after a button, so ExpectCaptionAt must set CopyPut before it draws its
  // reference.
  EXPECT_EQ(GetWriteMode(), XorPut);
  DrawButton(ButtonLook::Down, 200, 100, "OK");
  EXPECT_EQ(GetPixel(200, 110), 8);  // down: dark top and left
  EXPECT_EQ(GetPixel(220, 97), 8);
  EXPECT_EQ(GetPixel(270, 110), 15);
  EXPECT_EQ(GetPixel(220, 123), 15);
}

// The caption as drawn inside the button equals the same text drawn alone
// at the expected offset over a plain grey face.
void ExpectCaptionAt(int x, int y, std::string_view caption, int offset, int colour) {
  // The reference face covers rows 297..323, clear of the buttons at y 200, which end at row 223.
  constexpr int refY = 300;
  SetWriteMode(CopyPut);
  SetFillStyle(7);
  Bar(x, refY - 3, x + 70, refY + 23);
  SetColor(colour);
  OutTextXY(x + offset, refY + 8, caption);
  // The outermost columns are left out: the button has its bevel there, the reference plain grey.
  for (int px = x + 1; px < x + 70; ++px) {
    for (int py = 8; py < 16; ++py) {
      ASSERT_EQ(GetPixel(px, y + py), GetPixel(px, refY + py))
          << caption << " at column " << px - x;
    }
  }
}

// With 8-pixel letters the offset is (72 - 8 * letters) / 2, which gives 4 for CONTINUE and 28 for
// OK. The caption is dark on a raised button and light on a pressed one.
TEST_F(WidgetsTest, CaptionsAreCentred) {
  DrawButton(ButtonLook::Up, 100, 200, "CONTINUE");
  ExpectCaptionAt(100, 200, "CONTINUE", 4, 8);
  DrawButton(ButtonLook::Down, 300, 200, "OK");
  ExpectCaptionAt(300, 200, "OK", 28, 15);
}

}  // namespace
