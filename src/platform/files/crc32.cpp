/*
 * Computes the CRC one byte at a time through a 256-entry table built at compile time.
 */
#include "platform/files/crc32.h"

#include <array>

namespace {
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();
}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  // Undoes the inversion of the earlier result, so Crc32(b, n, Crc32(a, m)) equals the CRC of a
  // followed by b.
  uint32_t c = ~crc;
  for (size_t i = 0; i < size; ++i) c = CrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}
