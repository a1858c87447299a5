#include <morvex/IODevice.h>

namespace morvex {

Buffer::Buffer() = default;

Buffer::Buffer(const void* data, int size) { SetData(data, size); }

Buffer::~Buffer() = default;

const unsigned char* Buffer::GetData() const { return bytes_.empty() ? nullptr : bytes_.data(); }

unsigned char* Buffer::GetData() { return bytes_.empty() ? nullptr : bytes_.data(); }

void Buffer::SetData(const void* data, int size) {
  if (data == nullptr || size <= 0) {
    bytes_.clear();
  } else {
    const auto* first = static_cast<const unsigned char*>(data);
    bytes_.assign(first, first + size);
  }
  pos_ = 0;
}

}  // namespace morvex
