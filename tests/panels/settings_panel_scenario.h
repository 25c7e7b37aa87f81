// Whole-program scenarios for the panels: a working folder with the game's
// data, settings files to start from, and a script of steps that the
// headless back end's step hook runs one after the other.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/scenario.h"

// Steps run in order. A wait step runs its action `ms` after the previous
// step ran; a condition step runs its action as soon as its test holds.
class Script {
 public:
  using Action = std::function<void(uint64_t nowMs)>;
  Script& After(uint64_t ms, Action action);
  Script& When(std::function<bool()> test, Action action);
  // Installs the step hook. The script ends the run (as a closed window
  // would) once its last step has run, or at `limitMs` of virtual time.
  void Install(uint64_t limitMs = 120000);
  bool Finished() const;
  uint64_t LastStepMs() const;

 private:
  struct Step {
    uint64_t waitMs = 0;
    std::function<bool()> test;
    Action action;
  };
  struct Progress {
    std::vector<Step> steps;
    size_t next = 0;
    uint64_t lastMs = 0;
  };
  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
};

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
  bool Run(Script& script, uint64_t limitMs = 120000);

 private:
  ScenarioDir dir_;
  bool hasData_ = false;
};

// Runs the scenario; the program must have run.
#define RUN_SCENARIO(scenario, script) \
  ASSERT_TRUE((scenario).Run(script)) << "the program did not run"

// Where things are on the game screen.
struct Point {
  int x, y;
};
constexpr Point LevelButton{70, 60}, SpeedButton{70, 150}, MusicButton{70, 240},
    SoundButton{70, 330};
constexpr Point GoButton{324, 227};
constexpr Point AboutIcon{608, 10}, ExitIcon{629, 10};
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
