#include <morvex/VertexBuffer.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>

#include <string>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/VertexBuffer";

bool IsUsage(int32_t v) { return (v >= 0 && v <= 2) || (v >= 4 && v <= 6); }

void Fail(int line, const std::string& message) { throw Exception(kSourceFile, line, message); }

}  // namespace

VertexBuffer::VertexBuffer() = default;

VertexBuffer::VertexBuffer(const VertexBuffer& o) : RCObject(o) { *this = o; }

VertexBuffer& VertexBuffer::operator=(const VertexBuffer& o) {
  RCObject::operator=(o);
  usage_ = o.usage_;
  target_ = o.target_;
  for (int i = 0; i < OffsetCount; ++i) offsets_[i] = o.offsets_[i];
  size_ = o.size_;
  return *this;
}

VertexBuffer::VertexBuffer(Archive&) {}

VertexBuffer::~VertexBuffer() = default;

void VertexBuffer::Compile() {}

int VertexBuffer::SizeAtOffset(const OffsetType& type) {
  const int start = GetOffset(type);
  if (start < 0) return 0;
  int end = size_;
  for (int i = 0; i < OffsetCount; ++i)
    if (offsets_[i] > start && offsets_[i] < end) end = offsets_[i];
  return end > start ? end - start : 0;
}

void VertexBuffer::Serialize(Archive& archive) {
  if (!archive.IsLoading()) {
    archive.WriteInt32(usage_);
    archive.WriteInt32(target_);
    for (int32_t offset : offsets_) archive.WriteInt32(offset);
    archive.WriteInt32(size_);
    return;
  }
  int32_t usage = 0, target = 0, size = 0;
  int32_t offsets[OffsetCount];
  archive.ReadInt32(usage);
  archive.ReadInt32(target);
  for (int32_t& offset : offsets) archive.ReadInt32(offset);
  archive.ReadInt32(size);
  // Check the whole record before taking any of it, so a bad record leaves the buffer as it was.
  if (!IsUsage(usage)) Fail(__LINE__, "Vertex buffer record has an unknown usage " + std::to_string(usage));
  if (target != ATTRIBUTES && target != INDICES)
    Fail(__LINE__, "Vertex buffer record has an unknown target " + std::to_string(target));
  if (size < 0) Fail(__LINE__, "Vertex buffer record has a negative size " + std::to_string(size));
  for (int32_t offset : offsets)
    if (offset < -1 || offset > size)
      Fail(__LINE__,
           "Vertex buffer record has offset " + std::to_string(offset) + " outside its size " + std::to_string(size));
  usage_ = static_cast<Usage>(usage);
  target_ = static_cast<Target>(target);
  for (int i = 0; i < OffsetCount; ++i) offsets_[i] = offsets[i];
  size_ = size;
}

int VertexBuffer::GetOffset(OffsetType type) const { return type >= 0 && type < OffsetCount ? offsets_[type] : -1; }

}  // namespace morvex
