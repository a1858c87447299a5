#include <morvex/VertexIterator.h>

#include <morvex/VertexBuffer.h>

namespace morvex {

namespace {

// Mask bit of each offset type, so a read vertex carries the attributes the buffer has.
constexpr VertexType kOffsetBits[7] = {1, 2, 4, 8, 0, 16, 32};

}  // namespace

VertexIterator::VertexIterator(VertexBuffer& buffer) {
  if (buffer.ReferenceCount() > 0) {
    held_ = &buffer;
    held_->AddRef();
  }
  bytes_ = static_cast<unsigned char*>(buffer.Map(VertexBuffer::READ_ONLY));
  size_ = bytes_ ? buffer.GetSize() : 0;
  for (int i = 0; i < 7; ++i) {
    offsets_[i] = buffer.GetOffset(static_cast<VertexBuffer::OffsetType>(i));
    if (offsets_[i] >= 0 && i != VertexBuffer::INDEX_START) type_ |= kOffsetBits[i];
  }
  if (bytes_ && offsets_[VertexBuffer::POSITION] >= 0)
    count_ = buffer.SizeAtOffset(VertexBuffer::POSITION) / static_cast<int>(3 * sizeof(float));
}

VertexIterator::VertexIterator(const VertexIterator& o)
    : held_(o.held_), bytes_(o.bytes_), size_(o.size_), count_(o.count_), cursor_(o.cursor_), type_(o.type_) {
  for (int i = 0; i < 7; ++i) offsets_[i] = o.offsets_[i];
  if (held_) held_->AddRef();
}

VertexIterator& VertexIterator::operator=(const VertexIterator& o) {
  if (this == &o) return *this;
  if (o.held_) o.held_->AddRef();
  VertexBuffer* old = held_;
  held_ = o.held_;
  bytes_ = o.bytes_;
  size_ = o.size_;
  for (int i = 0; i < 7; ++i) offsets_[i] = o.offsets_[i];
  count_ = o.count_;
  cursor_ = o.cursor_;
  type_ = o.type_;
  if (old) old->Release();
  return *this;
}

VertexIterator::~VertexIterator() {
  if (held_) held_->Release();
}

const float* VertexIterator::Attribute(int offsetType, int index, int components) const {
  const int offset = offsets_[offsetType];
  if (offset < 0) return nullptr;
  const long long start = offset + static_cast<long long>(index) * components * static_cast<int>(sizeof(float));
  if (start + components * static_cast<long long>(sizeof(float)) > size_) return nullptr;
  return reinterpret_cast<const float*>(bytes_ + start);
}

Vertex VertexIterator::AtIndex(int index) {
  Vertex vertex;
  if (index < 0 || index >= count_) return vertex;
  vertex.Type(type_);
  if (const float* p = Attribute(VertexBuffer::POSITION, index, 3)) vertex.Position(Vector3(p[0], p[1], p[2]));
  if (const float* p = Attribute(VertexBuffer::NORMAL, index, 3)) vertex.Normal(Vector3(p[0], p[1], p[2]));
  if (const float* p = Attribute(VertexBuffer::COLOUR, index, 3)) vertex.Colour(Vector3(p[0], p[1], p[2]));
  if (const float* p = Attribute(VertexBuffer::UVW, index, 2)) vertex.UVW(Vector3(p[0], p[1], 0.0f));
  if (const float* p = Attribute(VertexBuffer::UVW2, index, 2)) vertex.UVW2(Vector3(p[0], p[1], 0.0f));
  if (const float* p = Attribute(VertexBuffer::UVW3, index, 2)) vertex.UVW3(Vector3(p[0], p[1], 0.0f));
  return vertex;
}

Vertex VertexIterator::Next() {
  if (cursor_ >= count_) return Vertex();
  return AtIndex(cursor_++);
}

void VertexIterator::Reset() { cursor_ = 0; }
int VertexIterator::Count() const { return count_; }

void VertexIterator::PositionAtIndex(int index, Vector3& out) {
  if (index < 0 || index >= count_) return;
  if (const float* p = Attribute(VertexBuffer::POSITION, index, 3)) out = Vector3(p[0], p[1], p[2]);
}

float* VertexIterator::Data() {
  return count_ > 0 ? reinterpret_cast<float*>(bytes_ + offsets_[VertexBuffer::POSITION]) : nullptr;
}

}  // namespace morvex
