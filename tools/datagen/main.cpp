// glyfall_datagen <data source dir> <output dir>: writes every data file.
#include <cstdio>
#include <filesystem>

#include "datagen/datagen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: glyfall_datagen <data dir> <output dir>\n");
    return 2;
  }
  const DataGenContext context{argv[1], argv[2]};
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
