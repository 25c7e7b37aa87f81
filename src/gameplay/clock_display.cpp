// The clock at the bottom right, and the STOP message of a timed run, which
// the clock shows when its second comes round again.
#include "gameplay/clock_display.h"

#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/message_strip.h"
#include "input/mouse_input.h"
#include "input/timed_wait.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

namespace {

constexpr int TextColour = 8;
constexpr int StopShowMs = 2500;  // how long STOP stays up; nothing moves meanwhile

std::string TwoDigits(int n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// The STOP box over the middle of the playfield, with what lay beneath put
// back afterwards.
void ShowStopMessage() {
  const ScreenRect& strip = MessageStrip;
  HidePointer();
  SetWriteMode(CopyPut);
  SaveImage(strip.x1, strip.y1, strip.x2, strip.y2, ScreenSaveGroup, StopBackgroundSlot);
  DrawMessageStrip("     STOP  !!    ");
  WaitDiscardingKeys(StopShowMs);
  SaveImage(strip.x1, strip.y1, strip.x2, strip.y2, ScreenSaveGroup, StopBoxSlot);
  PutImageXor(strip.x1, strip.y1, ScreenSaveGroup, StopBoxSlot);
  ReleaseImage(ScreenSaveGroup, StopBoxSlot);
  PutImageXor(strip.x1, strip.y1, ScreenSaveGroup, StopBackgroundSlot);
  ReleaseImage(ScreenSaveGroup, StopBackgroundSlot);
  ShowPointer();
}

}  // namespace

std::string ClockText(int hour, int minute, int second) {
  // Afternoon hours count from 1 again; noon itself stays 12 and keeps AM.
  const bool afternoon = hour >= 13;
  const int shownHour = afternoon ? hour - 12 : hour;
  return TwoDigits(shownHour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second) +
         (afternoon ? "PM" : "AM");
}

int StopSecondFor(int second) { return (second + 59) % 60; }

void ShowClock(Redraw redraw) {
  HidePointer();
  BlankRectangle(513, 438, 597, 457);
  const TimeOfDay now = GetTime();
  if (game.stopArmed) {
    game.stopSecond = static_cast<int16_t>(StopSecondFor(now.second));
    game.stopArmed = false;
    game.stopRunning = true;
  }
  if (game.stopRunning && now.second == game.stopSecond) {
    ShowStopMessage();
    game.stopRunning = false;
  }
  const std::string text = ClockText(now.hour, now.minute, now.second);
  if (redraw == Redraw::WithFrame) {
    SetWriteMode(CopyPut);
    DrawBevel(Bevel::Raised, 510, 435, 600, 460);
    DrawBevel(Bevel::Sunken, 512, 437, 598, 458);
  }
  SetColor(TextColour);
  OutTextXY(516, 445, text);
  ShowPointer();
}
