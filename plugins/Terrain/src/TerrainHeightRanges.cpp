#include "TerrainHeightRanges.h"

#include <limits>

namespace morvex {

void TerrainHeightRanges::Build(const float* heights, int width, int height) {
  Clear();
  if (!heights || width < 2 || height < 2) return;
  const int cellsX = width - 1, cellsZ = height - 1;
  chunksX_ = (cellsX + ChunkCells - 1) / ChunkCells;
  const int chunksZ = (cellsZ + ChunkCells - 1) / ChunkCells;
  low_.assign(static_cast<size_t>(chunksX_) * chunksZ, std::numeric_limits<float>::max());
  high_.assign(low_.size(), std::numeric_limits<float>::lowest());
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const float y = heights[static_cast<size_t>(r) * width + c];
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

}  // namespace morvex
