// Weak stand-ins for generators that are not in this tree yet.
#include "datagen/datagen.h"

#define WEAK __attribute__((weak))

WEAK bool GenerateDriverFile(const DataGenContext&) { return true; }
WEAK bool GenerateGlyphFiles(const DataGenContext&) { return true; }
WEAK bool GenerateColourGlyphs(const DataGenContext&) { return true; }
WEAK bool GenerateBoxImages(const DataGenContext&) { return true; }
WEAK bool GenerateHelpImages(const DataGenContext&) { return true; }
WEAK bool GenerateOpeningImages(const DataGenContext&) { return true; }
WEAK bool GenerateContactSheets(const DataGenContext&) { return true; }
