#include "PngReader.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

PngImage ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read '" + path + "': " + image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  PngImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot decode '" + path + "': " + reason);
  }
  return result;
}
