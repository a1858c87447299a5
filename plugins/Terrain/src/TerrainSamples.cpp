#include "TerrainSamples.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace morvex {

void TerrainSamples::Clear() {
  width_ = 0;
  latticeOffset_ = 0.0;
  heights_.clear();
  columnX_.clear();
  rowZ_.clear();
  ranges_.Clear();
  grid_ = TerrainGrid<CompactGridPoints>(CompactGridPoints{}, 0, 0, 0.0f);
}

void TerrainSamples::Build(const std::vector<Vertex>& vertices, int width, int height, float blockScale) {
  Clear();
  if (width < 2 || height < 2) return;
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  if (vertices.size() != w * h) return;
  columnX_.resize(w);
  rowZ_.resize(h);
  for (size_t c = 0; c < w; ++c) columnX_[c] = vertices[c].Position().x;
  for (size_t r = 0; r < h; ++r) rowZ_[r] = vertices[r * w].Position().z;
  heights_.resize(w * h);
  for (size_t r = 0; r < h; ++r) {
    for (size_t c = 0; c < w; ++c) {
      const Vector3& p = vertices[r * w + c].Position();
      if (p.x != columnX_[c] || p.z != rowZ_[r]) {
        Clear();
        return;
      }
      heights_[r * w + c] = p.y;
    }
  }
  width_ = width;

  // In double, so that the measure does not add rounding of its own.
  const double halfX = static_cast<float>(width - 1) * blockScale * 0.5f;
  const double halfZ = static_cast<float>(height - 1) * blockScale * 0.5f;
  double offset = 0.0;
  for (size_t c = 0; c < w; ++c)
    offset = std::max(offset, std::fabs((columnX_[c] + halfX) / blockScale - static_cast<double>(c)));
  for (size_t r = 0; r < h; ++r)
    offset = std::max(offset, std::fabs((rowZ_[r] + halfZ) / blockScale - static_cast<double>(r)));
  latticeOffset_ = offset;
  ranges_.Build(heights_.data(), width, height);
  grid_ = TerrainGrid<CompactGridPoints>(Points(), width, height, blockScale, &ranges_, latticeOffset_);
}

}  // namespace morvex
