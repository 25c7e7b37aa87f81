// A small PNG writer for screenshots and the tools: 8-bit RGB, no
// compression (stored deflate blocks), no outside library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// `rgb` holds width * height pixels 0x00RRGGBB, row by row.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& rgb);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);

// The screen as it looks now, through the palette.
bool WriteScreenPng(const std::string& path);
