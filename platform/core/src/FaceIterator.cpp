#include <morvex/FaceIterator.h>

#include <morvex/VertexBuffer.h>

namespace morvex {

FaceIterator::FaceIterator(VertexBuffer& buffer) {
  if (buffer.ReferenceCount() > 0) {
    held_ = &buffer;
    held_->AddRef();
  }
  auto* bytes = static_cast<unsigned char*>(buffer.Map(VertexBuffer::READ_ONLY));
  const int start = buffer.GetOffset(VertexBuffer::INDEX_START);
  if (bytes && start >= 0) {
    indices_ = reinterpret_cast<unsigned*>(bytes + start);
    count_ = buffer.SizeAtOffset(VertexBuffer::INDEX_START) / static_cast<int>(3 * sizeof(unsigned));
  }
  if (count_ == 0) indices_ = nullptr;
}

FaceIterator::FaceIterator(const FaceIterator& o)
    : held_(o.held_), indices_(o.indices_), count_(o.count_), cursor_(o.cursor_) {
  if (held_) held_->AddRef();
}

FaceIterator& FaceIterator::operator=(const FaceIterator& o) {
  if (this == &o) return *this;
  if (o.held_) o.held_->AddRef();
  VertexBuffer* old = held_;
  held_ = o.held_;
  indices_ = o.indices_;
  count_ = o.count_;
  cursor_ = o.cursor_;
  if (old) old->Release();
  return *this;
}

FaceIterator::~FaceIterator() {
  if (held_) held_->Release();
}

Face FaceIterator::Next() {
  if (cursor_ >= count_) return Face();
  return AtIndex(cursor_++);
}

void FaceIterator::Reset() { cursor_ = 0; }
int FaceIterator::Count() const { return count_; }
unsigned* FaceIterator::Data() { return indices_; }

Face FaceIterator::AtIndex(int index) {
  if (index < 0 || index >= count_) return Face();
  const unsigned* f = indices_ + 3 * index;
  return Face(f[0], f[1], f[2]);
}

}  // namespace morvex
