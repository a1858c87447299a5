#include "TerrainHeightRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvex {

void TerrainHeightRanges::Build(const Vertex* vertices, int width, int height) {
  Clear();
  if (!vertices || width < 2 || height < 2) return;
  const int cellsX = width - 1, cellsZ = height - 1;
  chunksX_ = (cellsX + ChunkCells - 1) / ChunkCells;
  const int chunksZ = (cellsZ + ChunkCells - 1) / ChunkCells;
  low_.assign(static_cast<size_t>(chunksX_) * chunksZ, std::numeric_limits<float>::max());
  high_.assign(low_.size(), std::numeric_limits<float>::lowest());
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const float y = vertices[static_cast<size_t>(r) * width + c].Position().y;
      // A vertex on a chunk border belongs to the chunks on both sides.
      const int firstX = std::max(0, (c - 1) / ChunkCells), lastX = std::min(chunksX_ - 1, c / ChunkCells);
      const int firstZ = std::max(0, (r - 1) / ChunkCells), lastZ = std::min(chunksZ - 1, r / ChunkCells);
      for (int z = firstZ; z <= lastZ; ++z) {
        for (int x = firstX; x <= lastX; ++x) {
          const size_t i = static_cast<size_t>(z) * chunksX_ + x;
          low_[i] = std::min(low_[i], y);
          high_[i] = std::max(high_[i], y);
        }
      }
    }
  }
}

void TerrainHeightRanges::Clear() {
  chunksX_ = 0;
  low_.clear();
  high_.clear();
}

bool TerrainHeightRanges::IsEmpty() const { return low_.empty(); }

bool TerrainHeightRanges::MayCross(int column, int row, float low, float high) const {
  if (low_.empty()) return true;
  const size_t i = static_cast<size_t>(row / ChunkCells) * chunksX_ + column / ChunkCells;
  // Rounding of the segment's heights, relative to their size.
  const float slack = 1e-4f * (1.0f + std::max(std::fabs(low), std::fabs(high)));
  return !(high + slack < low_[i] || low - slack > high_[i]);
}

}  // namespace morvex
