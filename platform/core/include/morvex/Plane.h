// An infinite plane: the points p with dot(normal, p) == d.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>

namespace morvex {

class Sphere;
class Box;

class Plane {
 public:
  enum IntersectionResult { In = 0, Out = 1, Intersects = 2 };

  Plane();
  Plane(const Plane&);
  Plane(const Vector3& normal, float d);
  // Through three points; the normal is normalise((b - a) x (c - a)).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);
  Plane& operator=(const Plane&) = default;

  void Init(const Vector3& normal, float d);
  const Vector3& GetNormal() const;
  void SetNormal(const Vector3&);
  float GetDistance() const;
  void SetDistance(float);
  // Scales normal and distance so that the normal has unit length.
  void Normalise();

  // True on the side the normal points to, or on the plane.
  bool PointTest(const Vector3&) const;
  // 1 with t in [0, 1] and the hit point when the segment meets the plane; 0 leaves t and hit untouched.
  int LineTest(const Vector3& from, const Vector3& to, float& t, Vector3& hit);
  // In: wholly on the normal's side; Out: wholly behind; Intersects: straddles the plane.
  IntersectionResult SphereTest(const Sphere&) const;
  IntersectionResult BoxTest(const Box&) const;

  float DistanceFromPoint(const Vector3&) const;
  static float DistanceFromPoint(const Vector3& normal, float d, const Vector3& point);

  Vector3 normal_;
  float d_ = 0.0f;
};

}  // namespace morvex
