/*
 * Turns the text of help pages, menus and drawn shapes into the structures that the drawing code
 * uses. The three public parsers at the end share one pattern: they read line by line, trim, let
 * TakeKeyword split the leading word from the rest, and stop at the first line they cannot read,
 * reporting its number. Example lines go down a further chain, from ParseExample through SplitOn
 * to ParsePart. Results are appended to the caller's object as lines are read, so after a false
 * return it may be partly filled.
 */
#include "datagen/help_sources.h"

#include <cstdio>
#include <sstream>
#include <string_view>

namespace {

constexpr int ShapeWidthPx = 16;  // drawn shapes are key-glyph sized
constexpr int ShapeHeightPx = 15;

// Carriage returns count as blanks here, so files with CRLF line ends parse the same as those with
// LF.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "keyword rest": rest, or nullopt-like empty flag when the keyword differs.
bool TakeKeyword(const std::string& line, std::string_view keyword, std::string& rest) {
  // A bare keyword matches with an empty rest; callers decide whether that is allowed. Otherwise a
  // space must follow, so "titles" is not taken for "title".
  if (line == keyword) {
    rest.clear();
    return true;
  }
  if (!StartsWith(line, std::string(keyword) + " ")) return false;
  rest = Trim(std::string_view(line).substr(keyword.size() + 1));
  return true;
}

std::vector<std::string> SplitOn(const std::string& text, std::string_view separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // On the last piece `at` is npos, and substr clamps the huge length to the end of the text. An
    // empty text still yields one empty piece, which ParsePart rejects.
    pieces.push_back(Trim(std::string_view(text).substr(start, at - start)));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return pieces;
}

bool IsCodeText(const std::string& code) {
  if (code.empty()) return false;
  for (char c : code) {
    // Spaces are allowed because a code may come in groups, as in "wl b(i)".
    if (!((c >= 'a' && c <= 'z') || c == '(' || c == ')' || c == ' ')) return false;
  }
  return true;
}

// "士 g", "幺白幺 v(ihav)i", "禺 wl b(i)", "[crossed-bars] q".
bool ParsePart(const std::string& text, ExamplePart& part) {
  std::string codeText;
  // A bracketed name leaves `shape` empty: "[crossed-bars] q" gives shapeName "crossed-bars" and
  // code "q". The name is not looked up here.
  if (StartsWith(text, "[")) {
    const auto close = text.find(']');
    if (close == std::string::npos) return false;
    part.shapeName = text.substr(1, close - 1);
    codeText = Trim(std::string_view(text).substr(close + 1));
  } else {
    // Only the first space separates shape from code, so "禺 wl b(i)" keeps "wl b(i)" whole.
    const auto space = text.find(' ');
    if (space == std::string::npos) return false;
    part.shape = DecodeUtf8(text.substr(0, space));
    codeText = Trim(std::string_view(text).substr(space + 1));
  }
  part.code = codeText;
  return IsCodeText(part.code);
}

// "吉 = 士 g + 口 r -> gr -- note".
bool ParseExample(const std::string& text, HelpExample& example) {
  const auto equals = text.find(" = ");
  const auto arrow = text.find(" -> ");
  if (equals == std::string::npos || arrow == std::string::npos || arrow < equals) return false;
  const std::u32string glyph = DecodeUtf8(Trim(std::string_view(text).substr(0, equals)));
  // The left side must decode to exactly one character, since the example has room for a single
  // glyph.
  if (glyph.size() != 1) return false;
  example.glyph = glyph[0];
  for (const std::string& piece : SplitOn(text.substr(equals + 3, arrow - equals - 3), " + ")) {
    ExamplePart part;
    if (!ParsePart(piece, part)) return false;
    example.parts.push_back(part);
  }
  // The note is split off first, so that only the code faces the letter check below: "gr -- note"
  // leaves "gr" as result and "note" as note.
  std::string tail = text.substr(arrow + 4);
  const auto dash = tail.find(" -- ");
  if (dash != std::string::npos) {
    example.note = DecodeUtf8(Trim(std::string_view(tail).substr(dash + 4)));
    tail = tail.substr(0, dash);
  }
  example.result = Trim(tail);
  for (char c : example.result) {
    if (c < 'a' || c > 'z') return false;
  }
  // A result needs one to five letters.
  return !example.result.empty() && example.result.size() <= 5;
}

void Complain(const std::string& fileName, int lineNumber, const std::string& line) {
  std::fprintf(stderr, "glyfall_datagen: %s line %d not understood: %s\n", fileName.c_str(),
               lineNumber, line.c_str());
}

}  // namespace

bool ParseHelpPage(const std::string& fileName, const std::string& text, HelpPageSource& page) {
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  std::string paragraph;
  // Does nothing when no text is pending, so repeated bare "text" lines add no empty paragraphs.
  auto endParagraph = [&]() {
    if (!paragraph.empty()) page.paragraphs.push_back(DecodeUtf8(paragraph));
    paragraph.clear();
  };
  while (std::getline(lines, raw)) {
    ++lineNumber;
    const std::string line = Trim(raw);
    std::string rest;
    // Blank lines are skipped without ending a paragraph; only a bare "text" line or the end of
    // the file does that.
    if (line.empty() || line[0] == '#') continue;
    if (TakeKeyword(line, "title", rest)) {
      page.title = DecodeUtf8(rest);
    } else if (TakeKeyword(line, "heading", rest) && !rest.empty()) {
      page.headings.push_back(DecodeUtf8(rest));
    } else if (TakeKeyword(line, "text", rest)) {
      if (rest.empty()) {
        endParagraph();
      } else {
        // Successive lines join with one space: "text ab" and "text cd" become "ab cd", to be
        // wrapped again when drawn.
        paragraph += (paragraph.empty() ? "" : " ") + rest;
      }
    } else if (TakeKeyword(line, "example", rest)) {
      HelpExample example;
      if (!ParseExample(rest, example)) {
        Complain(fileName, lineNumber, line);
        return false;
      }
      page.examples.push_back(example);
    } else if (line == "chart") {
      page.chart = true;
    } else {
      Complain(fileName, lineNumber, line);
      return false;
    }
  }
  // The last paragraph usually has no bare "text" after it, and would be lost without this call.
  endParagraph();
  return !page.title.empty();
}

bool ParseHelpMenu(const std::string& fileName, const std::string& text,
                   std::vector<std::u32string>& entries) {
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    const std::string line = Trim(raw);
    std::string rest;
    if (line.empty() || line[0] == '#') continue;
    if (!TakeKeyword(line, "entry", rest) || rest.empty()) {
      Complain(fileName, lineNumber, line);
      return false;
    }
    // File order matters: DrawMenus pairs the first entry with menu position 1, and checks the
    // count against the layout.
    entries.push_back(DecodeUtf8(rest));
  }
  return !entries.empty();
}

bool ParseHelpShapes(const std::string& fileName, const std::string& text,
                     std::map<std::string, Bitmap>& shapes) {
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  std::string name;
  int row = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    const std::string line = Trim(raw);
    std::string rest;
    if (line.empty() || line[0] == '#') continue;
    if (TakeKeyword(line, "shape", rest)) {
      name = rest;
      // A repeated name starts again from a new bitmap, replacing the earlier drawing.
      shapes[name] = Bitmap(ShapeWidthPx, ShapeHeightPx);
      row = 0;
      continue;
    }
    // Pixel rows need a named shape before them, and the limits of 15 rows and exactly 16
    // characters keep the indexing below within the line and the bitmap.
    if (name.empty() || row >= ShapeHeightPx || static_cast<int>(line.size()) != ShapeWidthPx ||
        line.find_first_not_of("#.") != std::string::npos) {
      Complain(fileName, lineNumber, line);
      return false;
    }
    for (int x = 0; x < ShapeWidthPx; ++x) shapes[name].Set(x, row, line[x] == '#');
    ++row;
  }
  return true;
}
