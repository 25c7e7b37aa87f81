// The table of saved screen images, image files drawn from disk and the
// file-exists test of the start-up check.
#include "assets/image_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "core/screen_layout.h"
#include "platform/files/regular_files.h"
#include "platform/graph.h"

namespace {
// No image buffer can be larger: ImageSize gives 0 above this.
constexpr size_t LargestImageBytes = 65535;
// The two header words of an image buffer: width - 1, height - 1.
constexpr size_t ImageHeaderBytes = 4;

// An empty buffer is an empty slot. Each slot owns its buffer, so releasing
// clears the entry and saving over a held slot frees what it held.
std::array<std::array<std::vector<uint8_t>, ImageSlots>, ImageGroups> ImageStore;

bool ValidSlot(int group, int slot) {
  return group >= 0 && group < ImageGroups && slot >= 0 && slot < ImageSlots;
}

void PutSlot(int x, int y, int group, int slot, int mode) {
  if (!ValidSlot(group, slot)) return;
  const std::vector<uint8_t>& image = ImageStore[group][slot];
  if (image.empty()) return;
  PutImage(x, y, image.data(), image.size(), mode);
}

// A file descriptor closed on every way out.
struct OpenFile {
  int fd = -1;
  explicit OpenFile(const std::string& name) : fd(OpenRegularFile(name)) {}
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
};

// Size of a readable regular file, or -1 (missing, a folder, a dangling
// link, no read permission).
off_t ReadableFileSize(const OpenFile& file) {
  struct stat info {};
  if (file.fd < 0 || fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}
}  // namespace

void SaveImage(int x1, int y1, int x2, int y2, int group, int slot) {
  if (!ValidSlot(group, slot)) return;
  std::vector<uint8_t>& image = ImageStore[group][slot];
  image.clear();
  image.shrink_to_fit();
  const uint32_t size = ImageSize(x1, y1, x2, y2);
  if (size == 0) return;  // too large to save: the slot stays empty
  image.assign(size, 0);
  GetImage(x1, y1, x2, y2, image.data());
}

void PutImageXor(int x, int y, int group, int slot) { PutSlot(x, y, group, slot, XorPut); }
void PutImageCopy(int x, int y, int group, int slot) { PutSlot(x, y, group, slot, CopyPut); }

void ReleaseImage(int group, int slot) {
  if (!ValidSlot(group, slot)) return;
  std::vector<uint8_t>().swap(ImageStore[group][slot]);
}

bool ImageHeld(int group, int slot) {
  return ValidSlot(group, slot) && !ImageStore[group][slot].empty();
}

int HeldImageCount(int group) {
  int count = 0;
  for (int g = 0; g < ImageGroups; ++g) {
    if (group >= 0 && g != group) continue;
    for (int s = 0; s < ImageSlots; ++s) count += ImageHeld(g, s) ? 1 : 0;
  }
  return count;
}

void ReleaseAllImages() {
  for (int g = 0; g < ImageGroups; ++g) {
    for (int s = 0; s < ImageSlots; ++s) ReleaseImage(g, s);
  }
}

// XOR of a rectangle with its own picture leaves colour 0 everywhere.
void BlankRectangle(int x1, int y1, int x2, int y2) {
  SaveImage(x1, y1, x2, y2, ScreenSaveGroup, ScratchSlot);
  PutImageXor(x1, y1, ScreenSaveGroup, ScratchSlot);
  ReleaseImage(ScreenSaveGroup, ScratchSlot);
}

void RemovePopup(int x1, int y1, int x2, int y2) {
  BlankRectangle(x1, y1, x2, y2);
  PutImageXor(x1, y1, ScreenSaveGroup, PopupBackgroundSlot);
  ReleaseImage(ScreenSaveGroup, PopupBackgroundSlot);
}

// The image goes to PutImage as it is: a
// file shorter than its header promises, or an image that would start left
// of or above the screen or pass its right edge, draws nothing; one that
// runs past the bottom is cut there.
void ImageFile(int x, int y, std::string_view name) {
  const OpenFile file{std::string(name)};
  const off_t size = ReadableFileSize(file);
  if (size < static_cast<off_t>(ImageHeaderBytes) || size > static_cast<off_t>(LargestImageBytes)) {
    return;
  }
  std::vector<uint8_t> image(static_cast<size_t>(size));
  size_t got = 0;
  while (got < image.size()) {
    const ssize_t n = read(file.fd, image.data() + got, image.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  image.resize(got);
  PutImage(x, y, image.data(), image.size(), CopyPut);
}

// Both modes ask whether the file can be opened for reading; on this system
// a text file and a file of records open alike.
bool FileExists(std::string_view, std::string_view name) {
  const OpenFile file{std::string(name)};
  return ReadableFileSize(file) >= 0;
}
