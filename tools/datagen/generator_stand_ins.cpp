// Weak stand-ins for generators that are not in this tree yet. The help and
// opening ones write plain pictures of the right sizes, so that the game's
// start-up check finds every file it needs.
#include "datagen/datagen.h"
#include "datagen/placeholder_files.h"

#define WEAK __attribute__((weak))

WEAK bool GenerateDriverFile(const DataGenContext&) { return true; }
WEAK bool GenerateGlyphFiles(const DataGenContext&) { return true; }
WEAK bool GenerateColourGlyphs(const DataGenContext&) { return true; }
WEAK bool GenerateBoxImages(const DataGenContext&) { return true; }
WEAK bool GenerateHelpImages(const DataGenContext& context) {
  return WritePlaceholderHelpFiles(context);
}
WEAK bool GenerateOpeningImages(const DataGenContext& context) {
  return WritePlaceholderOpeningFiles(context);
}
WEAK bool GenerateContactSheets(const DataGenContext&) { return true; }
