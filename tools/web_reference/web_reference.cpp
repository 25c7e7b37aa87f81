// glyfall_web_reference <data dir> <out.json>: what the browser tests compare the page
// with, drawn and played by the game's own code on the headless back end and
// written as JSON: the ink of every block face a beginner's game can show
// with its code, screen regions as register codes (the widgets, the
// counters, the farewell picture), and the opening tune's notes.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/playfield.h"
#include "gameplay/score_display.h"
#include "music/built_in_tunes.h"
#include "music/tune_parser.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/speaker/speaker_model.h"
#include "platform/timer_chip.h"
#include "program/program.h"
#include "widgets/settings_widgets.h"

namespace {

// Where SpawnBlock builds a face, and the face's grey.
constexpr int ScratchX = 0, ScratchY = 21;
constexpr int FaceInset = 2;  // inside the bevel
constexpr int TuneLoopsPerSecond = 1000;
constexpr int OpeningNotesShown = 12;
constexpr uint64_t ReadyShownAtMs = 6000;  // the start-up's calibration is over by then

// The game's palette once the game screen is set up.
void GamePalette() {
  SetPalette(8, 0);
  SetPalette(0, 8);
  SetPalette(0, 3);
}

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The register codes of a rectangle, row by row.
std::string Region(const char* name, int x1, int y1, int x2, int y2) {
  std::string codes;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (!codes.empty()) codes += ',';
      codes += std::to_string(GetPaletteEntry(GetPixel(x, y)));
    }
  }
  char head[160];
  std::snprintf(head, sizeof head, "%s: {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d, \"codes\": [",
                Json(name).c_str(), x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  return head + codes + "]}";
}

// The face a block gets for `choice`, as '1' where it is not face grey.
std::string FaceInk(GlyphChoice choice, std::string& code) {
  ClearDevice();
  SpawnBlock(1, 1, choice);
  PutImageCopy(ScratchX, ScratchY, 1, 1);
  ReleaseImage(1, 1);
  const ShortString<MaxCodeLength>& c = game.columns[1].blockCodes[1];
  code.assign(c.chars, c.length);
  std::string ink;
  for (int y = FaceInset; y < BlockSizePx - FaceInset; ++y) {
    for (int x = FaceInset; x < BlockSizePx - FaceInset; ++x)
      ink += GetPixel(ScratchX + x, ScratchY + y) == FaceColour ? '0' : '1';
  }
  return ink;
}

std::string Glyphs() {
  game.level = 1;
  game.textColour = 14;  // any one colour: only the shape counts
  std::vector<GlyphChoice> choices;
  for (int i = 1; i <= 24; ++i) choices.push_back({SingleKeyGlyphs[i], false});
  for (int g = FirstColourGlyph; g <= LastColourGlyph; ++g)
    choices.push_back({static_cast<int16_t>(g), true});
  std::string out;
  for (const GlyphChoice& choice : choices) {
    std::string code;
    const std::string ink = FaceInk(choice, code);
    if (code.empty()) continue;
    if (!out.empty()) out += ",\n    ";
    out += "{\"code\": " + Json(code) + ", \"ink\": \"" + ink + "\"}";
  }
  return out;
}

std::string Widgets() {
  std::vector<std::string> regions;
  for (int level = 1; level <= 3; ++level) {
    ClearDevice();
    DrawLevelWidget(35, 50, level);
    regions.push_back(Region(("level" + std::to_string(level)).c_str(), 30, 42, 185, 134));
  }
  for (int speed = 1; speed <= 3; ++speed) {
    ClearDevice();
    DrawSpeedWidget(35, 140, speed);
    regions.push_back(Region(("speed" + std::to_string(speed)).c_str(), 30, 132, 185, 224));
  }
  for (const auto& [score, cleared] : {std::pair{0, 0}, std::pair{10, 1}}) {
    ClearDevice();
    game.score = score;
    game.cleared = cleared;
    ShowScore(Redraw::WithFrame);
    const std::string name = "score" + std::to_string(score) + "clear" + std::to_string(cleared);
    regions.push_back(Region(name.c_str(), 478, 32, 628, 104));
  }
  ClearDevice();
  GraphDefaults();  // the farewell comes after the palette is put back
  ImageFile(112, 112, "exit.blk");
  regions.push_back(Region("farewell", 100, 100, 539, 379));
  std::string out;
  for (const std::string& r : regions) out += (out.empty() ? "" : ",\n    ") + r;
  return out;
}

// Consecutive notes of one pitch sound as one tone.
std::string OpeningNotes() {
  const BuiltInTune& opening = BuiltInTunes[0];
  const std::vector<std::string_view> lines(opening.lines.begin(), opening.lines.end());
  const ParsedTune tune = ParseTune(lines, TuneLoopsPerSecond, InitialTicksPerQuarter);
  struct Tone {
    double hz;
    int ticks;
  };
  std::vector<Tone> tones;
  for (const TuneNote& note : tune.notes) {
    const int hz = note.pitch > 0 && note.pitch <= HighestPitch ? NoteFrequencies[note.pitch] : 0;
    const double heard = hz > 0 ? SpeakerHeardHz(SpeakerDivisorFor(hz)) : 0.0;
    if (!tones.empty() && tones.back().hz == heard) {
      tones.back().ticks += note.ticks;
    } else {
      tones.push_back({heard, note.ticks});
    }
    if (tones.size() > OpeningNotesShown) break;
  }
  tones.resize(std::min<size_t>(tones.size(), OpeningNotesShown));
  std::string out;
  for (const Tone& t : tones) {
    char item[80];
    std::snprintf(item, sizeof item, "{\"hz\": %.3f, \"ms\": %.3f}", t.hz,
                  t.ticks * 1000.0 / TimerTickHz);
    out += (out.empty() ? "" : ", ") + std::string(item);
  }
  return out;
}

// The READY dialog as the whole program draws it, the opening skipped, in a
// copy of the data folder (the program writes its tune files).
std::string ReadyDialog(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  std::string work = (fs::temp_directory_path() / "glyfall-web-reference-XXXXXX").string();
  if (!mkdtemp(work.data())) return {};
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), fs::path(work) / entry.path().filename());
  }
  std::FILE* setup = std::fopen((fs::path(work) / "glyfall2.cfg").c_str(), "wb");
  if (setup == nullptr) return {};
  std::fputs("openingonoff=off;\r\n", setup);
  std::fclose(setup);
  const fs::path back = fs::current_path();
  fs::current_path(work);
  headless::Reset();
  std::string region;
  headless::SetStepHook([&region](uint64_t now) {
    if (now != ReadyShownAtMs) return;
    region = Region("ready", 230, 150, 420, 250);
    headless::RequestQuit();
  });
  RunGlyfall();
  headless::SetStepHook(nullptr);
  fs::current_path(back);
  fs::remove_all(work);
  return region;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: glyfall_web_reference <data dir> <out.json>\n");
    return 2;
  }
  const std::filesystem::path outPath = std::filesystem::absolute(argv[2]);
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "glyfall_web_reference: no folder %s\n", argv[1]);
    return 2;
  }
  const std::string ready = ReadyDialog(".");
  if (ready.empty()) {
    std::fprintf(stderr, "glyfall_web_reference: the program showed no READY dialog\n");
    return 1;
  }
  headless::Reset();
  if (!InitGraph()) {
    std::fprintf(stderr, "glyfall_web_reference: no usable %s in %s\n", "egavga.bgi", argv[1]);
    return 1;
  }
  OpenGlyphFiles();
  GamePalette();
  const std::string glyphs = Glyphs();
  const std::string widgets = ready + ",\n    " + Widgets();
  std::FILE* out = std::fopen(outPath.c_str(), "wb");
  if (out == nullptr) return 1;
  std::fprintf(
      out,
      "{\n  \"glyphs\": [\n    %s],\n  \"regions\": {\n    %s},\n  \"openingNotes\": [%s]\n}\n",
      glyphs.c_str(), widgets.c_str(), OpeningNotes().c_str());
  const bool written = std::fclose(out) == 0;
  CloseGlyphFiles();
  CloseGraph();
  return written ? 0 : 1;
}
