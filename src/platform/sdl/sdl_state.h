// The SDL back end's own state, shared by its files. Everything here
// belongs to the main flow except where a comment says otherwise.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/deadline_clock.h"
#include "platform/key_buffer.h"
#include "platform/letterbox.h"
#include "platform/mouse_driver_model.h"
#include "platform/speaker_stream.h"
#include "platform/tick_thread.h"

namespace sdl {

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int64_t frameIntervalNs = 16'666'667;  // one display frame
  int64_t lastPresentNs = 0;
  uint64_t presentedFrameVersion = ~0ull;
  bool presentedPointerVisible = false;
  int presentedPointerX = -1, presentedPointerY = -1;
  bool needsRedraw = true;
  // Where the 640x480 picture sits in the renderer's output, and how big.
  PictureRect picture{0, 0, 640, 480};
};

struct State {
  bool videoReady = false;
  std::string displayUnavailableReason;
  Window screen;
  DeadlineClock clock;
  int64_t batchEndNs = -1;  // steps due up to here run at once (step_batch.h)
  int64_t lastServiceNs = 0;
  KeyBuffer keys;
  MouseDriverModel mouse;
  // A tap that goes down and up within a few milliseconds still reads as
  // held for a while, as a real press lasts: the game polls the buttons
  // more than once a step and must see it. Per button bit 1 and 2.
  uint64_t tapHeldUntilMs[3] = {};

  // Created before the audio and timer threads start and destroyed after
  // they have ended; inside, it guards itself.
  SDL_AudioDeviceID audioDevice = 0;
  std::unique_ptr<SpeakerStream> speaker;
  std::unique_ptr<TickThread> ticks;
};

State& TheState();

// Set by window close, SIGINT and SIGTERM (the signal handler writes it).
extern std::atomic<bool> quitRequested;

// Brings up the video subsystem; false (and the reason kept) when no display
// can be opened.
bool EnsureVideo();

// Pumps the window's events and presents the frame when it is due; at most
// once a millisecond whoever asks.
void Service();
void ServiceAt(int64_t nowNs);
// Throws QuitSignal when a quit was asked for.
void ThrowIfQuitRequested();

// Window life: opened while graphics are active, closed when they end.
void FollowGraphicsState();
void DestroyWindow();
void PresentIfDue(bool evenIfTooSoon);
void ToggleFullScreen();
// Window coordinates (in window points) to screen pixels, and back to the
// centre of a pixel.
void WindowToScreen(int windowX, int windowY, int& x, int& y);
void ScreenToWindow(int x, int y, int& windowX, int& windowY);

// Events.
void PumpEvents();
// The DOS code of a key press, or -1 when it gives none.
int DosCodeForKey(SDL_Scancode scancode, uint16_t modifiers, uint8_t flags);

// Speaker and timer.
void OpenSpeaker();
void CloseSpeaker();
void StartTicks();
void StopTicks();

}  // namespace sdl
