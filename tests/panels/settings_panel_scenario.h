// Whole-program scenarios for the panels: a working folder with the game's
// data, settings files to start from, and a script of steps (one a
// millisecond at most) that ends the run once its last step has run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/screen_points.h"
#include "support/step_script.h"

// A rectangle of the screen's palette indexes, corners inclusive.
struct ScreenArea {
  int x1, y1, x2, y2;
  std::vector<uint8_t> pixels;
  bool operator==(const ScreenArea&) const = default;
};
ScreenArea CaptureArea(int x1, int y1, int x2, int y2);
std::vector<uint8_t> CaptureScreen();

// An image file's pixels as PutImage would draw them at (x, y).
ScreenArea ImageFileArea(const std::string& name, int x, int y);

// The panel's value box for `text`, drawn on a cleared screen; its face is
// at (x, y). Call before the run (it starts and closes graphics).
ScreenArea ReferenceValueBox(int x, int y, const std::string& text);

// The working folder of one scenario.
class PanelScenario {
 public:
  PanelScenario();
  // False when there are no data files to run the game with.
  bool HasData() const { return hasData_; }
  // "glyfall2.cfg" switches the opening off, then the given lines follow.
  void WriteSetup(const std::string& lines = "");
  void WritePreferences(const std::string& lines);
  std::string ReadPreferences() const;
  // Runs the whole program with the script installed; false when the
  // program did not run at all (its entry is not in this build).
  bool Run(StepScript& script, uint64_t limitMs = 120000);

 private:
  ScenarioDir dir_;
  bool hasData_ = false;
};

// Runs the scenario; the program must have run.
#define RUN_SCENARIO(scenario, script) \
  ASSERT_TRUE((scenario).Run(script)) << "the program did not run"

// Where things are on the game screen.
constexpr Point LevelButton{70, 60}, SpeedButton{70, 150}, MusicButton{70, 240},
    SoundButton{70, 330};
constexpr Point ColourButton{593, 410};
constexpr Point AskExitOk{280, 227};

// The READY dialog is up (its blue title bar and the GO ! face).
bool ReadyDialogShown();
// Play has begun: the READY dialog has closed after GO !.
bool PlayRunning();
// The exit picture's cleared screen: the playfield frame is gone.
bool ExitScreenShown();
void Click(uint64_t nowMs, Point p);
// A tap on a touch screen, or a quick mouse: the pointer jumps and the
// button goes down in the same millisecond.
void Tap(uint64_t nowMs, Point p);
