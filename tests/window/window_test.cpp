// The real game's window under an X server, with and without a window
// manager, checked from screenshots: the start-up's text screen, an error
// message kept for the player, the smallest window, smooth scaling below the
// game's size, and full screen and back. Screenshots land in
// window-shots/ beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/picture_scaler.h"
#include "platform/display/text_screen.h"
#include "platform/graphics/driver_file.h"
#include "window/x_session.h"

namespace {
constexpr const char* Title = "Glyfall";
constexpr int ScreenW = 1600, ScreenH = 1200;  // room for the window at 2x
// How long a state may take to come on a machine that a whole suite keeps
// busy; each wait ends as soon as its state is there.
constexpr int WindowAppearsMs = 20000;
constexpr int ReadyMs = 20000;    // calibration (3-4 s) and the set-up
constexpr int RedrawnMs = 10000;  // a resize, a pointer move or a key shown
// The error message stays 10 s; an end before this much of it proves that
// the key, the click or the close box ended it, not the time. The message is
// seen up to a poll (50 ms and a screenshot) after it was shown.
constexpr int BeforeTheHoldEndsMs = 9000;

std::string ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::current_path() / "window-shots";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

void Save(const std::string& name, const Image& image) { WritePngFile(ShotPath(name), image); }

decltype(DriverResources::font) DriverFont() {
  std::ifstream file(std::string(GLYFALL_DATA_SOURCES) + "/driver/font8x8.txt");
  std::stringstream text;
  text << file.rdbuf();
  return DefaultDriverResources(text.str()).font;
}

// What the text screen with these lines looks like at `scale`.
Image ExpectedTextScreen(const std::vector<std::string>& lines, int scale) {
  TextScreen screen;
  for (const std::string& line : lines) WriteTextLine(screen, line);
  std::vector<uint8_t> indexes(640 * 480);
  DrawTextScreen(screen, DriverFont(), indexes.data());
  uint32_t palette[16] = {};
  palette[TextInkIndex] = TextInkRgb;
  Image image;
  image.width = 640 * scale;
  image.height = 480 * scale;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  ScaleRowsUp(indexes.data(), palette, scale, 0, 480, image.pixels.data(), image.width);
  for (uint32_t& p : image.pixels) p &= 0xFFFFFF;
  return image;
}

int CountDifferences(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

Image Crop(const Image& image, int x, int y, int w, int h) {
  Image part;
  part.width = w;
  part.height = h;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) part.pixels.push_back(image.At(col, row));
  }
  return part;
}

// Every pixel of `image` outside the rectangle is `colour`.
bool UniformOutside(const Image& image, int x, int y, int w, int h, uint32_t colour) {
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      const bool inside = col >= x && col < x + w && row >= y && row < y + h;
      if (!inside && image.At(col, row) != colour) return false;
    }
  }
  return true;
}

class GameWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    Kill(game_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void Start(bool windowManager, const std::string& name, const std::vector<std::string>& leaveOut,
             bool onTerminal = false, const char* presentPath = "software") {
    session_ = std::make_unique<XSession>(ScreenW, ScreenH, windowManager);
    folder_ = MakeGameFolder(name, GLYFALL_DATA_DIR, leaveOut);
    // Straight to READY, and quiet.
    std::ofstream(folder_ + "/glyfall2.cfg") << "openingonoff=off;\r\noverallmusic=off;\r\n";
    // The pointer where it maps to the same screen pixel in the window and
    // in full screen (both show the picture at 2x from 160, 120).
    session_->Xdotool({"mousemove", "800", "600"});
    game_ = StartProgram(*session_, GLYFALL_BINARY, folder_, folder_ + "/stdout.txt", onTerminal,
                         {"SDL_AUDIODRIVER=dummy", "GLYFALL_PRESENT_LOG=1",
                          std::string("GLYFALL_PRESENT=") + presentPath});
    startMs_ = NowMs();
    if (!session_->WaitForWindow(Title, WindowAppearsMs, window_)) {
      int code = -1;
      const bool ended = WaitForExit(game_, 0, code);
      FAIL() << "no window within " << WindowAppearsMs << " ms; the game "
             << (ended ? "ended with " + std::to_string(code) : std::string("runs")) << "; "
             << session_->StateOf(Title) << "; it wrote: " << Output()
             << ReadFile(folder_ + "/stdout.txt.err");
    }
  }

  // The frames the game has presented whole (after a resize, say), from its
  // log of presents.
  int WholePresents() {
    const std::string log = ReadFile(folder_ + "/stdout.txt.err");
    int n = 0;
    for (size_t at = log.find(" rows 480\n"); at != std::string::npos;
         at = log.find(" rows 480\n", at + 1)) {
      ++n;
    }
    return n;
  }

  // Waits until the window shows a picture that has held still over three
  // screenshots in a row: the game has drawn what it was given.
  Image WaitForStillPicture(int timeoutMs) {
    const int64_t end = NowMs() + timeoutMs;
    Image last = session_->Capture(window_);
    for (int still = 0; still < 2 && NowMs() < end;) {
      SleepMs(100);
      Image now = session_->Capture(window_);
      still = CountDifferences(now, last) == 0 ? still + 1 : 0;
      last = std::move(now);
    }
    return last;
  }

  // Waits until the window shows graphics that hold still.
  Image WaitForSettledGraphics(int timeoutMs) {
    const int64_t end = NowMs() + timeoutMs;
    Image last;
    while (NowMs() < end) {
      // SDL makes the window anew for a GL renderer: find it again.
      if (const unsigned long found = session_->FindWindow(Title)) window_ = found;
      Image now = session_->Capture(window_);
      if (CountColours(now) > 4 && CountDifferences(now, last) == 0) return now;
      last = std::move(now);
      SleepMs(300);
    }
    Save(
        std::string("unsettled-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
        last);
    return {};
  }

  // Puts the player's pointer over screen pixel (320, 240) of the picture,
  // shown at 2x from (offsetX, offsetY) of the window, so it is drawn at the
  // same place in every layout.
  void PointAtCentre(int offsetX, int offsetY) {
    const Geometry g = session_->WindowGeometry(window_);
    session_->Xdotool(
        {"mousemove", std::to_string(g.x + offsetX + 641), std::to_string(g.y + offsetY + 481)});
    WaitForStillPicture(RedrawnMs);
  }

  // Waits until the window is w x h and the game has presented a whole frame
  // since `wholePresentsBefore` (it redraws everything at a new size).
  bool WaitForSize(int w, int h, int wholePresentsBefore) {
    const int64_t end = NowMs() + RedrawnMs;
    while (NowMs() < end) {
      const Geometry g = session_->WindowGeometry(window_);
      if (g.width == w && g.height == h && WholePresents() > wholePresentsBefore) {
        return true;
      }
      SleepMs(20);
    }
    return false;
  }

  // Waits until the window shows `expected` (or the time is up); the
  // screenshot last taken.
  Image WaitForPicture(const Image& expected) {
    const int64_t end = NowMs() + RedrawnMs;
    Image shot = session_->Capture(window_);
    while (CountDifferences(shot, expected) != 0 && NowMs() < end) {
      SleepMs(50);
      shot = session_->Capture(window_);
    }
    return shot;
  }

  std::string Output() { return ReadFile(folder_ + "/stdout.txt"); }

  std::unique_ptr<XSession> session_;
  std::string folder_;
  Program game_;
  unsigned long window_ = 0;
  int64_t startMs_ = 0;
};

TEST_F(GameWindow, StartUpLinesShowAsATextScreenUntilGraphicsStart) {
  ASSERT_NO_FATAL_FAILURE(Start(false, "text", {}));
  const Image expected = ExpectedTextScreen({"Initializing ... please wait"}, 2);
  // The calibration takes seconds: its line is on the screen meanwhile,
  // until the graphics start.
  Image shot;
  const int64_t end = NowMs() + ReadyMs;
  while (NowMs() < end && CountDifferences(shot, expected) != 0 && CountColours(shot) <= 4) {
    shot = session_->Capture(window_);
    SleepMs(20);
  }
  Save("text-screen", shot);
  EXPECT_EQ(CountDifferences(shot, expected), 0) << "see window-shots/text-screen.png";
  EXPECT_EQ(Output(), "Initializing ... please wait\n");
  const Image ready = WaitForSettledGraphics(ReadyMs);
  Save("text-then-ready", ready);
  EXPECT_GT(CountColours(ready), 4) << "the graphics never started";
  EXPECT_EQ(session_->FindWindow(Title), window_) << "the window was opened again";
}

// Under Xvfb GL could only be Mesa's software one: the game presents
// without it, starts no GL at all and keeps to its own threads.
TEST_F(GameWindow, WithoutAGpuNoGlIsStarted) {
  ASSERT_NO_FATAL_FAILURE(Start(false, "no-gl", {}, false, ""));
  ASSERT_GT(CountColours(WaitForSettledGraphics(ReadyMs)), 4);
  const std::string maps = ReadFile("/proc/" + std::to_string(game_.pid) + "/maps");
  for (const char* library :
       {"libGL", "libEGL", "libGLX", "libgallium", "libLLVM", "swrast", "dri.so"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded";
  }
  int threads = 0;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(game_.pid) + "/task")) {
    (void)task;
    ++threads;
  }
  EXPECT_LE(threads, 3) << "more than the main flow, the timer and the audio thread";
  EXPECT_NE(ReadFile(folder_ + "/stdout.txt.err").find("present path surface"), std::string::npos);
}

struct ErrorEnd {
  const char* name;
  bool windowManager;
  enum { Key, Click, Close, TimeUp } how;
};

void PrintTo(const ErrorEnd& end, std::ostream* out) { *out << end.name; }

class ErrorMessage : public GameWindow, public ::testing::WithParamInterface<ErrorEnd> {};

TEST_P(ErrorMessage, StaysOnScreenUntilThePlayerHasSeenIt) {
  const ErrorEnd& end = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(end.windowManager, std::string("error-") + end.name, {"font.24"}));
  const std::vector<std::string> lines = {"Initializing ... please wait",
                                          "ERROR : font.24 NOT found !"};
  const Image expected = ExpectedTextScreen(lines, 2);
  Image shot;
  const int64_t shownBy = NowMs() + ReadyMs;
  while (NowMs() < shownBy && CountDifferences(shot, expected) != 0) {
    shot = session_->Capture(window_);
    SleepMs(50);
  }
  const int64_t shownMs = NowMs();
  Save(std::string("error-") + end.name, shot);
  ASSERT_EQ(CountDifferences(shot, expected), 0) << "see window-shots/error-" << end.name << ".png";
  EXPECT_EQ(Output(), lines[0] + "\n" + lines[1] + "\n");
  SleepMs(500);
  int code = -1;
  ASSERT_FALSE(WaitForExit(game_, 0, code)) << "the message went at once";
  switch (end.how) {
    case ErrorEnd::Key:
      session_->Xdotool({"key", "space"});
      break;
    case ErrorEnd::Click:
      session_->Xdotool({"click", "1"});
      break;
    case ErrorEnd::Close:
      session_->AskToClose(window_);
      break;
    case ErrorEnd::TimeUp:
      EXPECT_FALSE(WaitForExit(game_, 8500, code)) << "the message went before its time";
      break;
  }
  // The key, click or close box: before the 10 s are up. The time: when
  // they are, however late a busy machine lets the game go.
  const int leftMs = end.how == ErrorEnd::TimeUp
                         ? ReadyMs
                         : static_cast<int>(shownMs + BeforeTheHoldEndsMs - NowMs());
  ASSERT_TRUE(WaitForExit(game_, leftMs, code)) << "the game did not end";
  EXPECT_EQ(code, 0);
  if (end.how == ErrorEnd::TimeUp) {
    EXPECT_GE(NowMs() - shownMs, 9500);
  }
}

INSTANTIATE_TEST_SUITE_P(Window, ErrorMessage,
                         ::testing::Values(ErrorEnd{"key", false, ErrorEnd::Key},
                                           ErrorEnd{"click", false, ErrorEnd::Click},
                                           ErrorEnd{"close-box", true, ErrorEnd::Close},
                                           ErrorEnd{"key-with-manager", true, ErrorEnd::Key},
                                           ErrorEnd{"time-up", false, ErrorEnd::TimeUp}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(GameWindow, ErrorFromATerminalEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start(false, "error-terminal", {"font.24"}, true));
  std::string terminal;
  const int64_t end = NowMs() + ReadyMs;
  while (NowMs() < end && terminal.find("ERROR : font.24 NOT found !") == std::string::npos) {
    terminal += ReadTerminal(game_);
    SleepMs(20);
  }
  ASSERT_NE(terminal.find("ERROR : font.24 NOT found !"), std::string::npos);
  const int64_t saidMs = NowMs();
  // Nothing is held: the game ends as soon as it has said it (a hold would
  // keep it 10 s).
  int code = -1;
  ASSERT_TRUE(WaitForExit(game_, static_cast<int>(saidMs + BeforeTheHoldEndsMs - NowMs()), code));
  EXPECT_EQ(code, 0);
}

// Asked for 400x300, the manager gives the window the game's smallest size,
// 640x480, and it stays so once the game has drawn at that size.
TEST_F(GameWindow, WindowManagerKeepsTheWindowAtLeastTheGamesSize) {
  ASSERT_NO_FATAL_FAILURE(Start(true, "smallest", {}));
  ASSERT_GT(CountColours(WaitForSettledGraphics(ReadyMs)), 4);
  const Geometry before = session_->WindowGeometry(window_);
  ASSERT_EQ(before.width, 1280);
  ASSERT_EQ(before.height, 960);
  const int presents = WholePresents();
  session_->Xdotool({"windowsize", std::to_string(window_), "400", "300"});
  const bool resized = WaitForSize(640, 480, presents);
  const Geometry g = session_->WindowGeometry(window_);
  Save("smallest", session_->Capture(window_));
  ASSERT_TRUE(resized) << "the window is " << g.width << "x" << g.height << ", "
                       << WholePresents() - presents << " whole frames since the resize";
  // Held: still that size after the game's own frame at it.
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 480);
}

class BothPaths : public GameWindow, public ::testing::WithParamInterface<const char*> {};

// Where nothing stops it, a smaller window shows the picture averaged:
// exactly the area average of the game's own 640x480 picture, whichever way
// the frames reach the screen.
TEST_P(BothPaths, SmallerWindowShowsEveryStrokeAveraged) {
  const std::string path = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(false, "averaged-" + path, {}, false, GetParam()));
  ASSERT_GT(CountColours(WaitForSettledGraphics(ReadyMs)), 4);
  const int presents = WholePresents();
  session_->Xdotool({"windowsize", std::to_string(window_), "640", "480"});
  ASSERT_TRUE(WaitForSize(640, 480, presents));
  const Image full = WaitForStillPicture(RedrawnMs);
  Save("averaged-" + path + "-640x480", full);
  // The picture's colours back to indexes (it has at most 16).
  std::map<uint32_t, uint8_t> index;
  uint32_t palette[16] = {};
  std::vector<uint8_t> indexes(full.pixels.size());
  for (size_t i = 0; i < full.pixels.size(); ++i) {
    auto [at, added] = index.emplace(full.pixels[i], static_cast<uint8_t>(index.size()));
    ASSERT_LT(at->second, 16) << "more than 16 colours at 640x480";
    palette[at->second] = full.pixels[i];
    indexes[i] = at->second;
  }
  const struct { int w, h; } sizes[] = {{400, 300}, {320, 240}};
  for (const auto& size : sizes) {
    const int presentsBefore = WholePresents();
    session_->Xdotool(
        {"windowsize", std::to_string(window_), std::to_string(size.w), std::to_string(size.h)});
    ASSERT_TRUE(WaitForSize(size.w, size.h, presentsBefore));
    Image expected;
    expected.width = size.w;
    expected.height = size.h;
    expected.pixels.resize(static_cast<size_t>(size.w) * size.h);
    ScaleDownAreaAveraged(indexes.data(), palette, size.w, size.h, expected.pixels.data(), size.w);
    for (uint32_t& p : expected.pixels) p &= 0xFFFFFF;
    const Image small = WaitForPicture(expected);
    Save("averaged-" + path + "-" + std::to_string(size.w) + "x" + std::to_string(size.h), small);
    EXPECT_EQ(CountDifferences(small, expected), 0) << size.w << "x" << size.h;
  }
}

struct FullScreenCase {
  const char* name;
  bool windowManager;
  const char* presentPath;
};
void PrintTo(const FullScreenCase& c, std::ostream* out) { *out << c.name; }

class FullScreen : public GameWindow, public ::testing::WithParamInterface<FullScreenCase> {};

// Alt+Enter twice over, with and without a window manager: full screen
// shows the same picture centred at 2x, and the window comes back as it was.
TEST_P(FullScreen, AndBackShowsThePictureWhole) {
  const bool manager = GetParam().windowManager;
  const std::string name = std::string("fullscreen-") + GetParam().name;
  ASSERT_NO_FATAL_FAILURE(Start(manager, name, {}, false, GetParam().presentPath));
  ASSERT_GT(CountColours(WaitForSettledGraphics(ReadyMs)), 4);
  PointAtCentre(0, 0);
  const Image windowed = WaitForStillPicture(RedrawnMs);
  ASSERT_EQ(windowed.width, 1280);
  ASSERT_EQ(windowed.height, 960);
  Save(name + "-0-window", windowed);
  const Geometry before = session_->WindowGeometry(window_);
  for (int round = 1; round <= 2; ++round) {
    int presents = WholePresents();
    session_->Xdotool({"key", "alt+Return"});
    ASSERT_TRUE(WaitForSize(ScreenW, ScreenH, presents))
        << "round " << round << ": not full screen";
    PointAtCentre(160, 120);
    Image full = session_->CaptureRoot();
    for (const int64_t end = NowMs() + RedrawnMs;
         CountDifferences(Crop(full, 160, 120, 1280, 960), windowed) != 0 && NowMs() < end;) {
      SleepMs(50);
      full = session_->CaptureRoot();
    }
    Save(name + "-" + std::to_string(round) + "-full", full);
    const Image picture = Crop(full, 160, 120, 1280, 960);
    EXPECT_EQ(CountDifferences(picture, windowed), 0) << "round " << round;
    EXPECT_TRUE(UniformOutside(full, 160, 120, 1280, 960, full.At(0, 0))) << "round " << round;
    presents = WholePresents();
    session_->Xdotool({"key", "alt+Return"});
    ASSERT_TRUE(WaitForSize(1280, 960, presents)) << "round " << round << ": not back";
    PointAtCentre(0, 0);
    const Image back = WaitForPicture(windowed);
    Save(name + "-" + std::to_string(round) + "-back", back);
    EXPECT_EQ(CountDifferences(back, windowed), 0) << "round " << round;
    const Geometry after = session_->WindowGeometry(window_);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Window, FullScreen,
                         ::testing::Values(FullScreenCase{"bare", false, "software"},
                                           FullScreenCase{"manager", true, "software"},
                                           FullScreenCase{"bare_renderer", false, "accelerated"},
                                           FullScreenCase{"manager_renderer", true, "accelerated"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Window, BothPaths, ::testing::Values("software", "accelerated"),
                         [](const auto& info) { return std::string(info.param); });
}  // namespace
