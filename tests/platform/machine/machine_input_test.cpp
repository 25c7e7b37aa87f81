// The machine's keyboard and mouse driver on a host in virtual time: the
// lock keys are the game's own, a quick tap is held long enough to be seen,
// a lost focus lets every button go.
#include <gtest/gtest.h>

#include <vector>

#include "fake_host.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_positions.h"
#include "platform/keyboard/keyboard_flags.h"
#include "platform/mouse/button_taps.h"

namespace {
using fake_host::Fake;
using fake_host::Ms;
namespace k = key_position;

struct MachineInput : testing::Test {
  void TearDown() override { fake_host::Uninstall(); }
};

struct Press {
  int position;
  bool shift = false, repeat = false;
};

std::vector<int> CodesWaiting() {
  std::vector<int> codes;
  while (KeyPressed()) codes.push_back(ReadKey());
  return codes;
}

// Caps Lock and Num Lock toggle our own flags on a press, not on the
// repeats of a held key, and give no code; the keys after them follow.
TEST_F(MachineInput, LockKeysToggleTheGamesFlagsOncePerPress) {
  struct Case {
    const char* what;
    std::vector<Press> presses;
    std::vector<int> codes;
    uint8_t flags;
  } cases[] = {
      {"letters as typed", {{k::A}, {k::A, true}}, {'a', 'A'}, DefaultKeyboardFlags},
      {"Caps Lock swaps their case",
       {{k::CapsLock}, {k::A}, {k::A, true}},
       {'A', 'a'},
       DefaultKeyboardFlags | CapsLockFlag},
      {"a held Caps Lock toggles once",
       {{k::CapsLock}, {k::CapsLock, false, true}, {k::CapsLock, false, true}, {k::Z}},
       {'Z'},
       DefaultKeyboardFlags | CapsLockFlag},
      {"twice is off again", {{k::CapsLock}, {k::CapsLock}, {k::Z}}, {'z'}, DefaultKeyboardFlags},
      {"the keypad gives digits under Num Lock", {{k::Keypad9 - 2}}, {'7'}, DefaultKeyboardFlags},
      {"and its cursor keys without",
       {{k::NumLock}, {k::Keypad9 - 2}, {k::NumLock, false, true}, {k::Keypad1}},
       {0, 71, 0, 79},
       0},
  };
  for (const Case& c : cases) {
    fake_host::Install(8);
    for (const Press& p : c.presses) MachineKeyDown(p.position, p.shift, false, p.repeat);
    EXPECT_EQ(CodesWaiting(), c.codes) << c.what;
    EXPECT_EQ(ReadShiftFlags(), c.flags) << c.what;
  }
}

// A press and release between two reads still reads as held for the tap's
// time from the first read after it (a game that slept past the tap sees
// it too); a button really held stays held; a lost focus ends both.
TEST_F(MachineInput, ATapIsHeldForItsTimeAndALostFocusLetsGo) {
  constexpr int64_t Never = -1;
  struct Read {
    int64_t atNs;
    int buttons;
  };
  struct Case {
    const char* what;
    int64_t upAtNs, focusLostAtNs;
    std::vector<Read> reads;
  } cases[] = {
      {"a tap, read after it", Ms, Never, {{5 * Ms, 1}}},
      {"a tap, read as it goes down", Ms, Never, {{0, 1}, {TapHoldNs - 1, 1}, {TapHoldNs, 0}}},
      {"a tap the game slept past",
       Ms,
       Never,
       {{100 * Ms, 1}, {100 * Ms + TapHoldNs - 1, 1}, {100 * Ms + TapHoldNs, 0}}},
      {"a button held", 100 * Ms, Never, {{60 * Ms, 1}, {100 * Ms, 0}}},
      {"a tap, then the focus lost", Ms, 2 * Ms, {{5 * Ms, 0}}},
      {"a button held, then the focus lost", Never, 10 * Ms, {{5 * Ms, 1}, {20 * Ms, 0}}},
  };
  for (const Case& c : cases) {
    fake_host::Install(8);
    MachineButton(1, true);
    if (c.upAtNs >= 0) fake_host::InputAt(c.upAtNs, [] { MachineButton(1, false); });
    if (c.focusLostAtNs >= 0) fake_host::InputAt(c.focusLostAtNs, [] { MachineFocusLost(); });
    for (const Read& r : c.reads) {
      // The host's input due by then comes in, each at its own time.
      while (!Fake().input.empty() && Fake().input.begin()->first <= r.atNs) {
        Fake().nowNs = Fake().input.begin()->first;
        const auto handIn = Fake().input.begin()->second;
        Fake().input.erase(Fake().input.begin());
        handIn();
      }
      Fake().nowNs = r.atNs;
      EXPECT_EQ(MouseDriverRead().buttons, r.buttons) << c.what << " at " << r.atNs;
    }
  }
}

// The pointer stays on the screen, and a script's buttons are held exactly
// as long as it says.
TEST_F(MachineInput, ThePointerStaysOnTheScreenAndScriptedButtonsHaveNoTap) {
  fake_host::Install(8);
  MachinePointerAt(-5, 900);
  MachineSetButtons(1);
  MachineSetButtons(0);
  const MouseDriverState read = MouseDriverRead();
  EXPECT_EQ(read.x, 0);
  EXPECT_EQ(read.y, 479);
  EXPECT_EQ(read.buttons, 0);
}

}  // namespace
