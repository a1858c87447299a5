#pragma once
// Height and segment queries on a terrain grid in item space. The points are
// read through Points (TerrainGridPoints.h), row after row; the width, height
// and block scale say where each grid point lies.

#include "TerrainGridPoints.h"
#include "TerrainHeightRanges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace morvex {

template <class Points>
class TerrainGrid {
 public:
  // The ranges, when given, must have been built from these points.
  // latticeOffset: how far, in cells, the points may lie from where the
  // block scale puts them (the segment walk widens every cell by it).
  TerrainGrid(const Points& points, int width, int height, float blockScale,
              const TerrainHeightRanges* ranges = nullptr, double latticeOffset = 0.0);

  // False when the layout cannot be queried (fewer than 2 columns or rows,
  // a block scale that is not a positive finite number).
  bool IsUsable() const;

  // The point on the ground under (x, z), read from the cell's two
  // triangles; the last row and column included. False off the grid.
  bool GroundAt(float x, float z, Vector3& ground) const;
  // Only the height of that point (compact points only).
  bool HeightAt(float x, float z, float& height) const;
  // The same on a grid known to be usable.
  bool HeightOnUsableGrid(float x, float z, float& height) const;

  // The crossing of the segment with the grid nearest to from, the same
  // one a test against every triangle finds. It visits only the cells under
  // the segment's projection, skipping those it passes above or below. A
  // miss leaves hit untouched.
  bool LineTest(const Vector3& from, const Vector3& to, Vector3& hit) const;

 private:
  struct Walk;
  // The cells first..last of a row or column of cells that the
  // coordinates a..b, widened by the margin, touch; false when none do.
  bool CellSpan(double a, double b, int cells, int& first, int& last) const;
  // Tests the cells of the block whose ground may lie between the heights
  // low and high, keeping the nearest crossing.
  void TestCells(int firstColumn, int lastColumn, int firstRow, int lastRow, float low, float high, Walk&) const;
  // The height in cell (c, r) at grid coordinates (fx, fz), from the
  // triangle the point lies in (compact points only).
  float CellHeight(std::ptrdiff_t c, std::ptrdiff_t r, float fx, float fz) const;
  // Tests the two triangles of the cell.
  void TestCell(int column, int row, Walk&) const;
  // The segment's part over band number band of the major axis.
  void TestBand(int band, Walk&) const;
  // Whether the segment's part from ta to tb, over bands of one chunk
  // along the major axis, passes only over chunks it stays above or below.
  bool SkipsRun(int majorChunk, double ta, double tb, const Walk&) const;

  Points points_;
  int width_;
  int height_;
  float blockScale_;
  float halfX_;
  float halfZ_;
  // In cells: enough to cover the rounding between a point's stored
  // position and the ideal lattice, so that a segment grazing a cell edge
  // still meets the triangles on both sides.
  static constexpr double CellMargin() { return 1e-3; }

  const TerrainHeightRanges* ranges_;
  double margin_;
  bool usable_;
  // What every height query needs, worked out once.
  float inverseBlockScale_;
  float lastColumn_;
  float lastRow_;
  std::ptrdiff_t lastCellColumn_;
  std::ptrdiff_t lastCellRow_;
  std::ptrdiff_t stride_;
};

// The height query is inlined into its callers; the segment test is compiled
// once for each kind of points, in TerrainGrid.cpp.

template <class Points>
TerrainGrid<Points>::TerrainGrid(const Points& points, int width, int height, float blockScale,
                                 const TerrainHeightRanges* ranges, double latticeOffset)
    : points_(points),
      width_(width),
      height_(height),
      blockScale_(blockScale),
      halfX_(static_cast<float>(width - 1) * blockScale * 0.5f),
      halfZ_(static_cast<float>(height - 1) * blockScale * 0.5f),
      ranges_(ranges && !ranges->IsEmpty() ? ranges : nullptr),
      margin_(CellMargin() + latticeOffset),
      usable_(width >= 2 && height >= 2 && std::isfinite(blockScale) && blockScale > 0.0f && std::isfinite(margin_)),
      inverseBlockScale_(1.0f / blockScale),
      lastColumn_(static_cast<float>(width - 1)),
      lastRow_(static_cast<float>(height - 1)),
      lastCellColumn_(width - 2),
      lastCellRow_(height - 2),
      stride_(width) {}

template <class Points>
bool TerrainGrid<Points>::IsUsable() const {
  return usable_;
}

template <class Points>
bool TerrainGrid<Points>::GroundAt(float x, float z, Vector3& ground) const {
  if (!IsUsable()) return false;
  const float fx = (x + halfX_) * inverseBlockScale_;
  const float fz = (z + halfZ_) * inverseBlockScale_;
  // Written so that NaN fails too.
  if (!(fx >= 0.0f && fx <= lastColumn_ && fz >= 0.0f && fz <= lastRow_)) {
    return false;
  }
  // Not negative here, so truncation is the floor. A point on the last
  // column or row belongs to the cell before it.
  const int c = std::min(static_cast<int>(fx), width_ - 2);
  const int r = std::min(static_cast<int>(fz), height_ - 2);
  const Vector3 p00 = points_.At(r, c), p10 = points_.At(r, c + 1), p01 = points_.At(r + 1, c),
                p11 = points_.At(r + 1, c + 1);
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

template <>
[[gnu::always_inline]] inline float TerrainGrid<CompactGridPoints>::CellHeight(std::ptrdiff_t c, std::ptrdiff_t r,
                                                                               float fx, float fz) const {
  const float dx = fx - static_cast<float>(c);
  const float dz = fz - static_cast<float>(r);
  // The cell's diagonal runs from its first corner to its last, as the
  // mesh's two triangles do. The triangle the point lies in is chosen by
  // which corners are read, not by a branch, which points spread over the
  // grid could not foresee: p00 + (p10 - p00) dx + (p11 - p10) dz when
  // dx > dz, else p00 + (p11 - p01) dx + (p01 - p00) dz.
  const float* const first = points_.heights + r * stride_ + c;
  const std::ptrdiff_t upper = dx > dz;
  const float* const along = first + (1 - upper) * stride_;
  const float* const across = first + upper;
  return first[0] + (along[1] - along[0]) * dx + (across[stride_] - across[0]) * dz;
}

template <>
[[gnu::always_inline]] inline bool TerrainGrid<CompactGridPoints>::HeightOnUsableGrid(float x, float z,
                                                                                      float& height) const {
  const float fx = (x + halfX_) * inverseBlockScale_;
  const float fz = (z + halfZ_) * inverseBlockScale_;
  // Written so that NaN fails too. Short of the last column and row the
  // point lies in the cell its coordinates name (not negative, so
  // truncation is the floor).
  if (__builtin_expect(fx >= 0.0f && fx < lastColumn_ && fz >= 0.0f && fz < lastRow_, 1)) {
    height = CellHeight(static_cast<std::ptrdiff_t>(fx), static_cast<std::ptrdiff_t>(fz), fx, fz);
    return true;
  }
  // A point on the last column or row belongs to the cell before it.
  if (!(fx >= 0.0f && fx <= lastColumn_ && fz >= 0.0f && fz <= lastRow_)) return false;
  height = CellHeight(std::min(static_cast<std::ptrdiff_t>(fx), lastCellColumn_),
                      std::min(static_cast<std::ptrdiff_t>(fz), lastCellRow_), fx, fz);
  return true;
}

template <>
[[gnu::always_inline]] inline bool TerrainGrid<CompactGridPoints>::HeightAt(float x, float z, float& height) const {
  return usable_ && HeightOnUsableGrid(x, z, height);
}

// The compact points share one x a column and one z a row, so the ground's x
// and z do not depend on the triangle: the same numbers as the general form
// above, with the terms that are zero left out.
template <>
inline bool TerrainGrid<CompactGridPoints>::GroundAt(float x, float z, Vector3& ground) const {
  if (!HeightAt(x, z, ground.y)) return false;
  const float fx = (x + halfX_) * inverseBlockScale_;
  const float fz = (z + halfZ_) * inverseBlockScale_;
  const int c = std::min(static_cast<int>(fx), width_ - 2);
  const int r = std::min(static_cast<int>(fz), height_ - 2);
  const float x0 = points_.columnX[c], z0 = points_.rowZ[r];
  ground.x = x0 + (points_.columnX[c + 1] - x0) * (fx - static_cast<float>(c));
  ground.z = z0 + (points_.rowZ[r + 1] - z0) * (fz - static_cast<float>(r));
  return true;
}

}  // namespace morvex
