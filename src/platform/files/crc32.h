// CRC-32 (polynomial 0xEDB88320), the check PNG and the driver file use.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to start) over `size` bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
