// Plain stand-in pictures of the right sizes and formats for the help and
// opening files, written while their own generators are not in the tree,
// so that the game passes its start-up check of the required files.
#pragma once

#include "datagen/datagen.h"

bool WritePlaceholderHelpFiles(const DataGenContext& context);
bool WritePlaceholderOpeningFiles(const DataGenContext& context);
