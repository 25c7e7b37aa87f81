// Image buffers from arbitrary bytes: an image file drawn with ImageFile at
// a fuzzed place, the same bytes handed to PutImage in both modes, and a
// screen area of fuzzed corners saved to the image store and put back.
#include <cstddef>
#include <cstdint>

#include "assets/image_store.h"
#include "fuzz_support.h"
#include "platform/graph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  FuzzInput input{data, size};
  const int x = input.Word();
  const int y = input.Word();
  const int x2 = input.Word();
  const int y2 = input.Word();
  const std::string_view bytes = input.Rest();

  WriteScratchFile("fuzz.blk", bytes);
  ImageFile(x, y, "fuzz.blk");
  const auto* image = reinterpret_cast<const uint8_t*>(bytes.data());
  PutImage(x, y, image, bytes.size(), CopyPut);
  PutImage(x, y, image, bytes.size(), XorPut);

  SaveImage(x, y, x2, y2, 0, 0);
  PutImageXor(x2, y2, 0, 0);
  PutImageCopy(x, y, 0, 0);
  ReleaseImage(0, 0);
  BlankRectangle(x, y, x2, y2);
  if (HeldImageCount(-1) != 0) __builtin_trap();
  return 0;
}
