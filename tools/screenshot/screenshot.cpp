// glyfall_screenshot <data dir> <out dir> [key=value...]: plays the game on
// the headless back end in a temporary copy of the data folder and writes
// screenshots. Without options: the game screen a few seconds after GO
// (game.png). Options: "click@ms=x,y", "key@ms=code", "shot@ms=name.png",
// "quit@ms", "opening@0" (play the opening first).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "program/program.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: glyfall_screenshot <data dir> <out dir> [action@ms=...]\n");
    return 2;
  }
  const fs::path dataDir = fs::absolute(argv[1]);
  const fs::path outDir = fs::absolute(argv[2]);
  fs::create_directories(outDir);
  std::string work = (fs::temp_directory_path() / "glyfall-shot-XXXXXX").string();
  if (!mkdtemp(work.data())) return 1;
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), fs::path(work) / entry.path().filename());
  }
  std::vector<std::string> actions(argv + 3, argv + argc);
  // The opening is skipped unless asked for with "opening@0".
  const bool withOpening = std::find(actions.begin(), actions.end(), "opening@0") != actions.end();
  std::FILE* setup =
      withOpening ? nullptr : std::fopen((fs::path(work) / "glyfall2.cfg").c_str(), "wb");
  if (setup) {
    std::fputs("openingonoff=off;\r\n", setup);
    std::fclose(setup);
  }
  fs::current_path(work);

  headless::Options options;
  options.startHour = 14;
  options.startMinute = 25;
  headless::Reset(options);
  std::map<uint64_t, std::vector<std::string>> shots;
  if (actions.empty()) {
    // GO at (289, 217)-(359, 240), then a few seconds of falling blocks.
    actions = {"click@6000=320,228", "shot@30000=game.png", "quit@30100"};
  }
  for (const std::string& action : actions) {
    const auto at = action.find('@');
    const auto eq = action.find('=');
    if (at == std::string::npos) continue;
    const std::string verb = action.substr(0, at);
    const uint64_t ms = std::strtoull(action.c_str() + at + 1, nullptr, 10);
    const std::string value = eq == std::string::npos ? "" : action.substr(eq + 1);
    if (verb == "click") {
      const int x = std::atoi(value.c_str());
      const int y = std::atoi(value.c_str() + value.find(',') + 1);
      headless::PointerAt(ms - 20, x, y);
      headless::ClickAt(ms, x, y);
    } else if (verb == "move") {
      headless::PointerAt(ms, std::atoi(value.c_str()),
                          std::atoi(value.c_str() + value.find(',') + 1));
    } else if (verb == "key") {
      headless::KeyAt(ms, std::atoi(value.c_str()));
    } else if (verb == "text") {
      headless::TextAt(ms, value);
    } else if (verb == "shot") {
      shots[ms].push_back((outDir / value).string());
    } else if (verb == "quit") {
      headless::QuitAt(ms);
    }
  }
  headless::SetStepHook([&](uint64_t now) {
    const auto due = shots.find(now);
    if (due == shots.end()) return;
    for (const auto& path : due->second) headless::WriteScreenPng(path);
  });
  RunGlyfall();
  fs::current_path(outDir);
  fs::remove_all(work);
  return 0;
}
