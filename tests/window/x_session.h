// A private X server (Xvfb), optionally with Debian's openbox as window
// manager, the real game started in it, and what a person does and sees:
// xdotool for keys and clicks, screenshots read back from the server.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;  // on the root window
};

class XSession {
 public:
  // Starts Xvfb with one screen of width x height; with a window manager,
  // openbox too, and waits until it has framed and shown a window of its
  // own. Throws std::runtime_error, saying what state openbox was in, when
  // either cannot start.
  XSession(int width, int height, bool windowManager);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  std::string DisplayName() const;
  // For a failure: the titled window (made? shown? framed?) and the manager.
  std::string StateOf(const std::string& title);

  // The game's top-level window (the client window, inside any frame); 0
  // when there is none.
  unsigned long FindWindow(const std::string& title);
  bool WaitForWindow(const std::string& title, int timeoutMs, unsigned long& window);
  Geometry WindowGeometry(unsigned long window);
  Image Capture(unsigned long window);
  // Part of the window: w x h from (x, y) of its top-left corner.
  Image CaptureArea(unsigned long window, int x, int y, int w, int h);
  Image CaptureRoot();
  // What a window manager's close box does: WM_DELETE_WINDOW to the client.
  void AskToClose(unsigned long window);

  // The X server goes away under its clients (as when the player's session
  // ends): the manager and the server are ended, our connection first.
  void StopServer();

  // xdotool with these arguments, DISPLAY set; its exit code.
  int Xdotool(const std::vector<std::string>& arguments);

 private:
  // Openbox reads its configuration and themes before it frames a window;
  // a machine loaded by a whole suite can keep it from that for seconds.
  static constexpr int ManagerReadyMs = 30'000;
  void WaitUntilManagerHandlesWindows();
  std::string ManagerState();

  bool withManager_ = false;
  int64_t managerReadyMs_ = -1;  // how long openbox took to frame its probe
  int display_ = -1;
  pid_t server_ = -1;
  pid_t manager_ = -1;
  void* connection_ = nullptr;  // Display*
};

// A program started with DISPLAY set to the session, in `workDir`, its
// standard output into `outputPath` (or onto a new terminal when
// `onTerminal`), standard error to `outputPath` + ".err".
struct Program {
  pid_t pid = -1;
  int terminal = -1;  // the terminal's master side, when on one
  std::string outputPath;
};
Program StartProgram(const XSession& session, const std::string& binary, const std::string& workDir,
                     const std::string& outputPath, bool onTerminal,
                     const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& arguments = {});
// Waits up to timeoutMs for the program to end: true and its exit code then.
bool WaitForExit(Program& program, int timeoutMs, int& exitCode);
void Kill(Program& program);
std::string ReadFile(const std::string& path);
// Reads what the program wrote on its terminal so far.
std::string ReadTerminal(Program& program);

// A fresh folder under the test's temporary directory, with every file of
// `dataDir` linked in except those in `leaveOut`.
std::string MakeGameFolder(const std::string& name, const std::string& dataDir,
                           const std::vector<std::string>& leaveOut);

bool WritePngFile(const std::string& path, const Image& image);
// How many colours the image shows (the start-up's text screen has two,
// the game's screen many).
int CountColours(const Image& image);
int64_t NowMs();
void SleepMs(int ms);
