// Vertex and index storage that a mesh fills and a renderer draws, and its CPU-side kind.
#pragma once

#include <morvex/RCObject.h>

#include <cstdint>
#include <vector>

namespace morvex {

class Archive;
class IRenderer;

class VertexBuffer : public RCObject {
 public:
  // Fixed underlying types, so values from scripts and records outside these lists can be held
  // and refused rather than being undefined.
  enum Target : int32_t { ATTRIBUTES = 0, INDICES = 1 };
  enum Usage : int32_t {
    STATIC_DRAW = 0,
    STATIC_READ = 1,
    STATIC_COPY = 2,
    DYNAMIC_DRAW = 4,
    DYNAMIC_READ = 5,
    DYNAMIC_COPY = 6
  };
  enum Access : int32_t { READ_ONLY = 0, WRITE_ONLY = 1, READ_WRITE = 2 };
  enum OffsetType : int32_t { POSITION = 0, NORMAL = 1, COLOUR = 2, UVW = 3, INDEX_START = 4, UVW2 = 5, UVW3 = 6 };
  static constexpr int OffsetCount = 7;

  VertexBuffer();
  VertexBuffer(const VertexBuffer&);
  VertexBuffer& operator=(const VertexBuffer&);
  // Starts with the defaults and reads nothing: a derived class that keeps a record calls
  // Serialize itself, so the record is consumed exactly once.
  explicit VertexBuffer(Archive&);
  ~VertexBuffer() override;

  virtual bool Create(const Target&, const Usage&, int size) = 0;
  virtual void Bind() = 0;
  virtual void SubData(int offset, const OffsetType&, int length, const void* source) = 0;
  virtual void* Map(const Access&) = 0;
  virtual bool UnMap() = 0;
  virtual void Render(IRenderer&) = 0;
  virtual void RenderInstance(IRenderer&) = 0;
  virtual void EnableClientState() = 0;
  virtual void DisableClientState() = 0;
  virtual void Compile();
  // Bytes from that attribute's offset to the next present offset above it, or to the end; 0 when absent.
  virtual int SizeAtOffset(const OffsetType&);
  // Usage, target, the seven offsets and the size, one int32 each.
  virtual void Serialize(Archive&);

  Usage GetUsage() const { return usage_; }
  Target GetTarget() const { return target_; }
  int GetSize() const { return size_; }
  // -1 when the attribute is absent or the type is out of range.
  int GetOffset(OffsetType) const;

 protected:
  Usage usage_ = STATIC_DRAW;
  Target target_ = ATTRIBUTES;
  int32_t offsets_[OffsetCount] = {-1, -1, -1, -1, -1, -1, -1};
  int32_t size_ = 0;
};

// A buffer in ordinary memory: meshes keep their data in these, and renderers without GPU
// storage hand them out. SubData refuses writes outside the created size.
class MemoryVertexBuffer : public VertexBuffer {
 public:
  MemoryVertexBuffer();
  MemoryVertexBuffer(const MemoryVertexBuffer&);
  MemoryVertexBuffer& operator=(const MemoryVertexBuffer&);
  explicit MemoryVertexBuffer(Archive&);
  ~MemoryVertexBuffer() override;

  // Replaces any earlier storage with size zero bytes; a negative size throws.
  bool Create(const Target&, const Usage&, int size) override;
  void Bind() override;
  void SubData(int offset, const OffsetType&, int length, const void* source) override;
  // The bytes themselves, whatever the access; null before Create or when empty.
  void* Map(const Access&) override;
  bool UnMap() override;
  void Render(IRenderer&) override;
  void RenderInstance(IRenderer&) override;
  void EnableClientState() override;
  void DisableClientState() override;

  const std::vector<unsigned char>& GetData() const { return data_; }

 private:
  std::vector<unsigned char> data_;
};

}  // namespace morvex
