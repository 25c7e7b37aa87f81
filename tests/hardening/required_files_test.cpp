// A required data file that is a folder, cannot be read, or is a link to
// nothing counts as missing: the start-up check names it and the game ends
// in text mode, as for a file that is not there.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "hardening_support.h"

namespace {

enum class Fault { Folder, DanglingLink, Unreadable, GoodLink };

struct FaultCase {
  const char* file;
  Fault fault;
  const char* name;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class RequiredFileFaults : public testing::TestWithParam<FaultCase> {};

void MakeFault(const FaultCase& c) {
  std::filesystem::remove(c.file);
  switch (c.fault) {
    case Fault::Folder:
      std::filesystem::create_directory(c.file);
      break;
    case Fault::DanglingLink:
      std::filesystem::create_symlink("no-such-file", c.file);
      break;
    case Fault::Unreadable:
      WriteWholeFile(c.file, "x");
      chmod(c.file, 0);
      break;
    case Fault::GoodLink: {
      const std::string target = GeneratedDataDir() + "/" + c.file;
      std::filesystem::create_symlink(target, c.file);
      break;
    }
  }
}

// The start-up's verdict, in a child process that has given up the
// superuser's right to read anything, so that "unreadable" means it.
std::string StartupVerdict(const FaultCase& c) {
  headless::Reset();
  const std::string line = std::string("ERROR : ") + c.file + " NOT found !\n";
  if (geteuid() == 0) {
    chmod(".", 0755);
    if (setgid(65534) != 0 || setuid(65534) != 0) return "could not drop privileges";
  }
  const bool exists = FileExists("file", c.file);
  if (c.fault == Fault::GoodLink) return exists ? "ok" : "a good link was refused";
  RunGlyfall();
  const std::string console = headless::ConsoleOutput();
  const bool named = console.find(line) != std::string::npos;
  if (exists) return "FileExists said yes";
  if (!named) return "no message: " + console;
  if (console.substr(console.size() - line.size()) != line) return "more after it: " + console;
  return "ok";
}

TEST_P(RequiredFileFaults, CountsAsMissing) {
  if (!HaveGeneratedData()) GTEST_SKIP() << "the data files have not been generated";
  const FaultCase& c = GetParam();
  HardeningRun run("openingonoff=off;\r\n");
  MakeFault(c);
  // The check runs in a child process, whose end tells the verdict.
  EXPECT_EXIT(
      {
        const std::string verdict = StartupVerdict(c);
        if (verdict != "ok") fprintf(stderr, "%s\n", verdict.c_str());
        _exit(verdict == "ok" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  std::filesystem::permissions(".", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RequiredFileFaults,
    testing::Values(FaultCase{"font.24", Fault::Folder, "font24_folder"},
                    FaultCase{"ans.dat", Fault::DanglingLink, "ansdat_dangling_link"},
                    FaultCase{"exit.blk", Fault::Unreadable, "exitblk_unreadable"},
                    FaultCase{"colorfnt.10", Fault::Folder, "colorfnt10_folder"},
                    FaultCase{"egavga.bgi", Fault::DanglingLink, "egavga_dangling_link"},
                    FaultCase{"kvt.pic", Fault::Unreadable, "kvtpic_unreadable"},
                    FaultCase{"head5.hlp", Fault::GoodLink, "head5hlp_good_link"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
