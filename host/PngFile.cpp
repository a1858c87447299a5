#include "PngFile.h"

#include <morvex/Exception.h>

#include <png.h>

#include <cstring>

namespace morvexhost {

void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  const char* const file = "host/PngFile";
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw morvex::Exception(file, __LINE__,
                            "cannot write '" + path + "': " + std::to_string(rgba.size()) + " bytes for a " +
                                std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative row stride tells libpng that the buffer is stored bottom-up.
  const png_int_32 rowStride = -static_cast<png_int_32>(width) * 4;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), rowStride, nullptr)) {
    std::string reason = image.message;
    png_image_free(&image);
    throw morvex::Exception(file, __LINE__, "cannot write '" + path + "': " + reason);
  }
}

}  // namespace morvexhost
