// A vertex or index buffer kept in client memory and drawn with client-side arrays.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/VertexBuffer.h>

namespace morvex {

class MORVEXGL_EXPORT SoftwareVertexBufferGL : public VertexBuffer {
 public:
  SoftwareVertexBufferGL();
  // The copy has the settings but no block of its own, so it draws nothing.
  SoftwareVertexBufferGL(const SoftwareVertexBufferGL& other);
  SoftwareVertexBufferGL& operator=(const SoftwareVertexBufferGL&) = delete;
  explicit SoftwareVertexBufferGL(Archive& archive);
  ~SoftwareVertexBufferGL() override;

  // A zero-filled block of size bytes, replacing any earlier one; a negative size throws.
  bool Create(const Target& target, const Usage& usage, int size) override;
  void Bind() override;
  // Throws for a range outside the block, leaving the data untouched.
  void SubData(int offset, const OffsetType& type, int length, const void* source) override;
  // The block itself, whatever the access.
  void* Map(const Access& access) override;
  // Always false: there is nothing to unmap.
  bool UnMap() override;
  void Render(IRenderer& renderer) override;
  void RenderInstance(IRenderer& renderer) override;
  void EnableClientState() override;
  void DisableClientState() override;
  void Unbind();

  const unsigned char* GetData() const { return data_; }

 private:
  void DrawTriangles() const;

  unsigned char* data_ = nullptr;
};

}  // namespace morvex
