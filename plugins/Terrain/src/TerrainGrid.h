#pragma once
// Height and segment queries on a terrain grid in item space. The grid's
// points are the positions of the mesh's vertices (row after row); the width,
// height and block scale say which vertex lies where.

#include <morvex/Vertex.h>

namespace morvex {

class TerrainHeightRanges;

class TerrainGrid {
 public:
  // The ranges, when given, must have been built from these vertices.
  TerrainGrid(const Vertex* vertices, int width, int height, float blockScale,
              const TerrainHeightRanges* ranges = nullptr);

  // False when the layout cannot be queried (fewer than 2 columns or rows,
  // a block scale that is not a positive finite number).
  bool IsUsable() const;

  // The point on the ground under (x, z), read from the cell's two
  // triangles; the last row and column included. False off the grid.
  bool GroundAt(float x, float z, Vector3& ground) const;

  // The crossing of the segment with the grid nearest to from, the same
  // one a test against every triangle finds. It visits only the cells under
  // the segment's projection. A miss leaves hit untouched.
  bool LineTest(const Vector3& from, const Vector3& to, Vector3& hit) const;

 private:
  const Vector3& At(int row, int column) const;
  // Tests the two triangles of the cell, keeping the nearest t.
  void TestCell(int column, int row, const Vector3& from, const Vector3& to, float& nearest, bool& found) const;
  // Tests every cell that the box of grid coordinates, widened a little,
  // touches, skipping chunks that the segment's part from ta to tb passes
  // above or below.
  void TestCells(double x0, double x1, double z0, double z1, double ta, double tb, const Vector3& from,
                 const Vector3& to, float& nearest, bool& found) const;

  const Vertex* vertices_;
  int width_;
  int height_;
  float blockScale_;
  float halfX_;
  float halfZ_;
  const TerrainHeightRanges* ranges_;
};

}  // namespace morvex
