#pragma once
// The height query's short way for a terrain whose world matrix does not
// rotate: a copy of the compact grid's query and a scale and an offset per
// axis of the world matrices, armed by a query that found all of it to hold
// and disarmed by whatever changes it. The mesh's change count stands for
// its vertices, so one comparison tells whether the short way still holds.

#include "TerrainGrid.h"
#include "TerrainGridPoints.h"

#include <morvex/Mesh.h>

namespace morvex {

class TerrainHeightShortcut {
 public:
  // Whether the answers may come from here: armed, and the mesh it was
  // armed for unchanged since.
  bool Holds() const { return mesh_ && meshChanges_ == mesh_->GetChangeCount(); }

  // The grid must be usable and stay in place until the shortcut is
  // disarmed or armed again. The inverse matrix must take no y or z into
  // x and no x or y into z, and the world matrix no x or z into y.
  void Arm(const Mesh& mesh, const TerrainGrid<CompactGridPoints>& grid, const Matrix4& world, const Matrix4& inverse) {
    mesh_ = &mesh;
    meshChanges_ = mesh.GetChangeCount();
    grid_ = grid;
    scaleX_ = inverse[0][0];
    offsetX_ = inverse[3][0];
    scaleZ_ = inverse[2][2];
    offsetZ_ = inverse[3][2];
    scaleY_ = world[1][1];
    offsetY_ = world[3][1];
  }
  void Disarm() { mesh_ = nullptr; }

  // The same numbers as the whole matrices give, their zero terms left out
  // but for the one that carries y into x: a y that is not finite makes x
  // NaN there, and the grid then finds no ground, as through the matrices.
  [[gnu::always_inline]] float HeightAt(const Vector3& point, float invalid) const {
    const float x = (scaleX_ * point.x + 0.0f * point.y) + offsetX_;
    const float z = scaleZ_ * point.z + offsetZ_;
    float height;
    if (!grid_.HeightOnUsableGrid(x, z, height)) return invalid;
    return scaleY_ * height + offsetY_;
  }

 private:
  const Mesh* mesh_ = nullptr;
  unsigned long long meshChanges_ = 0;
  TerrainGrid<CompactGridPoints> grid_{CompactGridPoints{}, 0, 0, 0.0f};
  float scaleX_ = 1.0f, offsetX_ = 0.0f, scaleZ_ = 1.0f, offsetZ_ = 0.0f, scaleY_ = 1.0f, offsetY_ = 0.0f;
};

}  // namespace morvex
