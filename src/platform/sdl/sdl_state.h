// The SDL back end's own state, shared by its files. Everything here
// belongs to the main flow except where a comment says otherwise.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock/deadline_clock.h"
#include "platform/display/letterbox.h"
#include "platform/display/presented_picture.h"
#include "platform/display/text_screen.h"
#include "platform/machine/host.h"
#include "platform/speaker/speaker_stream.h"
#include "platform/timer/tick_thread.h"

namespace sdl {

// How frames reach the screen: drawn by us into the window's own surface
// (no GL at all), or through SDL's accelerated renderer on a real GPU.
enum class PresentPath { Surface, Renderer };

struct Window {
  SDL_Window* window = nullptr;
  PresentPath path = PresentPath::Surface;
  bool rendererChosenByHand = false;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;       // 640x480, for whole multiples
  SDL_Texture* smallTexture = nullptr;  // the averaged picture below 640x480
  int smallTextureW = 0, smallTextureH = 0;
  const SDL_Surface* drawnSurface = nullptr;  // the window surface last drawn into
  int drawnSurfaceW = 0, drawnSurfaceH = 0;
  int64_t frameIntervalNs = 16'666'667;  // one display frame
  int64_t lastPresentNs = 0;
  int64_t changeWaitingSinceNs = -1;  // when a change was first seen waiting for its frame
  PresentedPicture presented;
  bool needsRedraw = true;
  // Where the 640x480 picture sits in the window's output, and how big.
  PictureRect picture{0, 0, 640, 480};
  // The palette indexes on screen now, pointer drawn in, and their colours:
  // a present redraws only the rows that differ.
  std::vector<uint8_t> shown;
  uint32_t shownPalette[16] = {};
  // Full screen made by us where no window manager does it: the window
  // covers the display, and goes back to where it was.
  bool ownFullScreen = false;
  SDL_Rect windowedRect{};
  uint64_t presents = 0;
  // The X connection the window's input comes in on (null elsewhere): the
  // wait sleeps until its deadline or the player's input, whichever first.
  void* inputConnection = nullptr;
};

struct State {
  bool videoReady = false;
  std::string displayUnavailableReason;
  Window screen;
  // The text console shown in the window until graphics start; released
  // once they have.
  bool graphicsSeen = false;
  TextScreen console;
  std::vector<uint8_t> consolePixels;
  uint64_t consoleVersion = 0;
  bool logPresents = false;  // GLYFALL_PRESENT_LOG: a line on standard error per present
  int64_t lastPumpNs = 0;
  bool inputWake = true;           // GLYFALL_INPUT_WAKE=0: the wait sleeps blind to input
  bool batchChosenByHand = false;  // GLYFALL_STEP_BATCH_MS

  // Created before the audio and timer threads start and destroyed after
  // they have ended; inside, it guards itself.
  SDL_AudioDeviceID audioDevice = 0;
  std::unique_ptr<SpeakerStream> speaker;
  std::unique_ptr<TickThread> ticks;
};

State& TheState();

// Set by window close and the quit signals (the signal handler writes it).
inline std::atomic<bool>& quitRequested = QuitRequest();
// Set when the X server went away: the display is asked nothing more.
extern std::atomic<bool> displayLost;

// Brings up the video subsystem; false (and the reason kept) when no display
// can be opened.
bool EnsureVideo();

// The host's side of the machine's waits (machine/host.h).
// Pumps the window's events and presents the frame when it is due.
// `inputPossible` false: the X connection was just seen quiet (a wait for
// input timed out), so it is not asked again.
void LookAfterWindow(int64_t nowNs, bool inputPossible);
bool SleepUntil(int64_t wakeNs, bool wakeForInput);
void WaitForKey(int64_t untilNs);
int64_t PresentDueNs();
void ShowFrame();
int64_t FrameIntervalNs();
int64_t SleepSliceNs();
void WarpPointer(int x, int y);
void ConsoleLine(std::string_view line);
void SpeakerOn(int hz, int64_t stampNs);
void SpeakerOff(int64_t stampNs);

// Window life: opened at start-up showing the text console, showing the
// graphics while they are active, closed when they end.
void OpenWindow();
void FollowGraphicsState();
void DestroyWindow();
void PresentIfDue(bool evenIfTooSoon);
// True when the window shows something other than what should be on it now
// (the picture, the text screen or the pointer changed, or it needs redrawing).
bool ChangedSincePresent(const State& s);
void ToggleFullScreen();
// The window's output size in pixels, and the picture's place in it, again.
void UpdatePictureRect();
// Window coordinates (in window points) to screen pixels, and back to the
// centre of a pixel.
void WindowToScreen(int windowX, int windowY, int& x, int& y);
void ScreenToWindow(int x, int y, int& windowX, int& windowY);

// The present path: chosen from what the machine has (why, in `reason`;
// `chosenByHand` when GLYFALL_PRESENT asked for the renderer).
PresentPath ChoosePresentPath(SDL_Window* window, std::string& reason, bool& chosenByHand);
// True when the renderer turned out to run on Mesa's software GL after all.
bool RendererIsSoftwareGl(SDL_Renderer* renderer);
// The X server beneath (elsewhere both true).
// True when a window manager looks after our window (full screen is its job).
bool WindowManagerRunning(SDL_Window* window);
// From now on a lost X connection is a quit request, where Xlib would end
// the process there and then (the player's session ended, the server died).
void LeaveWhenDisplayGoes(SDL_Window* window);
// The window's X connection, as an opaque handle (null where the display
// is not X11).
void* InputConnection(SDL_Window* window);
// True when events wait in SDL's queue or on the X connection (it flushes
// our requests first).
bool InputWaiting(void* connection);
// Sleeps until the monotonic clock reads `wakeNs` or input comes in on the
// X connection, whichever first; true when input is waiting (not pumped).
bool SleepUntilInput(void* connection, int64_t wakeNs);
// True when the display lets GL render on a GPU (DRI3, DRI2 or NVIDIA's GLX on X11).
bool DisplayRendersDirect(SDL_Window* window);
// Drawing the picture into the window, either path.
bool StartPresentPath(Window& screen);
void StopPresentPath(Window& screen);
void OutputSize(const Window& screen, int& w, int& h);
struct PresentSource {
  const uint8_t* pixels;  // 640x480 palette indexes
  uint32_t palette[16];   // 0x00RRGGBB
  bool text;              // the text console rather than the graphics
};
// Puts the rows that changed (all of them when `everything`) on the screen.
void DrawAndPresent(Window& screen, const PresentSource& source, bool everything,
                    const std::vector<std::pair<int, int>>& changedRows);

// The text console: the lines in the window, and on an error the message
// kept on screen for the player to read.
void HoldErrorMessage();
void ReleaseConsole();

// Events.
void PumpEvents();
// A key pressed, handed to the machine by its position.
void KeyDown(SDL_Scancode scancode, uint16_t modifiers, bool repeat);

// Speaker and timer.
void OpenSpeaker();
void CloseSpeaker();
// Closes the audio device once the speaker has been quiet for a while; the
// next Sound opens it again.
void CloseSpeakerWhenQuiet(int64_t nowNs);
// The speaker has been off long enough for its device or stream to close.
bool QuietLongEnoughToClose(SpeakerStream& speaker, int64_t nowNs);
void StartTicks();
void StopTicks();

// The speaker through a PulseAudio server with a stream of our own
// (pulse_speaker.cpp). Wanted unless SDL's device is asked for
// (GLYFALL_AUDIO=sdl, or SDL_AUDIODRIVER naming another driver); opening
// fails when no server runs. Any thread.
bool PulseSpeakerWanted();
bool OpenPulseSpeaker();
void ClosePulseSpeaker();
void PulseSpeakerOn(int hz, int64_t stampNs);
void PulseSpeakerOff(int64_t stampNs);
void ClosePulseSpeakerWhenQuiet(int64_t nowNs);
// A tick's changes are written together after its handler (the timer
// thread marks the handler's start and end).
void PulseSpeakerTickStarts();
void FlushPulseSpeaker();

}  // namespace sdl
