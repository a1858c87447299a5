#include "HardwareVertexBufferGL.h"

#include "VertexBufferRange.h"

#include <GL/glew.h>

#include <cstdint>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\HardwareVertexBufferGL";

const GLvoid* BufferOffset(int offset) { return reinterpret_cast<const GLvoid*>(static_cast<intptr_t>(offset)); }

}  // namespace

HardwareVertexBufferGL::HardwareVertexBufferGL() = default;

HardwareVertexBufferGL::HardwareVertexBufferGL(const HardwareVertexBufferGL& other) : VertexBuffer() {
  VertexBuffer::operator=(other);
}

HardwareVertexBufferGL::HardwareVertexBufferGL(Archive& archive) : VertexBuffer(archive) {
  VertexBuffer::Serialize(archive);
}

HardwareVertexBufferGL::~HardwareVertexBufferGL() {
  if (bufferName_) {
    glDeleteBuffers(1, &bufferName_);
  }
}

unsigned int HardwareVertexBufferGL::GLTarget() const {
  return target_ == INDICES ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
}

bool HardwareVertexBufferGL::Create(const Target& target, const Usage& usage, int size) {
  if (size < 0) {
    MORVEX_THROW("Vertex buffer size " + std::to_string(size) + " is negative");
  }
  usage_ = usage;
  target_ = target;
  size_ = size;
  if (bufferName_) {
    glDeleteBuffers(1, &bufferName_);
    bufferName_ = 0;
  }
  glGenBuffers(1, &bufferName_);
  Bind();
  glBufferData(GLTarget(), size, nullptr, GL_STATIC_DRAW + static_cast<GLenum>(usage));
  return true;
}

void HardwareVertexBufferGL::Bind() { glBindBuffer(GLTarget(), bufferName_); }

void HardwareVertexBufferGL::SubData(int offset, const OffsetType& type, int length, const void* source) {
  CheckWriteRange(kSourceFile, __LINE__, offset, length, size_, source);
  if (type >= 0 && type < OffsetCount) {
    offsets_[type] = offset;
  }
  // Bound first: with several buffers made, the one bound last need not be this one.
  Bind();
  glBufferSubData(GLTarget(), offset, length, source);
}

void* HardwareVertexBufferGL::Map(const Access& access) {
  Bind();
  return glMapBuffer(GLTarget(), GL_READ_ONLY + static_cast<GLenum>(access));
}

bool HardwareVertexBufferGL::UnMap() {
  Bind();
  return glUnmapBuffer(GLTarget()) == GL_TRUE;
}

void HardwareVertexBufferGL::Render(IRenderer& renderer) {
  Bind();
  if (target_ == INDICES) {
    RenderInstance(renderer);
    return;
  }
  if (offsets_[POSITION] >= 0) {
    glVertexPointer(3, GL_FLOAT, 0, BufferOffset(offsets_[POSITION]));
  }
  if (offsets_[NORMAL] >= 0) {
    glNormalPointer(GL_FLOAT, 0, BufferOffset(offsets_[NORMAL]));
  }
  for (OffsetType set : {UVW, UVW2, UVW3}) {
    if (offsets_[set] >= 0) {
      glTexCoordPointer(2, GL_FLOAT, 0, BufferOffset(offsets_[set]));
    }
  }
}

void HardwareVertexBufferGL::RenderInstance(IRenderer&) {
  glDrawElements(GL_TRIANGLES, size_ / 4, GL_UNSIGNED_INT, nullptr);
}

void HardwareVertexBufferGL::EnableClientState() {
  const struct {
    OffsetType type;
    GLenum array;
  } arrays[] = {{POSITION, GL_VERTEX_ARRAY}, {NORMAL, GL_NORMAL_ARRAY}, {UVW, GL_TEXTURE_COORD_ARRAY}};
  for (const auto& entry : arrays) {
    if (offsets_[entry.type] >= 0) {
      glEnableClientState(entry.array);
    } else {
      glDisableClientState(entry.array);
    }
  }
}

void HardwareVertexBufferGL::DisableClientState() {
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace morvex
