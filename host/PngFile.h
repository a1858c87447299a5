#pragma once
// Writing a frame read back from GL as an 8-bit RGBA PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace morvexhost {

// rgba holds width * height pixels, bottom row first (as glReadPixels gives
// them); the file is written top row first. Throws morvex::Exception naming
// the file when it cannot be written or the pixel count is wrong.
void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace morvexhost
