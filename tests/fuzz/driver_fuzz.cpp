// The display driver file "egavga.bgi" from arbitrary bytes. Half the inputs
// get a correct checksum in place of their last four bytes, so the checks
// past the checksum are reached; a file that is accepted starts the
// graphics and draws text and the pointer's resources.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/files/crc32.h"
#include "platform/graph.h"
#include "platform/graphics/driver_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  FuzzInput input{data, size};
  const bool fixChecksum = input.Byte() & 1;
  std::vector<uint8_t> bytes(input.data, input.data + input.size);
  if (fixChecksum && bytes.size() >= 4) {
    const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4, 0);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  DriverResources resources;
  if (!DecodeDriverFile(bytes, resources)) return 0;
  InitGraphWithResources(resources);
  OutTextXY(0, 0, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^_`abcxyz{|}~");
  OutTextXY(600, 475, "edge");
  CloseGraph();
  return 0;
}
