/*
 * Runs a private Xvfb server, with openbox in it if asked, and starts programs on its display so
 * that tests can watch and drive their windows. Building a session starts the server, learns its
 * display number through a pipe, connects with Xlib and, with a manager, returns only after a
 * probe window has been framed and shown. Windows are looked up by title in the window tree,
 * pictures are read from the root window, and keys and pointer moves go through xdotool. Child
 * processes share one convention: a pid of -1 means there is nothing left to signal or reap.
 */
#include "window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/display/png_writer.h"

extern char** environ;

namespace {
Display* AsDisplay(void* connection) { return static_cast<Display*>(connection); }

// The pointers lead into the strings of `arguments`, so that vector must outlive the result and
// stay unchanged. The null at the end is how the spawn call finds the end of the list.
std::vector<char*> Argv(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// The environment with DISPLAY (and `extra`, NAME=VALUE each) set.
std::vector<std::string> EnvironmentWith(const std::string& display,
                                         const std::vector<std::string>& extra) {
  std::vector<std::string> result;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // Names that are set below are dropped here first, as a name listed twice leaves it to the
    // reader which value counts. WAYLAND_DISPLAY goes without a replacement, so that a program
    // able to use Wayland does not open its window outside this session.
    bool replaced = name == "DISPLAY" || name == "WAYLAND_DISPLAY";
    for (const std::string& x : extra) replaced = replaced || x.substr(0, x.find('=')) == name;
    if (!replaced) result.push_back(entry);
  }
  result.push_back("DISPLAY=" + display);
  for (const std::string& x : extra) result.push_back(x);
  return result;
}

// Starts a program found through PATH and returns without waiting, so the caller has to reap the
// pid. Input comes from /dev/null; a negative descriptor leaves that output stream shared with the
// test program.
pid_t Spawn(std::vector<std::string> arguments, const std::vector<std::string>& environment,
            int stdoutFd, int stderrFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
  std::vector<std::string> env = environment;
  std::vector<char*> envp = Argv(env);
  std::vector<char*> argv = Argv(arguments);
  pid_t pid = -1;
  // The error number is the return value here, not errno, and pid means nothing when it is not 0.
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    throw std::runtime_error(arguments[0] + " could not be started: " + std::strerror(failed));
  }
  return pid;
}

void EndProcess(pid_t& pid) {
  // A pid of 0 or -1 would make kill() signal the whole process group or every process it may
  // reach.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  // Up to 200 looks 10 ms apart give the child about 2 seconds to end by itself.
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) SleepMs(10);
  // If the loop has already reaped the child, this call returns -1 and not 0, so no SIGKILL goes
  // to a pid that the system may have given to another process.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

// A window manager owns the manager selection of its screen (ICCCM) as
// soon as it starts, long before it handles a window.
bool OwnsManagerSelection(Display* display) {
  // Screen 0 gives the selection name WM_S0.
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

bool HasProperty(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False,
                         AnyPropertyType, &type, &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  // Asking for a property that is not there succeeds as well, with the type None, so the type has
  // to be checked too.
  return status == Success && type != None;
}

Window ParentOf(Display* display, Window window) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  if (children != nullptr) XFree(children);
  return parent;
}

// A client window the manager has taken in: put into a frame of its own,
// told the frame's size, and shown.
struct Managed {
  bool exists = false, viewable = false, framed = false, extents = false;
  bool All() const { return exists && viewable && framed && extents; }
};

Managed ManagedState(Display* display, Window window) {
  Managed m;
  XWindowAttributes attributes{};
  if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) return m;
  m.exists = true;
  m.viewable = attributes.map_state == IsViewable;
  const Window parent = ParentOf(display, window);
  // Without a frame a top-level window is a direct child of the root; a manager that frames it
  // puts a window of its own in between.
  m.framed = parent != 0 && parent != DefaultRootWindow(display);
  m.extents = HasProperty(display, window, "_NET_FRAME_EXTENTS");
  return m;
}

std::string Describe(const Managed& m) {
  if (!m.exists) return "does not exist";
  return std::string(m.viewable ? "viewable" : "not viewable") +
         (m.framed ? ", in a frame" : ", not in a frame (a child of the root)") +
         (m.extents ? ", _NET_FRAME_EXTENTS set" : ", no _NET_FRAME_EXTENTS");
}

// Whether a child still runs, and how it ended otherwise (reaped then).
std::string ProcessState(pid_t& pid) {
  if (pid <= 0) return "not started";
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return "running";
  // The child is reaped now, and -1 keeps a later EndProcess from signalling its old pid.
  pid = -1;
  return WIFEXITED(status) ? "ended with " + std::to_string(WEXITSTATUS(status))
                           : "killed by signal " + std::to_string(WTERMSIG(status));
}

// Searches depth first, the window itself before its children, and returns the first exact match
// or 0. It has to go below the root's children because a manager's frame puts the program's window
// at least one level deeper.
Window FindNamed(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name != nullptr) {
    const bool match = title == name;
    XFree(name);
    if (match) return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    found = FindNamed(display, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Xlib's default handler ends the process on an error. With this one, a call on a window that has
// gone just returns its failure value, which the callers check.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Takes over the XImage and destroys it. A null image, as XGetImage returns on failure, becomes an
// empty Image.
Image ToImage(XImage* image) {
  Image result;
  if (image == nullptr) return result;
  result.width = image->width;
  result.height = image->height;
  result.pixels.resize(static_cast<size_t>(image->width) * image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      // The screen is 24 bits deep; the mask leaves just the colour bits, so that pixels compare
      // equal to pictures masked the same way.
      result.pixels[static_cast<size_t>(y) * image->width + x] =
          static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return result;
}
}  // namespace

int64_t NowMs() {
  // The monotonic clock does not jump when the system time is set, so deadlines built on it hold.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void SleepMs(int ms) {
  // The nanoseconds must stay below one second: 1500 ms becomes 1 s and 500,000,000 ns.
  timespec t{ms / 1000, (ms % 1000) * 1'000'000L};
  // An interrupted nanosleep writes the time left back into t, so the loop sleeps only the
  // remainder.
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Display number 99 gives ":99".
std::string XSession::DisplayName() const {
  std::string name = std::to_string(display_);
  name.insert(name.begin(), ':');
  return name;
}

XSession::XSession(int width, int height, bool windowManager) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
  // Xvfb picks a free display number itself and writes it to the pipe.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const int devNull = open("/dev/null", O_WRONLY);
  try {
    // The server inherits the pipe's write end under the same number, which is why that number can
    // be an argument. With -noreset it keeps its state when the last client leaves, as each
    // xdotool call does.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                     "-nolisten", "tcp", "-noreset"},
                    EnvironmentWith(":0", {}), devNull, devNull);
  } catch (...) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    close(devNull);
    throw;
  }
  // Our copy of the write end must go before reading: if Xvfb ends without writing a number, the
  // read then meets the end of the pipe instead of blocking for good.
  close(pipeFds[1]);
  std::string number;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(pipeFds[0]);
  if (number.empty()) {
    close(devNull);
    EndProcess(server_);
    throw std::runtime_error("Xvfb did not start (is Debian's xvfb installed?)");
  }
  display_ = std::stoi(number);
  connection_ = XOpenDisplay(DisplayName().c_str());
  if (connection_ == nullptr) {
    close(devNull);
    EndProcess(server_);
    throw std::runtime_error("cannot connect to Xvfb");
  }
  XSetErrorHandler(&IgnoreErrors);  // a window may go away while we look
  if (windowManager) {
    try {
      manager_ =
          Spawn({"openbox", "--sm-disable"}, EnvironmentWith(DisplayName(), {}), devNull, devNull);
    } catch (...) {
      close(devNull);
      throw;
    }
  }
  close(devNull);
  withManager_ = windowManager;
  if (!windowManager) return;
  // A constructor that throws gets no destructor call, so the connection and both processes are
  // ended here.
  try {
    WaitUntilManagerHandlesWindows();
  } catch (...) {
    XCloseDisplay(AsDisplay(connection_));
    EndProcess(manager_);
    EndProcess(server_);
    throw;
  }
}

void XSession::WaitUntilManagerHandlesWindows() {
  // The manager takes the selection first, then reads its configuration and
  // themes, and only then handles the windows asking to be shown (while a
  // window waits, SDL waits in its window creation). So a probe window must
  // have been framed and shown.
  Display* display = AsDisplay(connection_);
  const Window probe =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 48, 0, 0, 0);
  XStoreName(display, probe, "manager probe");
  XMapWindow(display, probe);
  XSync(display, False);
  const int64_t startMs = NowMs();
  Managed state;
  // Ends early if openbox has exited, so a failed start is reported without waiting out
  // ManagerReadyMs.
  while (!(state = ManagedState(display, probe)).All() && ProcessState(manager_) == "running" &&
         NowMs() < startMs + ManagerReadyMs) {
    SleepMs(20);
  }
  const std::string report = ManagerState() + "; its probe window " + Describe(state);
  XDestroyWindow(display, probe);
  XSync(display, False);
  if (!state.All()) {
    throw std::runtime_error("openbox did not handle a window within " +
                             std::to_string(NowMs() - startMs) + " ms (is Debian's openbox " +
                             "installed?): " + report);
  }
  managerReadyMs_ = NowMs() - startMs;
}

std::string XSession::ManagerState() {
  if (!withManager_) return "no window manager";
  Display* display = AsDisplay(connection_);
  XSync(display, False);
  return "openbox " + ProcessState(manager_) +
         (OwnsManagerSelection(display) ? ", owns" : ", does not own") +
         " the manager selection, " +
         (HasProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")
              ? "_NET_SUPPORTING_WM_CHECK set"
              : "no _NET_SUPPORTING_WM_CHECK") +
         (managerReadyMs_ >= 0
              ? ", handled its probe window " + std::to_string(managerReadyMs_) + " ms after start"
              : std::string());
}

std::string XSession::StateOf(const std::string& title) {
  Display* display = AsDisplay(connection_);
  XSync(display, False);
  const Window window = FindNamed(display, DefaultRootWindow(display), title);
  std::string state = "window \"" + title + "\" ";
  if (window == 0) {
    state += "not created";
  } else if (withManager_) {
    state += Describe(ManagedState(display, window));
  } else {
    // If the window has gone since it was found, the zeroed attributes read as unmapped and the
    // text says "not viewable".
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    state += attributes.map_state == IsViewable ? "viewable" : "not viewable";
  }
  return state + "; " + ManagerState();
}

XSession::~XSession() { StopServer(); }

void XSession::StopServer() {
  // The connection closes before the server ends, because Xlib exits the whole process when it
  // finds its server gone.
  if (connection_ != nullptr) XCloseDisplay(AsDisplay(connection_));
  connection_ = nullptr;
  EndProcess(manager_);
  EndProcess(server_);
}

unsigned long XSession::FindWindow(const std::string& title) {
  Display* display = AsDisplay(connection_);
  XSync(display, False);
  return FindNamed(display, DefaultRootWindow(display), title);
}

// Looks at least once, even with a timeout of 0, and searches by title anew each round because a
// program may replace its window. On failure `window` holds what the last search found, possibly a
// window that is not viewable yet.
bool XSession::WaitForWindow(const std::string& title, int timeoutMs, unsigned long& window) {
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    window = FindWindow(title);
    if (window != 0) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(AsDisplay(connection_), window, &attributes) &&
          attributes.map_state == IsViewable) {
        return true;
      }
    }
    if (NowMs() >= end) return false;
    SleepMs(10);
  }
}

Geometry XSession::WindowGeometry(unsigned long window) {
  Display* display = AsDisplay(connection_);
  XSync(display, False);
  XWindowAttributes attributes{};
  Geometry g;
  if (!XGetWindowAttributes(display, window, &attributes)) return g;
  Window child = 0;
  // The position in the attributes is relative to the parent, which is the frame under a manager,
  // so the window's corner is translated to root coordinates.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
  g.width = attributes.width;
  g.height = attributes.height;
  return g;
}

// The window must lie wholly on the screen: XGetImage refuses a rectangle that reaches past the
// root, and the result is then empty. Whatever covers the window is in the picture too.
Image XSession::Capture(unsigned long window) {
  Display* display = AsDisplay(connection_);
  const Geometry g = WindowGeometry(window);
  if (g.width <= 0) return {};
  // Read from the root window: what is really on the screen there.
  return ToImage(XGetImage(display, DefaultRootWindow(display), g.x, g.y,
                           static_cast<unsigned>(g.width), static_cast<unsigned>(g.height),
                           AllPlanes, ZPixmap));
}

Image XSession::CaptureArea(unsigned long window, int x, int y, int w, int h) {
  Display* display = AsDisplay(connection_);
  const Geometry g = WindowGeometry(window);
  // An area reaching past the window gives an empty image: in a window 1280 wide, x = 1200 with w
  // = 100 needs 1300.
  if (g.width < x + w || g.height < y + h || w <= 0 || h <= 0) return {};
  return ToImage(XGetImage(display, DefaultRootWindow(display), g.x + x, g.y + y,
                           static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap));
}

Image XSession::CaptureRoot() {
  Display* display = AsDisplay(connection_);
  XSync(display, False);
  const int screen = DefaultScreen(display);
  return ToImage(XGetImage(display, DefaultRootWindow(display), 0, 0,
                           static_cast<unsigned>(DisplayWidth(display, screen)),
                           static_cast<unsigned>(DisplayHeight(display, screen)), AllPlanes,
                           ZPixmap));
}

// Sends the message a window manager sends for its close box, straight to the window, so it needs
// no manager. It only asks; the program decides what to do.
void XSession::AskToClose(unsigned long window) {
  Display* display = AsDisplay(connection_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  // No reply is awaited, so without the flush the message could stay in Xlib's buffer.
  XFlush(display);
}

// Waits for xdotool to end, but not for the program to handle the input; callers must wait for the
// effect they expect. Returns the exit code, or -1 if a signal ended it.
int XSession::Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  pid_t pid = Spawn(command, EnvironmentWith(DisplayName(), {}), -1, -1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Program StartProgram(const XSession& session, const std::string& binary, const std::string& workDir,
                     const std::string& outputPath, bool onTerminal,
                     const std::vector<std::string>& environment,
                     const std::vector<std::string>& arguments) {
  Program program;
  program.outputPath = outputPath;
  int out = -1, slave = -1;
  if (onTerminal) {
    // Only standard output becomes the terminal; input is still /dev/null and errors still go to
    // the .err file. The test keeps the other end in program.terminal for ReadTerminal.
    if (openpty(&program.terminal, &slave, nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("no terminal");
    }
    out = slave;
  } else {
    out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  const std::string errPath = outputPath + ".err";
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::filesystem::path before = std::filesystem::current_path();
  // The child takes its working directory from this process, so it is changed just around the
  // spawn. The output files are opened before that, so relative paths to them keep their meaning.
  std::filesystem::current_path(workDir);
  try {
    std::vector<std::string> command{binary};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program.pid = Spawn(command, EnvironmentWith(session.DisplayName(), environment), out, err);
  } catch (...) {
    std::filesystem::current_path(before);
    throw;
  }
  std::filesystem::current_path(before);
  close(out);
  close(err);
  return program;
}

// Looks at least once, so a timeout of 0 just asks whether the program has ended. It needs a pid
// not yet reaped, since waitpid(-1) would match any child, Xvfb included.
bool WaitForExit(Program& program, int timeoutMs, int& exitCode) {
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(program.pid, &status, WNOHANG);
    if (done == program.pid) {
      program.pid = -1;
      // An end by signal becomes 128 plus its number, as in a shell: SIGKILL (9) gives 137.
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    if (NowMs() >= end) return false;
    SleepMs(10);
  }
}

void Kill(Program& program) {
  EndProcess(program.pid);
  if (program.terminal >= 0) close(program.terminal);
  // Makes a second Kill harmless: the descriptor is not closed twice.
  program.terminal = -1;
}

// A file that cannot be opened reads as an empty string, so a log can be polled before it exists.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Returns what is waiting now, perhaps nothing, without blocking. A message can arrive split over
// several calls, so callers join the pieces before searching them.
std::string ReadTerminal(Program& program) {
  std::string text;
  if (program.terminal < 0) return text;
  const int flags = fcntl(program.terminal, F_GETFL);
  fcntl(program.terminal, F_SETFL, flags | O_NONBLOCK);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(program.terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

std::string MakeGameFolder(const std::string& name, const std::string& dataDir,
                           const std::vector<std::string>& leaveOut) {
  namespace fs = std::filesystem;
  // The pid and the name keep the folders of parallel runs and of different tests apart.
  const fs::path folder =
      fs::temp_directory_path() / ("glyfall-window-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    const std::string file = entry.path().filename().string();
    // The settings files are not linked because a test writes its own into the folder, and writing
    // through a link would change the shared data.
    bool skip = file.front() == '.' || file == "glyfall.cfg" || file == "glyfall2.cfg";
    for (const std::string& l : leaveOut) skip = skip || file == l;
    // The target is made absolute because a relative one would be looked up from the link's own
    // folder.
    if (!skip) fs::create_symlink(fs::absolute(entry.path()), folder / file);
  }
  return folder.string();
}

bool WritePngFile(const std::string& path, const Image& image) {
  return WritePng(path, image.width, image.height, image.pixels);
}

// An empty image has 0 colours and a text screen at most 2, so the tests take more than 4 as the
// sign that graphics are showing.
int CountColours(const Image& image) {
  std::set<uint32_t> colours(image.pixels.begin(), image.pixels.end());
  return static_cast<int>(colours.size());
}
