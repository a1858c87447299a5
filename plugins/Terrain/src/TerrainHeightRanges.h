#pragma once
// The lowest and highest height of each square chunk of grid cells, so that a
// segment walk can skip the chunks it passes above or below.

#include <algorithm>
#include <cmath>
#include <vector>

namespace morvex {

class TerrainHeightRanges {
 public:
  static constexpr int ChunkCells = 16;

  // From width x height heights, row after row.
  void Build(const float* heights, int width, int height);
  void Clear();
  bool IsEmpty() const { return low_.empty(); }
  // Whether any part of the chunk (in chunk numbers) may lie between the
  // two heights; true when nothing was built.
  bool ChunkMayCross(int chunkX, int chunkZ, float low, float high) const {
    if (low_.empty()) return true;
    const size_t i = static_cast<size_t>(chunkZ) * static_cast<size_t>(chunksX_) + static_cast<size_t>(chunkX);
    return Overlap(low, high, low_[i], high_[i]);
  }

  // Whether the heights low..high of a segment may meet ground whose
  // heights run from groundLow to groundHigh, allowing for the rounding of
  // the segment's heights, relative to their size. NaN counts as a meeting.
  static bool Overlap(float low, float high, float groundLow, float groundHigh) {
    const float slack = 1e-4f * (1.0f + std::max(std::fabs(low), std::fabs(high)));
    return !(high + slack < groundLow || low - slack > groundHigh);
  }

 private:
  int chunksX_ = 0;
  std::vector<float> low_, high_;
};

}  // namespace morvex
