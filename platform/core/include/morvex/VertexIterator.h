// Read access to the vertices of a planar attribute buffer (the layout meshes use).
#pragma once

#include <morvex/Vertex.h>

namespace morvex {

class VertexBuffer;

// Reads through the buffer's Map, so it suits buffers kept in memory. Texture sets are stored as
// two floats, so the w of each UVW reads 0. The vertex type is the union of the attributes present.
// A buffer that someone holds a reference to is held by the iterator too, so an iterator taken
// from a mesh stays valid after the mesh changes or goes.
class VertexIterator {
 public:
  explicit VertexIterator(VertexBuffer&);
  VertexIterator(const VertexIterator&);
  VertexIterator& operator=(const VertexIterator&);
  ~VertexIterator();

  // The vertex at the cursor, then advances; past the end a default Vertex.
  Vertex Next();
  void Reset();
  int Count() const;
  // Outside 0..Count()-1 a default Vertex.
  Vertex AtIndex(int);
  // Outside 0..Count()-1 out is left untouched.
  void PositionAtIndex(int, Vector3& out);
  // The position floats, x y z per vertex; null when there are none.
  float* Data();

 private:
  const float* Attribute(int offsetType, int index, int components) const;

  VertexBuffer* held_ = nullptr;
  unsigned char* bytes_ = nullptr;
  int size_ = 0;
  int offsets_[7] = {-1, -1, -1, -1, -1, -1, -1};
  int count_ = 0;
  int cursor_ = 0;
  VertexType type_ = 0;
};

}  // namespace morvex
