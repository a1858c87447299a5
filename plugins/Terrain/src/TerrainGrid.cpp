#include "TerrainGrid.h"

#include <morvex/Face.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvex {

// One segment on its way over the grid, in grid coordinates (column and row
// numbers as real numbers) along its major and minor axes.
template <class Points>
struct TerrainGrid<Points>::Walk {
  Vector3 from, to;
  bool alongX = true;
  double major0 = 0.0, minor0 = 0.0;
  double majorDelta = 0.0, minorDelta = 0.0, inverseMajorDelta = 0.0;
  int majorCells = 0, minorCells = 0;
  float nearest = std::numeric_limits<float>::max();
  bool found = false;

  float HeightAt(double t) const { return static_cast<float>(from.y + (to.y - from.y) * t); }
  double MinorAt(double t) const { return minor0 + minorDelta * t; }
  // The part of the segment (t from ta to tb) whose major coordinate lies
  // from a to b; false when the segment does not reach there.
  bool Part(double a, double b, double& ta, double& tb) const {
    ta = std::max(((majorDelta > 0.0 ? a : b) - major0) * inverseMajorDelta, 0.0);
    tb = std::min(((majorDelta > 0.0 ? b : a) - major0) * inverseMajorDelta, 1.0);
    return ta <= tb;
  }
};

template <class Points>
bool TerrainGrid<Points>::CellSpan(double a, double b, int cells, int& first, int& last) const {
  const double low = std::min(a, b) - margin_, high = std::max(a, b) + margin_;
  // Written so that NaN touches nothing; the tests come before any
  // conversion, so coordinates far beyond an int's range are safe.
  if (!(high >= 0.0 && low < static_cast<double>(cells))) return false;
  // Truncation is the floor for the positive numbers converted.
  first = low > 0.0 ? static_cast<int>(low) : 0;
  last = high < static_cast<double>(cells - 1) ? static_cast<int>(high) : cells - 1;
  return true;
}

template <class Points>
void TerrainGrid<Points>::TestCell(int column, int row, Walk& walk) const {
  const Vector3 p00 = points_.At(row, column), p10 = points_.At(row, column + 1), p01 = points_.At(row + 1, column),
                p11 = points_.At(row + 1, column + 1);
  float t, u, v;
  // The faces' own vertex order, so the crossing is computed exactly as
  // the mesh's test computes it.
  if (Face::LineTest(walk.from, walk.to, p00, p11, p10, t, u, v) && t < walk.nearest) {
    walk.nearest = t;
    walk.found = true;
  }
  if (Face::LineTest(walk.from, walk.to, p00, p01, p11, t, u, v) && t < walk.nearest) {
    walk.nearest = t;
    walk.found = true;
  }
}

template <class Points>
void TerrainGrid<Points>::TestCells(int firstColumn, int lastColumn, int firstRow, int lastRow, float low, float high,
                                    Walk& walk) const {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      // The cell's triangles lie between its lowest and highest corner.
      const float h00 = points_.HeightAt(row, column), h10 = points_.HeightAt(row, column + 1);
      const float h01 = points_.HeightAt(row + 1, column), h11 = points_.HeightAt(row + 1, column + 1);
      const float groundLow = std::min(std::min(h00, h10), std::min(h01, h11));
      const float groundHigh = std::max(std::max(h00, h10), std::max(h01, h11));
      if (TerrainHeightRanges::Overlap(low, high, groundLow, groundHigh)) TestCell(column, row, walk);
    }
  }
}

template <class Points>
void TerrainGrid<Points>::TestBand(int band, Walk& walk) const {
  double ta, tb;
  if (!walk.Part(band - margin_, band + 1.0 + margin_, ta, tb)) return;
  int first, last;
  if (!CellSpan(walk.MinorAt(ta), walk.MinorAt(tb), walk.minorCells, first, last)) return;
  const float ya = walk.HeightAt(ta), yb = walk.HeightAt(tb);
  const float low = std::min(ya, yb), high = std::max(ya, yb);
  if (walk.alongX) {
    TestCells(band, band, first, last, low, high, walk);
  } else {
    TestCells(first, last, band, band, low, high, walk);
  }
}

template <class Points>
bool TerrainGrid<Points>::SkipsRun(int majorChunk, double ta, double tb, const Walk& walk) const {
  if (!ranges_) return false;
  int first, last;
  if (!CellSpan(walk.MinorAt(ta), walk.MinorAt(tb), walk.minorCells, first, last)) return true;
  const float ya = walk.HeightAt(ta), yb = walk.HeightAt(tb);
  const float low = std::min(ya, yb), high = std::max(ya, yb);
  const int chunk = TerrainHeightRanges::ChunkCells;
  for (int minorChunk = first / chunk; minorChunk <= last / chunk; ++minorChunk) {
    if (walk.alongX ? ranges_->ChunkMayCross(majorChunk, minorChunk, low, high)
                    : ranges_->ChunkMayCross(minorChunk, majorChunk, low, high)) {
      return false;
    }
  }
  return true;
}

template <class Points>
bool TerrainGrid<Points>::LineTest(const Vector3& from, const Vector3& to, Vector3& hit) const {
  if (!IsUsable()) return false;
  if (!(std::isfinite(from.x) && std::isfinite(from.z) && std::isfinite(to.x) && std::isfinite(to.z))) {
    return false;
  }
  const double inverse = 1.0 / blockScale_;
  const double ax = (from.x + halfX_) * inverse, az = (from.z + halfZ_) * inverse;
  const double bx = (to.x + halfX_) * inverse, bz = (to.z + halfZ_) * inverse;
  Walk walk;
  walk.from = from;
  walk.to = to;
  walk.alongX = std::fabs(bx - ax) >= std::fabs(bz - az);
  walk.major0 = walk.alongX ? ax : az;
  walk.minor0 = walk.alongX ? az : ax;
  walk.majorDelta = (walk.alongX ? bx : bz) - walk.major0;
  walk.minorDelta = (walk.alongX ? bz : bx) - walk.minor0;
  walk.majorCells = (walk.alongX ? width_ : height_) - 1;
  walk.minorCells = (walk.alongX ? height_ : width_) - 1;

  if (std::fabs(walk.majorDelta) < 1e-9) {
    // A (nearly) vertical segment: the cells around one point.
    int firstColumn, lastColumn, firstRow, lastRow;
    if (CellSpan(ax, bx, width_ - 1, firstColumn, lastColumn) && CellSpan(az, bz, height_ - 1, firstRow, lastRow)) {
      const float low = std::min(from.y, to.y), high = std::max(from.y, to.y);
      TestCells(firstColumn, lastColumn, firstRow, lastRow, low, high, walk);
    }
  } else {
    walk.inverseMajorDelta = 1.0 / walk.majorDelta;
    int first, last;
    if (CellSpan(walk.major0, walk.major0 + walk.majorDelta, walk.majorCells, first, last)) {
      // Bands of the major axis in the order the segment crosses them, a
      // chunk's run of bands at a time; within a band the minor coordinate
      // spans at most a cell or two.
      const bool ascending = walk.majorDelta > 0.0;
      const int chunk = TerrainHeightRanges::ChunkCells;
      for (int runStart = ascending ? first : last; ascending ? runStart <= last : runStart >= first;) {
        const int runChunk = runStart / chunk;
        const int runEnd = ascending ? std::min(last, runChunk * chunk + chunk - 1) : std::max(first, runChunk * chunk);
        const int step = ascending ? 1 : -1;
        double ta, tb;
        const int low = std::min(runStart, runEnd), high = std::max(runStart, runEnd);
        if (walk.Part(low - margin_, high + 1.0 + margin_, ta, tb)) {
          // Every later band starts beyond the nearest crossing found.
          if (walk.found && ta > walk.nearest) break;
          if (!SkipsRun(runChunk, ta, tb, walk)) {
            for (int band = runStart; band != runEnd + step; band += step) {
              double bandStart, bandEnd;
              if (!walk.Part(band - margin_, band + 1.0 + margin_, bandStart, bandEnd)) continue;
              if (walk.found && bandStart > walk.nearest) break;
              TestBand(band, walk);
            }
          }
        }
        runStart = runEnd + step;
      }
    }
  }
  if (walk.found) hit = from + (to - from) * walk.nearest;
  return walk.found;
}

template class TerrainGrid<MeshGridPoints>;
template class TerrainGrid<CompactGridPoints>;

}  // namespace morvex
