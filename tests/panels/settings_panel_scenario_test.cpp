// The settings panel in the running game: what each button changes and
// what its widget then shows.
#include "settings_panel_scenario.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "input/delay_calibration.h"
#include "music/tune_player.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"

namespace {

// Value box faces: LEVEL's below its button at (35, 50), SPEED's at (35, 140)...
constexpr Point LevelBox{85, 100}, SpeedBox{85, 190}, MusicBox{85, 280}, SoundBox{85, 370};
// A point on each connector (x + 60, between y + 30 and y + 45).
constexpr Point LevelConnector{95, 90}, SpeedConnector{95, 180};
constexpr int ConnectorColour = 9;

// The margin matches ReferenceValueBox: LevelBox at (85, 100) gives the corners (84, 99) and (156,
// 121). Change both together, or no box will equal its reference.
ScreenArea BoxAt(Point face) {
  return CaptureArea(face.x - 1, face.y - 1, face.x + 71, face.y + 21);
}

// One snapshot of the game, taken inside a script step and checked after the run. The speaker log
// is kept only as its length, so two snapshots mark off the sounds made between them.
struct Seen {
  int level, glyphRange, speed, tickLength, spawnDelay;
  bool musicOn, soundOn;
  ScreenArea levelBox, speedBox, musicBox, soundBox;
  bool levelConnector, speedConnector;
  size_t speakerEvents;
};

Seen Look() {
  // The values are matched to the fields by position, so a new field in Seen needs its value at
  // the same place here.
  return {game.level,
          game.glyphRange,
          game.speed,
          game.tickLength,
          game.spawnDelay,
          game.musicOn,
          game.soundOn,
          BoxAt(LevelBox),
          BoxAt(SpeedBox),
          BoxAt(MusicBox),
          BoxAt(SoundBox),
          GetPixel(LevelConnector.x, LevelConnector.y) == ConnectorColour,
          GetPixel(SpeedConnector.x, SpeedConnector.y) == ConnectorColour,
          headless::SpeakerLog().size()};
}

// The value boxes as they look with each text.
std::map<std::string, ScreenArea> References(Point face, std::vector<std::string> texts) {
  std::map<std::string, ScreenArea> boxes;
  // Drawn at the real box's position, because the areas compare their corners as well as their
  // pixels. Each drawing resets the back end, so the tests collect these before the run.
  for (const auto& text : texts) boxes[text] = ReferenceValueBox(face.x, face.y, text);
  return boxes;
}

// Clicks `button` `times` times and looks at the game after each click.
void ClickAndLook(StepScript& script, Point button, int times, std::vector<Seen>& seen) {
  // Each click adds two steps, 600 ms in all, and one look: three clicks append three entries to
  // `seen`. The steps run later, so `seen` must outlive the run, while `button` is copied.
  for (int i = 0; i < times; ++i) {
    script.After(200, [button](uint64_t now) { Click(now, button); });
    script.After(400, [&seen](uint64_t) { seen.push_back(Look()); });
  }
}

// Falling sweeps heard between two looks (each starts at 2250 Hz).
int SweepsBetween(const Seen& before, const Seen& after) {
  int sweeps = 0;
  const auto& log = headless::SpeakerLog();
  // Takes the events from the first look's log length up to, but not including, the second's. With
  // lengths 5 and 9 it checks events 5 to 8.
  for (size_t i = before.speakerEvents; i < after.speakerEvents && i < log.size(); ++i) {
    // Counting only the starting frequency makes a whole sweep count once, however many events it
    // logs.
    if (log[i].requestedHz == 2250) ++sweeps;
  }
  return sweeps;
}

class SettingsPanelScenario : public testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests need no check of their
  // own.
  void SetUp() override {
    if (!scenario.HasData()) GTEST_SKIP() << "no generated data files";
  }
  PanelScenario scenario;
};

// Three clicks take each setting through its values and back to the first. The look at READY
// precedes them, so entry i of each list is the state after i clicks.
TEST_F(SettingsPanelScenario, LevelAndSpeedCycleInFreePlay) {
  scenario.WriteSetup();
  const auto levelTexts = References(LevelBox, {"BEGINNER", "AMATEUR", "EXPERT"});
  const auto speedTexts = References(SpeedBox, {"SLOW", "NORMAL", "FAST"});
  std::vector<Seen> levels, speeds;
  StepScript script;
  // One READY look starts both lists. The speed list's next look comes only after the LEVEL
  // clicks, which are expected to leave the speed as it was.
  script.When(ReadyDialogShown, [&](uint64_t) {
    levels.push_back(Look());
    speeds.push_back(Look());
  });
  ClickAndLook(script, LevelButton, 3, levels);
  ClickAndLook(script, SpeedButton, 3, speeds);
  RUN_SCENARIO(scenario, script);
  // Stops the test before the tables are compared if the delay calibration differs.
  ASSERT_EQ(LoopsPerSecond, 1000);
  ASSERT_EQ(levels.size(), 4u);
  ASSERT_EQ(speeds.size(), 4u);

  // A row for each look. The last row returns to level 1, but with its own glyphRange of 1690.
  const struct {
    int level, glyphRange;
    const char* text;
  } levelCycle[] = {
      {1, 0, "BEGINNER"}, {2, 2000, "AMATEUR"}, {3, 5400, "EXPERT"}, {1, 1690, "BEGINNER"}};
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE("after " + std::to_string(i) + " LEVEL clicks");
    EXPECT_EQ(levels[i].level, levelCycle[i].level);
    // The range is checked only once a click has set the level; the first row's 0 is never
    // compared.
    if (i > 0) {
      EXPECT_EQ(levels[i].glyphRange, levelCycle[i].glyphRange);
    }
    EXPECT_EQ(levels[i].levelBox, levelTexts.at(levelCycle[i].text));
    EXPECT_TRUE(levels[i].levelConnector);
  }
  // Faster speeds have shorter ticks, 480, 360, then 280, while spawnDelay rises from 6 to 7 only
  // at FAST.
  const struct {
    int speed, tickLength, spawnDelay;
    const char* text;
  } speedCycle[] = {
      {1, 480, 6, "SLOW"}, {2, 360, 6, "NORMAL"}, {3, 280, 7, "FAST"}, {1, 480, 6, "SLOW"}};
  for (size_t i = 0; i < speeds.size(); ++i) {
    SCOPED_TRACE("after " + std::to_string(i) + " SPEED clicks");
    EXPECT_EQ(speeds[i].speed, speedCycle[i].speed);
    EXPECT_EQ(speeds[i].tickLength, speedCycle[i].tickLength);
    // As with glyphRange, the spawn delay is compared only from the first click on.
    if (i > 0) {
      EXPECT_EQ(speeds[i].spawnDelay, speedCycle[i].spawnDelay);
    }
    EXPECT_EQ(speeds[i].speedBox, speedTexts.at(speedCycle[i].text));
    EXPECT_TRUE(speeds[i].speedConnector);
  }
}

// A gamemode value and what it must hold the panel to. `setting` is text because it goes into the
// setup line, the failure message and the test's name.
struct FixedMode {
  const char* setting;
  int level, tickLength;
  const char* levelText;
};

// GoogleTest finds this by its name and argument types and prints the case readably instead of as
// raw bytes.
void PrintTo(const FixedMode& mode, std::ostream* out) { *out << "gamemode=" << mode.setting; }

class FixedModeScenario : public SettingsPanelScenario,
                          public testing::WithParamInterface<FixedMode> {};

// Looks at READY, after a LEVEL click and after a SPEED click; all three must show the same locked
// values.
TEST_P(FixedModeScenario, LocksLevelAndSpeedAtNormal) {
  const FixedMode& mode = GetParam();
  scenario.WriteSetup(std::string("gamemode=") + mode.setting + ";\r\n");
  const auto levelBox = ReferenceValueBox(LevelBox.x, LevelBox.y, mode.levelText);
  const auto normalBox = ReferenceValueBox(SpeedBox.x, SpeedBox.y, "NORMAL");
  std::vector<Seen> seen;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t) { seen.push_back(Look()); });
  ClickAndLook(script, LevelButton, 1, seen);
  ClickAndLook(script, SpeedButton, 1, seen);
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.level, mode.level);
    // Speed 2 is NORMAL in each mode, yet the tick length differs: 360 in mode 1, 480 in modes 2
    // and 3.
    EXPECT_EQ(s.speed, 2);
    EXPECT_EQ(s.tickLength, mode.tickLength);
    EXPECT_EQ(s.levelBox, levelBox);
    EXPECT_EQ(s.speedBox, normalBox);
    EXPECT_TRUE(s.levelConnector);
    EXPECT_TRUE(s.speedConnector);
  }
  // Each refused click still shows its press with the falling sweep.
  EXPECT_EQ(SweepsBetween(seen[0], seen[1]), 1);
  EXPECT_EQ(SweepsBetween(seen[1], seen[2]), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, FixedModeScenario,
                         testing::Values(FixedMode{"1", 1, 360, "BEGINNER"},
                                         FixedMode{"2", 2, 480, "AMATEUR"},
                                         FixedMode{"3", 3, 480, "EXPERT"}),
                         [](const auto& info) {
                           // Gives names such as gamemode1. GoogleTest needs them unique and made
                           // of letters, digits or underscores, which a new setting must respect.
                           return std::string("gamemode") + info.param.setting;
                         });

// A defined speed fixes only the tick length, here 100. The SPEED button still cycles its text and
// the spawn delay.
TEST_F(SettingsPanelScenario, DefinedSpeedHoldsAtEverySpeed) {
  scenario.WriteSetup("definedspeed=100;\r\n");
  const auto speedTexts = References(SpeedBox, {"SLOW", "NORMAL", "FAST"});
  std::vector<Seen> seen;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t) { seen.push_back(Look()); });
  ClickAndLook(script, SpeedButton, 3, seen);
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(seen.size(), 4u);
  const char* texts[] = {"SLOW", "NORMAL", "FAST", "SLOW"};
  // The same delays as in free play for SLOW, NORMAL, FAST and SLOW again.
  const int spawnDelays[] = {6, 6, 7, 6};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("after " + std::to_string(i) + " SPEED clicks");
    EXPECT_EQ(seen[i].tickLength, 100);
    EXPECT_EQ(seen[i].speedBox, speedTexts.at(texts[i]));
    EXPECT_EQ(seen[i].spawnDelay, spawnDelays[i]);
  }
}

// The press sound follows the setting as it was before the click: switching off is still heard as
// one sweep, switching on gives none.
TEST_F(SettingsPanelScenario, SoundOffPlaysTheSweepAndSoundOnWaitsSilently) {
  scenario.WriteSetup();
  const auto onOff = References(SoundBox, {"ON", "OFF"});
  std::vector<Seen> seen;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t) { seen.push_back(Look()); });
  ClickAndLook(script, SoundButton, 2, seen);
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[1].soundOn);
  EXPECT_EQ(seen[1].soundBox, onOff.at("OFF"));
  EXPECT_EQ(SweepsBetween(seen[0], seen[1]), 1);
  EXPECT_TRUE(seen[2].soundOn);
  EXPECT_EQ(seen[2].soundBox, onOff.at("ON"));
  EXPECT_EQ(SweepsBetween(seen[1], seen[2]), 0);
}

// The preferences ask for music and sound, but the setup file's overallmusic=off must win, at the
// start and after a click on either button.
TEST_F(SettingsPanelScenario, OverallMusicOffKeepsMusicAndSoundOff) {
  scenario.WriteSetup("overallmusic=off;\r\n");
  scenario.WritePreferences("music=on;\r\nsound=on;\r\n");
  const auto musicOff = ReferenceValueBox(MusicBox.x, MusicBox.y, "OFF");
  const auto soundOff = ReferenceValueBox(SoundBox.x, SoundBox.y, "OFF");
  std::vector<Seen> seen;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t) { seen.push_back(Look()); });
  ClickAndLook(script, MusicButton, 1, seen);
  ClickAndLook(script, SoundButton, 1, seen);
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) {
    EXPECT_FALSE(s.musicOn);
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(s.musicBox, musicOff);
    EXPECT_EQ(s.soundBox, soundOff);
  }
  // The range from the first look to the last covers both clicks.
  EXPECT_EQ(SweepsBetween(seen[0], seen[2]), 0);  // no sound effects at all
}

// The looks are 0 at READY, 1 after switching off and on before GO, 2 as play begins, and 3 after
// switching off and on in play.
TEST_F(SettingsPanelScenario, MusicOnBeforeGoStartsNothingAndDuringPlayMovesTheRotation) {
  scenario.WriteSetup();
  std::vector<int> tuneIndexes;
  auto look = [&](uint64_t) { tuneIndexes.push_back(TuneIndex); };
  StepScript script;
  script.When(ReadyDialogShown, look);
  script.After(200, [](uint64_t now) { Click(now, MusicButton); });  // off
  script.After(400, [](uint64_t now) { Click(now, MusicButton); });  // on, before GO
  script.After(400, look);
  script.After(100, [](uint64_t now) { Click(now, GoButton); });
  script.When(PlayRunning, look);
  script.After(1000, [](uint64_t now) { Click(now, MusicButton); });  // off
  script.After(400, [](uint64_t now) { Click(now, MusicButton); });   // on, in play
  script.After(400, look);
  RUN_SCENARIO(scenario, script);
  ASSERT_EQ(tuneIndexes.size(), 4u);
  // Compared with the earlier look, not with a fixed number, so the test does not depend on which
  // tune comes first.
  EXPECT_EQ(tuneIndexes[1], tuneIndexes[0]);
  // The rotation runs 1, 2, 3 and back to 1: index 2 gives 2 % 3 + 1 = 3, and index 3 gives 3 % 3
  // + 1 = 1.
  EXPECT_EQ(tuneIndexes[3], tuneIndexes[2] % 3 + 1);
}

// Only the three icons answer on the title bar: 0 < y < 20 and x 1..19,
// 599..617 or 620..638. Each answers with its press sound (the new-game icon
// is refused while READY is up); anywhere else a click does nothing.
TEST_F(SettingsPanelScenario, OnlyTheIconsAnswerOnTheTitleBar) {
  scenario.WriteSetup();
  // The answering points are opposite corners of each icon, and the silent ones lie just outside:
  // 617 and 620 answer, 618 and 619 do not.
  const struct {
    Point at;
    bool opensADialog, answers;
  } clicks[] = {
      {{1, 1}, false, true},     {{19, 19}, false, true},   {{599, 1}, true, true},
      {{617, 19}, true, true},   {{620, 1}, true, true},    {{638, 19}, true, true},
      {{20, 10}, false, false},  {{598, 10}, false, false}, {{618, 10}, false, false},
      {{619, 10}, false, false}, {{639, 10}, false, false}, {{10, 0}, false, false},
      {{608, 0}, false, false},  {{629, 0}, false, false},  {{10, 20}, false, false},
      {{608, 20}, false, false}, {{629, 20}, false, false},
  };
  std::vector<Seen> seen;
  StepScript script;
  script.When(ReadyDialogShown, [&](uint64_t) { seen.push_back(Look()); });
  for (const auto& c : clicks) {
    script.After(200, [p = c.at](uint64_t now) { Click(now, p); });
    // An open dialog has to be closed before the next click, which would otherwise meet the dialog
    // instead of the title bar.
    if (c.opensADialog) {
      script.After(400, [](uint64_t now) { headless::KeyAt(now + 1, 27); });  // Esc closes it
    }
    // One look for each click, after any Esc, so a dialog's opening and closing fall between the
    // same two looks as its click.
    script.After(400, [&seen](uint64_t) { seen.push_back(Look()); });
  }
  RUN_SCENARIO(scenario, script);
  ASSERT_TRUE(script.Finished());
  // The look at READY plus one for each click, so looks i and i + 1 enclose click i.
  ASSERT_EQ(seen.size(), std::size(clicks) + 1);
  for (size_t i = 0; i < std::size(clicks); ++i) {
    SCOPED_TRACE("click at " + std::to_string(clicks[i].at.x) + ", " +
                 std::to_string(clicks[i].at.y));
    // Exactly one sweep for an answering click, so neither the dialog nor the Esc that closes it
    // may add another.
    EXPECT_EQ(SweepsBetween(seen[i], seen[i + 1]), clicks[i].answers ? 1 : 0);
    // Read after the run from the global state: none of the clicks may have started play.
    EXPECT_TRUE(game.beforeStart);
  }
}

}  // namespace
