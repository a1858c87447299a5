#pragma once
// The two ways the terrain's queries read the points of a grid: straight from
// the mesh's vertices, or from the compact copy the terrain keeps beside the
// mesh (one height a point, one x a column, one z a row).

#include <morvex/Vertex.h>

#include <cstddef>

namespace morvex {

struct MeshGridPoints {
  const Vertex* vertices;
  int width;

  Vector3 At(int row, int column) const {
    return vertices[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)].Position();
  }
  float HeightAt(int row, int column) const { return At(row, column).y; }
};

struct CompactGridPoints {
  const float* heights;
  const float* columnX;
  const float* rowZ;
  int width;

  Vector3 At(int row, int column) const { return Vector3(columnX[column], HeightAt(row, column), rowZ[row]); }
  float HeightAt(int row, int column) const {
    return heights[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
  }
};

}  // namespace morvex
