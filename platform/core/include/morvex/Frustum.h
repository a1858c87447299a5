// The six planes of a camera's view volume, for culling points, spheres and boxes.
#pragma once

#include <morvex/Plane.h>

namespace morvex {

class Sphere;
class Box;

class Frustum {
 public:
  Frustum();
  Frustum(const Frustum&);
  Frustum& operator=(const Frustum&) = default;

  // Resets to the volume of identity matrices (the cube -1..1).
  void Init();
  // Planes face inwards, in the order left, right, bottom, top, near, far; frustumPoints_ holds
  // the eight corners (near then far, each bottom-left, bottom-right, top-right, top-left) and the apex.
  void ExtractPlanes(const Matrix4& projection, const Matrix4& view);

  // Plane::In when wholly inside, Plane::Out when wholly outside, else Plane::Intersects.
  int SphereTest(const Sphere&) const;
  int BoxTest(const Box&) const;
  bool PointTest(const Vector3&) const;

  void SetDrawFrustum(bool);
  bool GetDrawFrustum() const;

  Plane m_Planes[6];
  bool drawFrustum_ = false;
  Vector3 frustumPoints_[9];
};

}  // namespace morvex
