#include <morvex/IODevice.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

#include <morvex/Exception.h>

namespace morvex {

namespace {

const char* const kSourceFile = "File.cpp";

constexpr long long LargestDevice = std::numeric_limits<int>::max();

// Reads a regular file of at most maximum bytes. The size is known from the
// file before any byte is read; opening without blocking keeps a FIFO from
// stalling the open itself.
bool ReadWholeFile(const std::string& path, long long maximum, std::vector<unsigned char>& out, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "it is a directory" : "not a regular file";
    return false;
  }
  const long long size = static_cast<long long>(info.st_size);
  if (size > maximum) {
    error = "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maximum) + " allowed";
    return false;
  }
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (got == 0) break;  // shrank while being read: keep what was there
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  out.swap(bytes);
  error.clear();
  return true;
}

}  // namespace

File::File(const std::string& path) : path_(path), maximumSize_(LargestDevice) {}

File::~File() {
  try {
    Close();
  } catch (const Exception&) {
  }
}

void File::SetMaximumSize(long long bytes) { maximumSize_ = bytes < 0 ? 0 : std::min(bytes, LargestDevice); }
long long File::GetMaximumSize() const { return maximumSize_; }
const std::string& File::GetErrorString() const { return error_; }

bool File::Open(OpenMode mode) {
  if (open_) Close();
  std::vector<unsigned char> bytes;
  if (mode == ReadOnly) {
    if (!ReadWholeFile(path_, maximumSize_, bytes, error_)) return false;
  } else {
    // Starting empty from a file that exists but cannot be read would
    // overwrite it at Close with only what is written now.
    struct stat existing;
    if (mode == ReadWrite && ::stat(path_.c_str(), &existing) == 0 &&
        !ReadWholeFile(path_, maximumSize_, bytes, error_)) {
      return false;
    }
    // Find out now, not at Close, whether the file can be written.
    std::ofstream probe(path_, std::ios::binary | std::ios::app);
    if (!probe) {
      error_ = std::strerror(errno);
      return false;
    }
    error_.clear();
  }
  bytes_.swap(bytes);
  mode_ = mode;
  open_ = true;
  pos_ = 0;
  return true;
}

void File::Close() {
  if (!open_) return;
  open_ = false;
  pos_ = 0;
  if (mode_ == ReadOnly) return;
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  if (out) out.close();
  if (!out) MORVEX_THROW("File: could not write \"" + path_ + "\"");
}

const std::string& File::GetPath() const { return path_; }

}  // namespace morvex
