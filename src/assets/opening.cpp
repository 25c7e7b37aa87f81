#include "assets/opening.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "assets/image_store.h"
#include "assets/picture_loader.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/files/regular_files.h"
#include "platform/graph.h"

namespace {
constexpr int StartWaitSteps = 500;      // the tune alone before the logo
constexpr int FadeSteps = 64;            // register 8's red runs 0..63
constexpr int FadeStepWaitSteps = 60;    // wait steps between two fade values
constexpr int LogoHoldWaitSteps = 1500;  // the logo at full red
constexpr int FadeRegister = 8;          // display register colour 9 is pointed at
constexpr int TitleGreyCode = 56;        // entry 7 of the title picture: dark grey

constexpr int PlaneY = 240;         // the plane's top row in both flights
constexpr int StripStepPx = 5;      // strips 6 wide, overlapping by a pixel
constexpr int GlideSteps = 37;      // "plane.blk" drawn at x = 1, 6, .. 181
constexpr int GlideWaitSteps = 70;  // between two glide positions
constexpr int GlideStartX = 1;
constexpr int PlaneBottomY = 356;  // the strips are 117 rows tall
constexpr int BandStartX = 186;    // the yellow band behind the plane
constexpr int FlyOutStartX = 194;
constexpr int BandColour = 14;  // yellow
constexpr int EndDelayMs = 1000;

int LiveFrames = 0;
int AllocatedFrames = 0;

// A left click or Space: the rest of the opening is skipped.
struct OpeningSkipped {};

// The 90 strip images of "plane2.blk"; whatever is held is given back when
// the holder goes, so every way out of the opening releases them.
struct PlaneFrameSet {
  std::array<std::unique_ptr<std::vector<uint8_t>>, PlaneFrameCount + 1> frames;  // [1..90]

  PlaneFrameSet() = default;
  PlaneFrameSet(const PlaneFrameSet&) = delete;
  PlaneFrameSet& operator=(const PlaneFrameSet&) = delete;
  ~PlaneFrameSet() { Release(); }

  std::vector<uint8_t>& Allocate(int k) {
    frames[k] = std::make_unique<std::vector<uint8_t>>(PlaneFrameBytes);
    ++LiveFrames;
    ++AllocatedFrames;
    return *frames[k];
  }
  void Release() {
    for (auto& frame : frames) {
      if (frame) {
        frame.reset();
        --LiveFrames;
      }
    }
  }
  void Put(int x, int k) const {
    if (frames[k]) PutImage(x, PlaneY, frames[k]->data(), frames[k]->size(), CopyPut);
  }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void Silence() {
  StopTune();
  UnhookTimer();
}

// One check of the opening: keys other than Space are read and dropped, a
// right click silences the tune and the opening goes on.
void Check(uint8_t& lastKey) {
  if (KeyPressed()) lastKey = static_cast<uint8_t>(ReadKey());
  PollPointer();  // a press is judged where it went down: its place read first
  if (MouseClicked(LeftButton) || lastKey == SpaceKey) throw OpeningSkipped{};
  if (MouseClicked(RightButton)) Silence();
}

void WaitSteps(int steps, uint8_t& lastKey) {
  for (int i = 0; i < steps; ++i) {
    Delay(1);
    Check(lastKey);
  }
}

void BottomLine() {
  SetColor(1);
  Line(0, ScreenHeight - 1, ScreenWidth, ScreenHeight - 1);
}

void Fade(int red, int greenBlue, uint8_t& lastKey) {
  SetRGBPalette(FadeRegister, red, greenBlue, greenBlue);
  SetPalette(9, FadeRegister);
  WaitSteps(FadeStepWaitSteps, lastKey);
}

// Reads the strips; a key typed meanwhile is read but does not stop this.
// A strip that is missing from the file is left empty and draws nothing.
void LoadPlaneFrames(PlaneFrameSet& set, uint8_t& lastKey) {
  std::unique_ptr<std::FILE, FileCloser> file(OpenRegularStream("plane2.blk"));
  for (int k = 1; k <= PlaneFrameCount; ++k) {
    std::vector<uint8_t>& frame = set.Allocate(k);
    const size_t got = file ? std::fread(frame.data(), 1, frame.size(), file.get()) : 0;
    frame.resize(got);
    if (KeyPressed()) lastKey = static_cast<uint8_t>(ReadKey());
  }
}

void FillBand(int x1, int x2) {
  SetFillStyle(BandColour);
  Bar(x1, PlaneY, x2, PlaneBottomY);
}

void RunSequence(PlaneFrameSet& set, uint8_t& lastKey) {
  HookTimer();
  LoadTune("schmus.mus");
  StartTune();
  WaitSteps(StartWaitSteps, lastKey);

  LoadPicture("kvt", true);
  BottomLine();
  for (int red = 0; red < FadeSteps; ++red) Fade(red, 1, lastKey);
  WaitSteps(LogoHoldWaitSteps, lastKey);
  for (int red = FadeSteps - 1; red >= 0; --red) Fade(red, 3, lastKey);

  SetWriteMode(CopyPut);
  ClearDevice();
  SetFillStyle(0);
  Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
  LoadPicture("backgd", false);
  BottomLine();
  SetPalette(7, TitleGreyCode);

  LoadPlaneFrames(set, lastKey);

  // Fly in: each pass draws strips a..90 from the left edge, so the plane
  // comes out nose first, one strip further each pass.
  for (int a = PlaneFrameCount; a >= 1; --a) {
    int x = 0;
    for (int b = a; b <= PlaneFrameCount; ++b) {
      set.Put(x, b);
      x += StripStepPx;
      Check(lastKey);
    }
    WaitForDisplayFrame();
  }

  int x = GlideStartX;
  for (int i = 0; i < GlideSteps; ++i) {
    ImageFile(x, PlaneY, "plane.blk");
    WaitSteps(GlideWaitSteps, lastKey);
    x += StripStepPx;
  }
  FillBand(BandStartX, FlyOutStartX - 1);

  // Fly out: strips 1..a from c, the band closing up behind; a strip that
  // would pass the right edge is not drawn, so the plane leaves the screen.
  int c = FlyOutStartX;
  for (int a = PlaneFrameCount; a >= 1; --a) {
    x = c;
    for (int b = 1; b <= a; ++b) {
      set.Put(x, b);
      x += StripStepPx;
      Check(lastKey);
    }
    FillBand(c, c + StripStepPx);
    c += StripStepPx;
    WaitForDisplayFrame();
  }

  set.Release();
  Delay(EndDelayMs);
  Silence();
}

}  // namespace

int LivePlaneFrames() { return LiveFrames; }
int PlaneFramesAllocated() { return AllocatedFrames; }

void PlayOpening() {
  uint8_t lastKey = 0;  // the key read most recently during the opening
  PlaneFrameSet set;
  try {
    RunSequence(set, lastKey);
  } catch (const OpeningSkipped&) {
    set.Release();
    Silence();
  } catch (...) {
    // The window was closed: leave the speaker and the timer as we found them.
    set.Release();
    Silence();
    throw;
  }
}
