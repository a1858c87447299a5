#include "SoftwareVertexBufferGL.h"

#include "VertexBufferRange.h"

#include <GL/glew.h>

#include <cstring>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\SoftwareVertexBufferGL";

}  // namespace

SoftwareVertexBufferGL::SoftwareVertexBufferGL() = default;

SoftwareVertexBufferGL::SoftwareVertexBufferGL(const SoftwareVertexBufferGL& other) : VertexBuffer() {
  VertexBuffer::operator=(other);
}

SoftwareVertexBufferGL::SoftwareVertexBufferGL(Archive& archive) : VertexBuffer(archive) {}

SoftwareVertexBufferGL::~SoftwareVertexBufferGL() { delete[] data_; }

bool SoftwareVertexBufferGL::Create(const Target& target, const Usage& usage, int size) {
  if (size < 0) {
    MORVEX_THROW("Vertex buffer size " + std::to_string(size) + " is negative");
  }
  unsigned char* block = new unsigned char[size]();
  delete[] data_;
  data_ = block;
  usage_ = usage;
  target_ = target;
  size_ = size;
  return true;
}

void SoftwareVertexBufferGL::Bind() {}

void SoftwareVertexBufferGL::Unbind() {}

void SoftwareVertexBufferGL::SubData(int offset, const OffsetType& type, int length, const void* source) {
  // A copy has no block: only an empty write fits it.
  CheckWriteRange(kSourceFile, __LINE__, offset, length, data_ ? size_ : 0, source);
  if (type >= 0 && type < OffsetCount) {
    offsets_[type] = offset;
  }
  // Index buffers enable nothing: the colour-index array has nothing to do
  // with triangle indices, and enabling it without a pointer breaks later draws.
  if (target_ == ATTRIBUTES) {
    if (offsets_[POSITION] >= 0) {
      glEnableClientState(GL_VERTEX_ARRAY);
    } else if (offsets_[NORMAL] >= 0) {
      glEnableClientState(GL_NORMAL_ARRAY);
    } else if (offsets_[UVW] >= 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  if (length > 0) {
    std::memcpy(data_ + offset, source, static_cast<size_t>(length));
  }
}

void* SoftwareVertexBufferGL::Map(const Access&) { return data_; }

bool SoftwareVertexBufferGL::UnMap() { return false; }

void SoftwareVertexBufferGL::DrawTriangles() const {
  if (!data_) {
    return;
  }
  const int start = offsets_[INDEX_START] >= 0 ? offsets_[INDEX_START] : 0;
  // Never more indices than the block holds after their start.
  const int count = (start <= size_ ? size_ - start : 0) / 4;
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, data_ + start);
}

void SoftwareVertexBufferGL::Render(IRenderer&) {
  if (target_ == INDICES) {
    DrawTriangles();
    return;
  }
  if (!data_) {
    return;
  }
  if (offsets_[POSITION] >= 0) {
    glVertexPointer(3, GL_FLOAT, 0, data_ + offsets_[POSITION]);
  }
  if (offsets_[NORMAL] >= 0) {
    glNormalPointer(GL_FLOAT, 0, data_ + offsets_[NORMAL]);
  }
  if (offsets_[UVW] >= 0) {
    glTexCoordPointer(2, GL_FLOAT, 0, data_ + offsets_[UVW]);
  }
}

void SoftwareVertexBufferGL::RenderInstance(IRenderer&) {
  if (target_ == INDICES) {
    DrawTriangles();
  }
}

void SoftwareVertexBufferGL::EnableClientState() {
  if (offsets_[POSITION] >= 0) {
    glEnableClientState(GL_VERTEX_ARRAY);
  }
  if (offsets_[NORMAL] >= 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
  }
  if (offsets_[UVW] >= 0) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
}

void SoftwareVertexBufferGL::DisableClientState() {
  if (offsets_[POSITION] >= 0) {
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  if (offsets_[NORMAL] >= 0) {
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  if (offsets_[UVW] >= 0) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
}

}  // namespace morvex
