// Starting and ending the graphics: loading the display driver file.
#include <cstdio>
#include <memory>

#include "platform/files/regular_files.h"
#include "platform/graphics/driver_file.h"
#include "platform/graphics/graph_core.h"

using namespace graph_core;

namespace {

// Copies a driver's font and default palette into the shared drawing state, resets that state and
// marks graphics active. InitGraph decodes the driver file, then hands over to
// InitGraphWithResources. Closing only clears the flag, so the loaded resources stay readable.
bool Active = false;
DriverResources Loaded;

}  // namespace

void InitGraphWithResources(const DriverResources& resources) {
  Loaded = resources;
  for (int c = 0; c < FontChars; ++c) Font[c] = resources.font[c];
  // Must come before GraphDefaults, which copies DefaultPalette into the live entries.
  DefaultPalette = resources.defaultPalette;
  ResetRegisters();  // setting the video mode reloads the colour registers
  GraphDefaults();
  Active = true;
}

bool InitGraph() {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularStream(DriverFileName),
                                                             &std::fclose);
  if (!file) return false;
  std::vector<uint8_t> bytes;
  for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) {
    bytes.push_back(static_cast<uint8_t>(c));
  }
  DriverResources resources;
  // Decoding into a local means a failed load leaves the current font, palette and flag untouched.
  if (!DecodeDriverFile(bytes, resources)) return false;
  InitGraphWithResources(resources);
  return true;
}

void CloseGraph() { Active = false; }
bool GraphActive() { return Active; }
const DriverResources& LoadedDriverResources() { return Loaded; }
