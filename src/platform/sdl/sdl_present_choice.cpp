// Which way frames reach the screen, decided from what the machine has
// before any GL is started: GL that would only run on the processor (Mesa's
// llvmpipe, softpipe, swrast) costs a dozen threads and milliseconds a frame,
// where our own copy into the window's surface costs next to nothing.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_state.h"

namespace sdl {
namespace {
// GLYFALL_PRESENT=software or =accelerated settles it (for tests and for a
// machine that guesses wrong).
constexpr const char* PresentOverrideVariable = "GLYFALL_PRESENT";

bool Truthy(const char* value) {
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 &&
         strcasecmp(value, "false") != 0;
}

bool NamesSoftwareDriver(const char* value) {
  if (value == nullptr) return false;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "swr", "lavapipe"}) {
    if (strcasecmp(value, name) == 0) return true;
  }
  return false;
}

// Mesa asked by its own variables to render in software.
bool MesaToldSoftware() {
  return Truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE")) ||
         NamesSoftwareDriver(std::getenv("GALLIUM_DRIVER")) ||
         NamesSoftwareDriver(std::getenv("MESA_LOADER_DRIVER_OVERRIDE"));
}

// A GPU that GL can use has a DRM render node we may open.
bool RenderNodeAvailable() {
  DIR* dir = opendir("/dev/dri");
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
    const std::string path = std::string("/dev/dri/") + entry->d_name;
    if (access(path.c_str(), R_OK | W_OK) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

PresentPath ChoosePresentPath(SDL_Window* window, std::string& reason, bool& chosenByHand) {
  chosenByHand = false;
  const char* forced = std::getenv(PresentOverrideVariable);
  if (forced != nullptr && strcasecmp(forced, "software") == 0) {
    reason = "GLYFALL_PRESENT=software";
    return PresentPath::Surface;
  }
  if (forced != nullptr && strcasecmp(forced, "accelerated") == 0) {
    reason = "GLYFALL_PRESENT=accelerated";
    chosenByHand = true;
    return PresentPath::Renderer;
  }
  if (MesaToldSoftware()) {
    reason = "GL told to render in software";
    return PresentPath::Surface;
  }
  if (!RenderNodeAvailable()) {
    reason = "no GPU render node in /dev/dri";
    return PresentPath::Surface;
  }
  if (!DisplayRendersDirect(window)) {
    reason = "the X server offers no direct rendering";
    return PresentPath::Surface;
  }
  reason = "a GPU render node";
  return PresentPath::Renderer;
}

bool RendererIsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  // The renderer's context is current on this thread once it exists.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GlRenderer = 0x1F01;  // GL_RENDERER
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(text, software) != nullptr) return true;
  }
  return false;
}

}  // namespace sdl
