#pragma once
// A compact copy of a terrain mesh's grid points for the height and line
// queries: 4 bytes a point instead of a whole vertex, so a query touches a
// few cache lines of heights rather than the drawn mesh. Built once per mesh.

#include "TerrainGrid.h"
#include "TerrainGridPoints.h"
#include "TerrainHeightRanges.h"

#include <vector>

namespace morvex {

class TerrainSamples {
 public:
  TerrainSamples() = default;
  // The grid points into the copy's own storage.
  TerrainSamples(const TerrainSamples&) = delete;
  TerrainSamples& operator=(const TerrainSamples&) = delete;

  // Copies the grid of width x height vertices, row after row. A mesh
  // whose vertices do not share one x per column and one z per row gives
  // no copy (IsEmpty), and the queries read its vertices.
  void Build(const std::vector<Vertex>& vertices, int width, int height, float blockScale);
  void Clear();

  bool IsEmpty() const { return heights_.empty(); }
  CompactGridPoints Points() const { return CompactGridPoints{heights_.data(), columnX_.data(), rowZ_.data(), width_}; }
  // How far, in cells, the farthest column or row lies from where the
  // block scale puts it: rounding of the build, or a mesh made otherwise.
  double LatticeOffset() const { return latticeOffset_; }
  // The queries over the copy, with its height ranges; not usable while
  // the copy is empty.
  const TerrainGrid<CompactGridPoints>& Grid() const { return grid_; }

 private:
  int width_ = 0;
  double latticeOffset_ = 0.0;
  std::vector<float> heights_;
  std::vector<float> columnX_;
  std::vector<float> rowZ_;
  TerrainHeightRanges ranges_;
  TerrainGrid<CompactGridPoints> grid_{CompactGridPoints{}, 0, 0, 0.0f};
};

}  // namespace morvex
