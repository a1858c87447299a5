#include <morvex/Ray.h>

#include <morvex/BoundingSphere.h>

#include <cmath>

namespace morvex {

Ray::Ray() : direction_(0.0f, 0.0f, -1.0f) {}
Ray::Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction) {}

const Vector3& Ray::GetOrigin() const { return origin_; }
const Vector3& Ray::GetDirection() const { return direction_; }

bool Ray::Intersects(const Sphere& sphere, float& distance, Vector3& hit) const {
  const float length = glm::length(direction_);
  if (length == 0.0f) return false;
  const Vector3 d = direction_ / length;
  const Vector3 m = origin_ - sphere.Center();
  const float b = glm::dot(m, d);
  const float c = glm::dot(m, m) - sphere.Radius() * sphere.Radius();
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return false;
  const float root = std::sqrt(discriminant);
  float t = -b - root;
  // From inside the sphere the first crossing is behind the origin; the exit point is the hit.
  if (t < 0.0f) t = -b + root;
  if (t < 0.0f) return false;
  distance = t;
  hit = origin_ + d * t;
  return true;
}

}  // namespace morvex
