#include <morvex/VertexBuffer.h>

#include <morvex/Exception.h>

#include <cstring>
#include <string>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/MemoryVertexBuffer";

void Fail(int line, const std::string& message) { throw Exception(kSourceFile, line, message); }

}  // namespace

MemoryVertexBuffer::MemoryVertexBuffer() = default;
MemoryVertexBuffer::MemoryVertexBuffer(const MemoryVertexBuffer& o) : VertexBuffer(o), data_(o.data_) {}

MemoryVertexBuffer& MemoryVertexBuffer::operator=(const MemoryVertexBuffer& o) {
  VertexBuffer::operator=(o);
  data_ = o.data_;
  return *this;
}

MemoryVertexBuffer::MemoryVertexBuffer(Archive& archive) : VertexBuffer(archive) {
  VertexBuffer::Serialize(archive);
  data_.assign(static_cast<size_t>(size_), 0);
}

MemoryVertexBuffer::~MemoryVertexBuffer() = default;

bool MemoryVertexBuffer::Create(const Target& target, const Usage& usage, int size) {
  if (size < 0) Fail(__LINE__, "Cannot create a vertex buffer of negative size " + std::to_string(size));
  target_ = target;
  usage_ = usage;
  size_ = size;
  for (int32_t& offset : offsets_) offset = -1;
  data_.assign(static_cast<size_t>(size), 0);
  return true;
}

void MemoryVertexBuffer::Bind() {}

void MemoryVertexBuffer::SubData(int offset, const OffsetType& type, int length, const void* source) {
  if (type < 0 || type >= OffsetCount) Fail(__LINE__, "Unknown vertex buffer offset type " + std::to_string(type));
  if (offset < 0 || length < 0 || static_cast<long long>(offset) + length > size_)
    Fail(__LINE__, "Vertex buffer write of " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
                       " does not fit its " + std::to_string(size_) + " bytes");
  if (length > 0 && !source) Fail(__LINE__, "Vertex buffer write without source data");
  offsets_[type] = offset;
  if (length > 0) std::memcpy(data_.data() + offset, source, static_cast<size_t>(length));
}

void* MemoryVertexBuffer::Map(const Access&) { return data_.empty() ? nullptr : data_.data(); }
bool MemoryVertexBuffer::UnMap() { return true; }
void MemoryVertexBuffer::Render(IRenderer&) {}
void MemoryVertexBuffer::RenderInstance(IRenderer&) {}
void MemoryVertexBuffer::EnableClientState() {}
void MemoryVertexBuffer::DisableClientState() {}

}  // namespace morvex
