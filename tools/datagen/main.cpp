// glyfall_datagen <data source dir> <output dir> [--icons <dir>] [--review <dir>]:
// writes every data file into the output folder, the desktop icons and the
// review sheets each into their own folder when one is named. Nothing is
// written anywhere else.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "datagen/datagen.h"

namespace {

bool ParseArguments(int argc, char** argv, DataGenContext& context) {
  if (argc < 3) return false;
  context.sourceDir = argv[1];
  context.outputDir = argv[2];
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc || *argv[i + 1] == 0) return false;
    const std::string_view option = argv[i];
    if (option == "--icons") {
      context.iconDir = argv[i + 1];
    } else if (option == "--review") {
      context.reviewDir = argv[i + 1];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  DataGenContext context;
  if (!ParseArguments(argc, argv, context)) {
    std::fprintf(stderr,
                 "usage: glyfall_datagen <data dir> <output dir> [--icons <dir>] "
                 "[--review <dir>]\n");
    return 2;
  }
  std::filesystem::create_directories(context.outputDir);
  using Generator = bool (*)(const DataGenContext&);
  constexpr Generator generators[] = {
      GenerateDriverFile, GenerateGlyphFiles,    GenerateColourGlyphs,  GenerateBoxImages,
      GenerateHelpImages, GenerateOpeningImages, GenerateContactSheets, GenerateIcons};
  for (Generator generate : generators) {
    if (!generate(context)) return 1;
  }
  return 0;
}
