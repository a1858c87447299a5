#include "PngFile.h"

#include <morvex/Exception.h>

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morvexhost {

namespace {

const char* const kSourceFile = "host/PngFile";

[[noreturn]] void Fail(int line, const std::string& path, const std::string& reason) {
  throw morvex::Exception(kSourceFile, line, "cannot write '" + path + "': " + reason);
}

}  // namespace

// libpng's own file writer removes its output when a write fails, whatever
// the path names (a device, an existing image). The image goes to a new file
// beside the target instead, which replaces the target only once complete.
void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Fail(__LINE__, path,
         std::to_string(rgba.size()) + " bytes for a " + std::to_string(width) + "x" + std::to_string(height) +
             " RGBA image");
  }
  struct stat existing;
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    Fail(__LINE__, path, "it exists and is not a regular file");
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(&temporary[0]);
  if (fd < 0) Fail(__LINE__, path, std::string("cannot create a file beside it: ") + std::strerror(errno));
  FILE* out = ::fdopen(fd, "wb");
  if (out == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail(__LINE__, path, std::strerror(error));
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative row stride tells libpng that the buffer is stored bottom-up.
  const png_int_32 rowStride = -static_cast<png_int_32>(width) * 4;
  errno = 0;
  std::string reason;
  if (png_image_write_to_stdio(&image, out, 0, rgba.data(), rowStride, nullptr) == 0) {
    reason = image.message;
    if (errno != 0) reason += std::string(" (") + std::strerror(errno) + ")";
  } else if (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0) {
    // The data reaches the disk, or fails to, at the flush.
    reason = std::strerror(errno);
  }
  png_image_free(&image);
  if (std::fclose(out) != 0 && reason.empty()) reason = std::strerror(errno);
  if (!reason.empty()) {
    ::unlink(temporary.c_str());
    Fail(__LINE__, path, reason);
  }
  // mkstemp makes the file readable by its owner only; an image is for all.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0666 & ~mask);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(__LINE__, path, std::strerror(error));
  }
}

}  // namespace morvexhost
