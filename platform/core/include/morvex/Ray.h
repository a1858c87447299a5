// A half-line from an origin along a direction, for picking and debug drawing.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>

namespace morvex {

class Sphere;

class Ray {
 public:
  Ray();
  Ray(const Vector3& origin, const Vector3& direction);

  const Vector3& GetOrigin() const;
  const Vector3& GetDirection() const;

  // The nearest hit at a non-negative distance from the origin (the direction need not be unit length);
  // a miss leaves distance and hit untouched.
  bool Intersects(const Sphere&, float& distance, Vector3& hit) const;

 private:
  Vector3 origin_;
  Vector3 direction_;
};

}  // namespace morvex
