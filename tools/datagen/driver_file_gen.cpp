// egavga.bgi: the display driver file, from our 8x8 font source. The same
// resources start the generator's own drawing screen.
#include <cstdio>
#include <string>

#include "datagen/datagen.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

bool GenerateDriverFile(const DataGenContext& context) {
  const auto source = ReadSourceFile(context, "driver/font8x8.txt");
  const std::string text(source.begin(), source.end());
  DriverResources parsed;
  if (!ParseFontSource(text, parsed)) {
    std::fprintf(stderr, "glyfall_datagen: driver/font8x8.txt does not parse\n");
    return false;
  }
  const DriverResources resources = DefaultDriverResources(text);
  if (!WriteOutputFile(context, DriverFileName, EncodeDriverFile(resources))) return false;
  InitGraphWithResources(resources);
  return GraphActive();
}
