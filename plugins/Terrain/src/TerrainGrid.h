#pragma once
// Height and segment queries on a terrain grid in item space. The grid's
// vertices are read from the mesh's positions (x y z per vertex, row after
// row); the width, height and block scale say which vertex lies where.

#include <morvex/Types.h>

namespace morvex {

class TerrainGrid {
public:
    // False when the layout cannot be queried (fewer than 2 columns or rows,
    // a block scale that is not a positive finite number).
    TerrainGrid(const float* positions, int width, int height, float blockScale);

    bool IsUsable() const;

    // The point on the ground under (x, z), read from the cell's two
    // triangles; the last row and column included. False off the grid.
    bool GroundAt(float x, float z, Vector3& ground) const;

    // The crossing of the segment with the grid nearest to from, the same
    // one a test against every triangle finds. It visits only the cells under
    // the segment's projection. A miss leaves hit untouched.
    bool LineTest(const Vector3& from, const Vector3& to, Vector3& hit) const;

private:
    Vector3 At(int row, int column) const;
    // Tests the two triangles of the cell, keeping the nearest t.
    void TestCell(int column, int row, const Vector3& from, const Vector3& to, float& nearest,
                  bool& found) const;
    // Tests every cell that the box of grid coordinates, widened a little,
    // touches.
    void TestCells(double x0, double x1, double z0, double z1, const Vector3& from,
                   const Vector3& to, float& nearest, bool& found) const;

    const float* positions_;
    int width_;
    int height_;
    float blockScale_;
    float halfX_;
    float halfZ_;
};

}  // namespace morvex
