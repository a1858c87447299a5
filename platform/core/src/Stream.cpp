#include <morvex/Stream.h>

#include <cstring>

namespace morvex {

Stream::Stream(const IODevice& device) : device_(const_cast<IODevice*>(&device)) {}

Stream::~Stream() = default;

void Stream::WriteBytes(const void* data, int count) {
  if (data == nullptr || count <= 0) return;
  device_->Write(static_cast<const char*>(data), count);
}

void Stream::ReadBytes(void* data, int count) {
  if (data == nullptr || count <= 0) return;
  const int got = device_->Read(static_cast<char*>(data), count);
  if (got < count) std::memset(static_cast<char*>(data) + got, 0, static_cast<size_t>(count - got));
}

}  // namespace morvex
