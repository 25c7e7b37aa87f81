// A small PNG writer for screenshots and the tools: 8-bit RGB, no
// compression (stored deflate blocks), no outside library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// CRC-32 as PNG and the driver file use it (polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// `rgb` holds width * height pixels 0x00RRGGBB, row by row.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& rgb);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);

// The screen as it looks now, through the palette.
bool WriteScreenPng(const std::string& path);
