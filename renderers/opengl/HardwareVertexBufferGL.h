// A vertex or index buffer kept in a GL buffer object.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/VertexBuffer.h>

namespace morvex {

class MORVEXGL_EXPORT HardwareVertexBufferGL : public VertexBuffer {
 public:
  HardwareVertexBufferGL();
  // The copy has the settings but no buffer object of its own.
  HardwareVertexBufferGL(const HardwareVertexBufferGL& other);
  HardwareVertexBufferGL& operator=(const HardwareVertexBufferGL&) = delete;
  explicit HardwareVertexBufferGL(Archive& archive);
  ~HardwareVertexBufferGL() override;

  // A second Create replaces the first buffer object.
  bool Create(const Target& target, const Usage& usage, int size) override;
  void Bind() override;
  // Binds this buffer and writes into it; throws for a range outside the created size.
  void SubData(int offset, const OffsetType& type, int length, const void* source) override;
  void* Map(const Access& access) override;
  bool UnMap() override;
  // Index buffers draw their triangles; attribute buffers set the array pointers.
  void Render(IRenderer& renderer) override;
  // Draws the triangles of the index buffer already bound.
  void RenderInstance(IRenderer& renderer) override;
  void EnableClientState() override;
  void DisableClientState() override;

  unsigned int GetBufferName() const { return bufferName_; }

 private:
  unsigned int GLTarget() const;

  unsigned int bufferName_ = 0;
};

}  // namespace morvex
