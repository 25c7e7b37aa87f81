/*
 * Moves bytes between disk, screen and generators: files go to the output folder, source data is
 * read whole, and screen rectangles become image buffers. A failed write prints a message and
 * returns false. A source file that does not open reads as an empty vector.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "datagen/datagen.h"
#include "platform/graph.h"

bool WriteOutputFile(const DataGenContext& context, std::string_view name,
                     const std::vector<uint8_t>& bytes) {
  const auto path = std::filesystem::path(context.outputDir) / std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "glyfall_datagen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

std::string ReviewPath(const DataGenContext& context, std::string_view name) {
  // With no review folder set, the result is an empty path and no folder is created.
  if (context.reviewDir.empty()) return {};
  std::filesystem::create_directories(context.reviewDir);
  return (std::filesystem::path(context.reviewDir) / std::string(name)).string();
}

std::vector<uint8_t> ReadSourceFile(const DataGenContext& context, std::string_view relativePath) {
  std::ifstream in(std::filesystem::path(context.sourceDir) / std::string(relativePath),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> CaptureImage(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> image(ImageSize(x1, y1, x2, y2));
  // A size of 0 leaves no buffer for GetImage to write into.
  if (!image.empty()) GetImage(x1, y1, x2, y2, image.data());
  return image;
}
