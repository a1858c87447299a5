#pragma once
// The lowest and highest vertex height of each square chunk of grid cells, so
// that a segment walk can skip the chunks it passes above or below.

#include <morvex/Vertex.h>

#include <vector>

namespace morvex {

class TerrainHeightRanges {
 public:
  static constexpr int ChunkCells = 16;

  void Build(const Vertex* vertices, int width, int height);
  void Clear();
  bool IsEmpty() const;
  // Whether any part of the cell's chunk may lie between the two heights.
  bool MayCross(int column, int row, float low, float high) const;

 private:
  int chunksX_ = 0;
  std::vector<float> low_, high_;
};

}  // namespace morvex
