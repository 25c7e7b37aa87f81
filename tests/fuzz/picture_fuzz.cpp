// The ".pic" picture decoder from arbitrary bytes: the file loaded onto the
// screen as the opening and the About box load it, and the stream decoded
// in memory with the row length the header gives.
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/picture_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  FuzzInput input{data, size};
  const bool hideColour9 = input.Byte() & 1;
  const std::string_view file = input.Rest();
  WriteScratchFile("fuzz.pic", file);
  LoadPicture("fuzz", hideColour9);

  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  PictureHeader header;
  if (!ParsePictureHeader(bytes, header)) return 0;
  DecodePictureBytes(bytes.subspan(PictureHeaderBytes), header.bytesPerPlaneRow,
                     [](int row, int plane, const uint8_t* rowBytes, int count) {
                       if (row < 0 || row >= PictureRows || plane < 0 || plane >= PicturePlanes ||
                           count < 0 || count > PictureShownRowBytes) {
                         __builtin_trap();
                       }
                       volatile uint8_t sink = 0;
                       for (int i = 0; i < count; ++i) sink = sink ^ rowBytes[i];
                     });
  return 0;
}
