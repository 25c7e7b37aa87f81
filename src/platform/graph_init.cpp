// Starting and ending the graphics: loading the display driver file.
#include <fstream>
#include <iterator>

#include "platform/driver_file.h"
#include "platform/graph_core.h"

using namespace graph_core;

namespace {

bool Active = false;
DriverResources Loaded;

}  // namespace

// The font and DefaultPalette must be in place before GraphDefaults, which copies DefaultPalette
// into the live entries.
void InitGraphWithResources(const DriverResources& resources) {
  Loaded = resources;
  for (int c = 0; c < FontChars; ++c) Font[c] = resources.font[c];
  DefaultPalette = resources.defaultPalette;
  ResetRegisters();  // setting the video mode reloads the colour registers
  GraphDefaults();
  Active = true;
}

bool InitGraph() {
  std::ifstream file(DriverFileName, std::ios::binary);
  if (!file) return false;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  // Decoding into a local means a rejected file leaves the resources, palette and screen in use
  // unchanged.
  DriverResources resources;
  if (!DecodeDriverFile(bytes, resources)) return false;
  InitGraphWithResources(resources);
  return true;
}

// Only the flag drops; the frame, the palette and the loaded resources stay readable.
void CloseGraph() { Active = false; }
bool GraphActive() { return Active; }
// The reference stays valid for the whole run, but the next initialisation replaces what it shows.
const DriverResources& LoadedDriverResources() { return Loaded; }
