// What the game asks of the X server beneath SDL: whether it renders on a
// GPU and whether a window manager runs, and when the player's input comes
// in. Where the display is not X11 the answers are the plain ones.
#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>

#include "platform/sdl/sdl_state.h"

namespace sdl {

std::atomic<bool> displayLost{false};

namespace {
Display* X11Display(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

int OnDisplayLost(Display*) {
  displayLost.store(true);
  quitRequested.store(true);
  return 0;
}

// Returning keeps the process: Xlib marks the connection dead and every
// later call on it returns at once, so the game leaves through its own way
// out at its next wait.
void KeepRunning(Display*, void*) {}
}  // namespace

void LeaveWhenDisplayGoes(SDL_Window* window) {
  Display* display = X11Display(window);
  if (display == nullptr) return;
  XSetIOErrorHandler(&OnDisplayLost);
  XSetIOErrorExitHandler(display, &KeepRunning, nullptr);
}

void* InputConnection(SDL_Window* window) { return X11Display(window); }

bool InputWaiting(void* connection) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;  // already in SDL's queue
  // Flushes our requests, then counts the events Xlib holds or can read now.
  return connection != nullptr && XPending(static_cast<Display*>(connection)) > 0;
}

bool SleepUntilInput(void* connection, int64_t wakeNs) {
  // The flush sends our requests and takes into Xlib's queue what has come
  // in so far (and what was met while waiting for a reply); the queue's
  // length is then read without another read of the socket, and the wait
  // below sees what comes after.
  Display* display = static_cast<Display*>(connection);
  XFlush(display);
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XQLength(display) > 0) return true;
  const int64_t waitNs = wakeNs - MonotonicNowNs();
  if (waitNs <= 0) return false;
  pollfd input{ConnectionNumber(display), POLLIN, 0};
  const timespec timeout{static_cast<time_t>(waitNs / 1'000'000'000),
                         static_cast<long>(waitNs % 1'000'000'000)};
  // A signal ends the wait early (the caller sees the quit request).
  return ppoll(&input, 1, &timeout, nullptr) > 0;
}

// An X server that lets clients render on the GPU offers DRI3 or DRI2, or
// NVIDIA's own GLX (a virtual server, a VNC server or a remote display does
// not: GL there is Mesa's software one whatever the machine has).
bool DisplayRendersDirect(SDL_Window* window) {
  Display* display = X11Display(window);
  if (display == nullptr) return true;
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
  }
  return false;
}

bool WindowManagerRunning(SDL_Window* window) {
  Display* display = X11Display(window);
  if (display == nullptr) return true;  // elsewhere the compositor is the manager
  // An EWMH window manager names its check window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool running = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return running;
}

}  // namespace sdl
