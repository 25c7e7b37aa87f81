// The help texts as the page files in data/help/ give them: title, body
// paragraphs, examples with the split of their codes, menu entries and the
// drawn shapes that have no character of their own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/glyph_source.h"

// One part of an example: its shape (characters, or a drawn shape by name)
// and the letters it gives; letters in round brackets are dropped.
struct ExamplePart {
  std::u32string shape;   // empty when shapeName is set
  std::string shapeName;  // a shape of shapes.txt
  std::string code;       // e.g. "y(mm)r"
};

struct HelpExample {
  char32_t glyph = 0;  // shown from the 24x24 font
  std::vector<ExamplePart> parts;
  std::string result;   // the whole code
  std::u32string note;  // a short remark after the code; may be empty
};

struct HelpPageSource {
  std::u32string title;
  std::vector<std::u32string> headings;  // lines above the text
  std::vector<std::u32string> paragraphs;
  std::vector<HelpExample> examples;  // in the order they matter
  bool chart = false;                 // the key chart goes after the text
};

// False (with a message naming the file and line) on a line it cannot read.
bool ParseHelpPage(const std::string& fileName, const std::string& text, HelpPageSource& page);
bool ParseHelpMenu(const std::string& fileName, const std::string& text,
                   std::vector<std::u32string>& entries);
bool ParseHelpShapes(const std::string& fileName, const std::string& text,
                     std::map<std::string, Bitmap>& shapes);
