#include "TerrainGrid.h"

#include "TerrainHeightRanges.h"

#include <morvex/Face.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvex {

namespace {

// In grid units: enough to cover the rounding between a vertex's stored
// position and the ideal lattice, so that a segment grazing a cell edge
// still meets the triangles on both sides.
constexpr double CellMargin = 1e-3;

}  // namespace

TerrainGrid::TerrainGrid(const Vertex* vertices, int width, int height, float blockScale,
                         const TerrainHeightRanges* ranges)
    : vertices_(vertices),
      width_(width),
      height_(height),
      blockScale_(blockScale),
      halfX_(static_cast<float>(width - 1) * blockScale * 0.5f),
      halfZ_(static_cast<float>(height - 1) * blockScale * 0.5f),
      ranges_(ranges && !ranges->IsEmpty() ? ranges : nullptr) {}

bool TerrainGrid::IsUsable() const {
  return vertices_ != nullptr && width_ >= 2 && height_ >= 2 && std::isfinite(blockScale_) && blockScale_ > 0.0f;
}

const Vector3& TerrainGrid::At(int row, int column) const {
  return vertices_[static_cast<long long>(row) * width_ + column].Position();
}

bool TerrainGrid::GroundAt(float x, float z, Vector3& ground) const {
  if (!IsUsable()) return false;
  const float inverse = 1.0f / blockScale_;
  const float fx = (x + halfX_) * inverse;
  const float fz = (z + halfZ_) * inverse;
  // Written so that NaN fails too.
  if (!(fx >= 0.0f && fx <= static_cast<float>(width_ - 1) && fz >= 0.0f && fz <= static_cast<float>(height_ - 1))) {
    return false;
  }
  // A point on the last column or row belongs to the cell before it.
  const int c = std::min(static_cast<int>(std::floor(fx)), width_ - 2);
  const int r = std::min(static_cast<int>(std::floor(fz)), height_ - 2);
  const Vector3 &p00 = At(r, c), &p10 = At(r, c + 1), &p01 = At(r + 1, c), &p11 = At(r + 1, c + 1);
  const float dx = fx - static_cast<float>(c);
  const float dz = fz - static_cast<float>(r);
  // The diagonal runs from p00 to p11, as the mesh's two triangles do.
  if (dx > dz) {
    ground = p00 + (p10 - p00) * dx + (p11 - p10) * dz;
  } else {
    ground = p00 + (p11 - p01) * dx + (p01 - p00) * dz;
  }
  return true;
}

void TerrainGrid::TestCell(int column, int row, const Vector3& from, const Vector3& to, float& nearest,
                           bool& found) const {
  const Vector3 &p00 = At(row, column), &p10 = At(row, column + 1), &p01 = At(row + 1, column),
                &p11 = At(row + 1, column + 1);
  float t, u, v;
  // The faces' own vertex order, so the crossing is computed exactly as
  // the mesh's test computes it.
  if (Face::LineTest(from, to, p00, p11, p10, t, u, v) && t < nearest) {
    nearest = t;
    found = true;
  }
  if (Face::LineTest(from, to, p00, p01, p11, t, u, v) && t < nearest) {
    nearest = t;
    found = true;
  }
}

void TerrainGrid::TestCells(double x0, double x1, double z0, double z1, double ta, double tb, const Vector3& from,
                            const Vector3& to, float& nearest, bool& found) const {
  const float ya = static_cast<float>(from.y + (to.y - from.y) * ta);
  const float yb = static_cast<float>(from.y + (to.y - from.y) * tb);
  const float low = std::min(ya, yb), high = std::max(ya, yb);
  const double cellsX = width_ - 1, cellsZ = height_ - 1;
  const double lowX = std::max(0.0, std::floor(std::min(x0, x1) - CellMargin));
  const double highX = std::min(cellsX - 1.0, std::floor(std::max(x0, x1) + CellMargin));
  const double lowZ = std::max(0.0, std::floor(std::min(z0, z1) - CellMargin));
  const double highZ = std::min(cellsZ - 1.0, std::floor(std::max(z0, z1) + CellMargin));
  for (double r = lowZ; r <= highZ; r += 1.0) {
    for (double c = lowX; c <= highX; c += 1.0) {
      const int column = static_cast<int>(c), row = static_cast<int>(r);
      if (ranges_ && !ranges_->MayCross(column, row, low, high)) continue;
      TestCell(column, row, from, to, nearest, found);
    }
  }
}

bool TerrainGrid::LineTest(const Vector3& from, const Vector3& to, Vector3& hit) const {
  if (!IsUsable()) return false;
  if (!(std::isfinite(from.x) && std::isfinite(from.z) && std::isfinite(to.x) && std::isfinite(to.z))) {
    return false;
  }
  // Grid coordinates: column and row numbers as real numbers.
  const double inverse = 1.0 / blockScale_;
  const double ax = (from.x + halfX_) * inverse, az = (from.z + halfZ_) * inverse;
  const double bx = (to.x + halfX_) * inverse, bz = (to.z + halfZ_) * inverse;
  const bool alongX = std::fabs(bx - ax) >= std::fabs(bz - az);
  const double major0 = alongX ? ax : az, major1 = alongX ? bx : bz;
  const double minor0 = alongX ? az : ax, minor1 = alongX ? bz : bx;
  const double majorDelta = major1 - major0, minorDelta = minor1 - minor0;
  const int majorCells = (alongX ? width_ : height_) - 1;

  float nearest = std::numeric_limits<float>::max();
  bool found = false;
  if (std::fabs(majorDelta) < 1e-9) {
    // A (nearly) vertical segment: the cells around one point.
    TestCells(ax, bx, az, bz, 0.0, 1.0, from, to, nearest, found);
  } else {
    // Bands of the major axis in the order the segment crosses them;
    // within a band the minor coordinate spans at most a cell or two.
    const double first = std::max(0.0, std::floor(std::min(major0, major1) - CellMargin));
    const double last = std::min(majorCells - 1.0, std::floor(std::max(major0, major1) + CellMargin));
    const int count = static_cast<int>(last - first) + 1;
    const bool ascending = majorDelta > 0.0;
    for (int i = 0; i < count; ++i) {
      const double band = ascending ? first + i : last - i;
      double ta = ((ascending ? band - CellMargin : band + 1.0 + CellMargin) - major0) / majorDelta;
      double tb = ((ascending ? band + 1.0 + CellMargin : band - CellMargin) - major0) / majorDelta;
      ta = std::max(ta, 0.0);
      tb = std::min(tb, 1.0);
      if (ta > tb) continue;
      // Every later band starts beyond the nearest crossing found.
      if (found && ta > nearest) break;
      const double minorA = minor0 + minorDelta * ta, minorB = minor0 + minorDelta * tb;
      // The band's middle, so the margin does not reach its neighbours:
      // the walk meets those in their own turn.
      const double middle = band + 0.5;
      if (alongX) {
        TestCells(middle, middle, minorA, minorB, ta, tb, from, to, nearest, found);
      } else {
        TestCells(minorA, minorB, middle, middle, ta, tb, from, to, nearest, found);
      }
    }
  }
  if (found) hit = from + (to - from) * nearest;
  return found;
}

}  // namespace morvex
