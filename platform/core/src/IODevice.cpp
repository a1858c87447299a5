#include <morvex/IODevice.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace morvex {

IODevice::IODevice() = default;
IODevice::~IODevice() = default;

bool IODevice::Open(OpenMode mode) {
  mode_ = mode;
  open_ = true;
  pos_ = 0;
  if (mode == WriteOnly) bytes_.clear();
  return true;
}

bool IODevice::IsOpen() const { return open_; }

void IODevice::Close() {
  open_ = false;
  pos_ = 0;
}

bool IODevice::IsSequential() const { return false; }
int IODevice::Pos() const { return pos_; }
bool IODevice::AtEnd() const { return pos_ >= Size(); }

bool IODevice::Seek(int pos) {
  if (pos < 0 || pos > Size()) return false;
  pos_ = pos;
  return true;
}

bool IODevice::Reset() { return Seek(0); }

int IODevice::Read(char* out, int count) {
  if (out == nullptr || count <= 0) return 0;
  const int n = std::min(count, Size() - pos_);
  if (n <= 0) return 0;
  std::memcpy(out, bytes_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int IODevice::Write(const char* in, int count) {
  if (in == nullptr || count <= 0 || count > std::numeric_limits<int>::max() - pos_) return 0;
  const size_t end = static_cast<size_t>(pos_) + static_cast<size_t>(count);
  if (end > bytes_.size()) bytes_.resize(end);
  std::memcpy(bytes_.data() + pos_, in, static_cast<size_t>(count));
  pos_ += count;
  return count;
}

int IODevice::Size() const { return static_cast<int>(bytes_.size()); }

}  // namespace morvex
