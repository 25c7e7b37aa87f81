// The code box while typing: Backspace takes the last letter back, a sixth
// letter is ignored, only lower-case letters go in, digits move the pointer,
// and Esc with nothing typed stays pending until the next letter.
#include <string>
#include <vector>

#include "input/mouse_input.h"
#include "play_scenario_support.h"
#include "play_test_graphics.h"

namespace {

int LetterInk(int i) { return CountColour(40 + 16 * i, 436, 40 + 16 * i + 15, 450, 1); }

std::string Typed() { return std::string(&game.code.letters[1], game.code.length); }

TEST_F(PlayScenario, BackspaceEscAndAFullCodeBoxEditTheTypedLetters) {
  Prepare();
  StartPlay();
  uint64_t at = 0;
  // Each stage types its keys once no tick is near, then checks after 50 ms.
  auto stage = [&](std::string keys, std::function<void()> check) {
    script.Then([&at, keys](uint64_t now) {
      if (game.tickCountdown < 150) return false;
      headless::TypeText(keys);
      at = now + 50;
      return true;
    });
    script.Then([&at, check](uint64_t now) {
      if (now < at) return false;
      check();
      return true;
    });
  };
  stage("ab\bc", [] {
    EXPECT_EQ(Typed(), "ac");
    EXPECT_GT(LetterInk(1), 0);
    EXPECT_GT(LetterInk(2), 0);
    EXPECT_EQ(LetterInk(3), 0) << "the b is gone from the box";
  });
  stage("defg", [] {
    EXPECT_EQ(Typed(), "acdef") << "a sixth letter is neither stored nor echoed";
    for (int i = 1; i <= 5; ++i) EXPECT_GT(LetterInk(i), 0) << i;
  });
  stage("\x1b", [] {
    EXPECT_EQ(game.code.length, 0);
    EXPECT_EQ(CodeBoxInk(), 0) << "Esc clears the box";
  });
  int pointerX = 0;
  stage("A!", [&pointerX] {
    EXPECT_EQ(game.code.length, 0) << "upper case and punctuation are no part of a code";
    pointerX = MouseState.x;
  });
  stage("6", [&pointerX] {
    EXPECT_EQ(game.code.length, 0);
    EXPECT_GT(MouseState.x, pointerX) << "6 moves the pointer right";
  });
  // Esc with nothing typed stays pending: the next letter is echoed and at
  // once cleared with the box.
  stage("\x1bk", [] {
    EXPECT_EQ(game.code.length, 0);
    EXPECT_EQ(CodeBoxInk(), 0);
  });
  stage("k", [] { EXPECT_EQ(Typed(), "k"); });
  Quit();
  Run();
}

}  // namespace
