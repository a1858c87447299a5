// Read access to the triangles of an index buffer (three 32-bit indices per face).
#pragma once

#include <morvex/Face.h>

namespace morvex {

class VertexBuffer;

// Holds a reference to a buffer that someone else holds, as VertexIterator does.
class FaceIterator {
 public:
  explicit FaceIterator(VertexBuffer&);
  FaceIterator(const FaceIterator&);
  FaceIterator& operator=(const FaceIterator&);
  ~FaceIterator();

  // The face at the cursor, then advances; past the end a default Face.
  Face Next();
  void Reset();
  int Count() const;
  // The index triples; null when there are none.
  unsigned* Data();
  // Outside 0..Count()-1 a default Face.
  Face AtIndex(int);

 private:
  VertexBuffer* held_ = nullptr;
  unsigned* indices_ = nullptr;
  int count_ = 0;
  int cursor_ = 0;
};

}  // namespace morvex
