/*
 * Runs the whole program headless in a prepared folder and supplies the screen captures its tests
 * compare. PanelScenario's constructor fills the folder with data files, the tests write the
 * settings files, and Run then drives the program through a step script on virtual time. Reference
 * pictures come from an image file or from drawing a widget on a fresh screen. Drawing one resets
 * the headless back end, so it belongs before Run.
 */
#include "settings_panel_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "core/game_state.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "program/program.h"
#include "widgets/settings_widgets.h"
#if __has_include("support/stand_in_data.h")
#include "support/stand_in_data.h"
#endif

// Pixels are stored row by row from the top left, the order ImageFileArea also uses, so the two
// can be compared with ==.
ScreenArea CaptureArea(int x1, int y1, int x2, int y2) {
  ScreenArea area{x1, y1, x2, y2, {}};
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) area.pixels.push_back(static_cast<uint8_t>(GetPixel(x, y)));
  }
  return area;
}

std::vector<uint8_t> CaptureScreen() {
  const uint8_t* frame = FrameBuffer();
  return {frame, frame + ScreenWidth * ScreenHeight};
}

// The file holds width - 1 and height - 1 as little-endian words, then four bit planes for each
// row, plane 0 giving the colour's lowest bit. A file shorter than four bytes gives an area
// without pixels.
ScreenArea ImageFileArea(const std::string& name, int x, int y) {
  const std::string bytes = ReadWholeFile(name);
  if (bytes.size() < 4) return {};
  auto word = [&](size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
  };
  const int width = word(0) + 1, height = word(2) + 1;
  const int rowBytes = (width + 7) / 8;
  ScreenArea area{x, y, x + width - 1, y + height - 1, {}};
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        // For a width of 10, rowBytes is 2; row 1, plane 2, column 9 is then byte 4 + 6 * 2 + 1 =
        // 17, bit 6. Bits past the end of the file count as 0.
        const size_t at = 4 + static_cast<size_t>(row * 4 + plane) * rowBytes + col / 8;
        if (at < bytes.size() && (static_cast<uint8_t>(bytes[at]) >> (7 - col % 8) & 1)) {
          colour |= 1 << plane;
        }
      }
      area.pixels.push_back(static_cast<uint8_t>(colour));
    }
  }
  return area;
}

ScreenArea ReferenceValueBox(int x, int y, const std::string& text) {
  headless::Reset();
  InitGraph();
  DrawValueBox(x, y, text);
  // The same one-pixel margin as the tests' BoxAt, since equality also compares the corners.
  ScreenArea area = CaptureArea(x - 1, y - 1, x + 71, y + 21);
  CloseGraph();
  return area;
}

namespace {

bool HasFiles(const std::string& dir, std::initializer_list<const char*> names) {
  return std::all_of(names.begin(), names.end(),
                     [&](const char* name) { return std::filesystem::exists(dir + "/" + name); });
}

// Files the generator has not made yet are filled in with stand-ins.
void AddStandInDataFiles([[maybe_unused]] const std::string& dir) {
#if __has_include("support/stand_in_data.h")
  // Written to a folder of their own first, so that they cannot overwrite generated files of the
  // same name.
  const std::string standIns = dir + "/.stand-ins";
  std::filesystem::create_directory(standIns);
  WriteStandInDataFiles(standIns);
  for (const auto& entry : std::filesystem::directory_iterator(standIns)) {
    const auto target = std::filesystem::path(dir) / entry.path().filename();
    if (!std::filesystem::exists(target)) std::filesystem::copy_file(entry.path(), target);
  }
  std::filesystem::remove_all(standIns);
#endif
}

}  // namespace

PanelScenario::PanelScenario() {
  AddStandInDataFiles(dir_.path);
  // The files these scenarios draw, and the last one the start-up checks ask for.
  hasData_ = HasFiles(dir_.path, {"egavga.bgi", "font.24", "titlebar.blk", "about.blk", "kvt.blk",
                                  "author.blk", "exit.blk"});
}

void PanelScenario::WriteSetup(const std::string& lines) {
  WriteWholeFile("glyfall2.cfg", "openingonoff=off;\r\n" + lines);
}

void PanelScenario::WritePreferences(const std::string& lines) {
  WriteWholeFile("glyfall.cfg", lines);
}

std::string PanelScenario::ReadPreferences() const { return ReadWholeFile("glyfall.cfg"); }

bool PanelScenario::Run(StepScript& script, uint64_t limitMs) {
  headless::Options options;
  // One second beyond the script's own limit, so the script ends the run first and this is only
  // the backstop.
  options.virtualTimeLimitMs = limitMs + 1000;
  headless::Reset(options);
  script.OneStepPerMs().EndRunWhenDone(limitMs).Install();
  EXPECT_EQ(RunGlyfall(), 0);
  // The steps hold references to the test's local variables, so the hook must not stay installed
  // after the run.
  headless::SetStepHook(nullptr);
  if (headless::NowMs() == 0) return false;  // the program never ran
  EXPECT_TRUE(script.Finished()) << "the script stopped at its step before " << script.LastStepMs()
                                 << " ms";
  return true;
}

bool ReadyDialogShown() {
  // GraphActive comes first so that no pixel is read before graphics start.
  return GraphActive() && GetPixel(236, 155) == 1 && GetPixel(291, 230) == 7;
}

bool PlayRunning() { return GraphActive() && !game.beforeStart; }

bool ExitScreenShown() { return GraphActive() && game.exitRequested && GetPixel(190, 40) == 0; }

void Click(uint64_t nowMs, Point p) {
  // The pointer comes first, as a hand moves it before pressing: some loops
  // read the position before their 1 ms wait and the button after it.
  headless::PointerAt(nowMs + 1, p.x, p.y);
  headless::ClickAt(nowMs + 10, p.x, p.y);
}

void Tap(uint64_t nowMs, Point p) { headless::ClickAt(nowMs + 1, p.x, p.y); }
