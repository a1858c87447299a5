#pragma once
// Decodes a PNG file for the host's tests.

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes per pixel
};

// Throws std::runtime_error with libpng's reason when the file is unreadable.
PngImage ReadPng(const std::string& path);
