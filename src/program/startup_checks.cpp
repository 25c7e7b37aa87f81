// The text-mode checks before anything else happens: a mouse, and every
// data file the game reads.
#include <string>

#include "assets/image_store.h"
#include "input/mouse_input.h"
#include "music/tune_player.h"
#include "platform/backend.h"
#include "platform/crt.h"
#include "program/folder_lock.h"
#include "program/program.h"
#include "program/program_run.h"

// Gatekeeper for the start-up: it looks for a mouse, then claims the folder, then looks for each
// name in this table, and the first failure prints one console line and ends the checks. The loop
// reads entries 1 to RequiredFileCount, so entry 0 only fills the place before the first name. The
// count is kept in program_run.h and must change with the list: a name too many does not compile,
// while a name too few leaves a null pointer at the end that the loop would still read.
const char* const RequiredFiles[RequiredFileCount + 1] = {"",
                                                          "font.24",
                                                          "font.15",
                                                          "egavga.bgi",
                                                          "kvt.pic",
                                                          "plane2.blk",
                                                          "backgd.pic",
                                                          "plane.blk",
                                                          "about.blk",
                                                          "topdown.hlp",
                                                          "leftrigt.hlp",
                                                          "outin.hlp",
                                                          "link4.hlp",
                                                          "fonttype.hlp",
                                                          "ans.dat",
                                                          "titlebar.blk",
                                                          "author.blk",
                                                          "kvt.blk",
                                                          "colorfnt.1",
                                                          "colorfnt.2",
                                                          "colorfnt.3",
                                                          "colorfnt.4",
                                                          "colorfnt.5",
                                                          "colorfnt.6",
                                                          "colorfnt.9",
                                                          "colorfnt.10",
                                                          "colorfnt.11",
                                                          "colorfnt.12",
                                                          "colorfnt.13",
                                                          "colorfnt.14",
                                                          "except1.mnu",
                                                          "except2.mnu",
                                                          "except3.mnu",
                                                          "except4.mnu",
                                                          "except1.hlp",
                                                          "except2.hlp",
                                                          "except3.hlp",
                                                          "rule1.mnu",
                                                          "rule2.mnu",
                                                          "rule3.mnu",
                                                          "rule4.mnu",
                                                          "rule5.mnu",
                                                          "rule6.mnu",
                                                          "head1.mnu",
                                                          "head2.mnu",
                                                          "head3.mnu",
                                                          "head4.mnu",
                                                          "head5.mnu",
                                                          "head6.mnu",
                                                          "rule1.hlp",
                                                          "rule2.hlp",
                                                          "rule3.hlp",
                                                          "rule4.hlp",
                                                          "rule5.hlp",
                                                          "head1.hlp",
                                                          "head2.hlp",
                                                          "head3.hlp",
                                                          "head4.hlp",
                                                          "head5.hlp",
                                                          "exit.blk"};

// RunProgram calls this before it opens the glyph files or starts graphics, so on false it can
// return at once with nothing of its own to undo. RunGlyfall gives exit code 0 even then, which
// leaves the console line as the only sign of what went wrong.
bool StartupChecks() {
  if (!ResetMouse()) {
    // Without a display there is no pointer either; say which is missing.
    const std::string reason = DisplayUnavailableReason();
    // An empty reason means the display did open, so the mouse itself is what is missing.
    if (reason.empty()) {
      ConsoleWriteLine("ERROR : Mouse NOT present !");
    } else {
      ConsoleWriteLine("ERROR : No display could be opened (" + reason + ") !");
    }
    return false;
  }
  // A second game in the same folder would mix its record and settings
  // with the first one's; it says so and ends before it writes anything.
  if (!TakeFolderLock()) {
    ConsoleWriteLine("ERROR : Glyfall is already running in this folder !");
    // Leaving here also skips WritePreferences, which RunProgram reaches only after play, so the
    // settings of the running game stay as they are.
    return false;
  }
  // Stops at the first gap, in table order: with font.15 and exit.blk both absent, this run names
  // font.15 (i = 2), and exit.blk (i = 59) is named only once font.15 is back.
  for (int i = 1; i <= RequiredFileCount; ++i) {
    // Only presence is tested here. A driver file that exists but cannot be loaded passes, and is
    // reported later when InitGraph fails.
    if (!FileExists("file", RequiredFiles[i])) {
      // The std::string comes first because two plain character pointers cannot be joined with +.
      ConsoleWriteLine(std::string("ERROR : ") + RequiredFiles[i] + " NOT found !");
      // The folder lock is already held at this point. It is not given back here but in
      // RunGlyfall, which calls ReleaseFolderLock after RunProgram however that ended.
      return false;
    }
  }
  // The tune files are not in the table, so a missing one does not stop the start-up. This runs
  // after the lock is taken, so a second game turned away above never gets here, and before
  // StartFirstTune loads a tune.
  RestoreTuneFiles();
  return true;
}
