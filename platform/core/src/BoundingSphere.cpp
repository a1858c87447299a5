#include <morvex/BoundingSphere.h>

namespace morvex {

Sphere::Sphere() = default;
Sphere::Sphere(const Sphere&) = default;
Sphere::Sphere(const Vector3& centre, float radius) : centre_(centre), radius_(radius) {}

void Sphere::Init(const Vector3& centre, float radius) {
  centre_ = centre;
  radius_ = radius;
}

const Vector3& Sphere::Center() const { return centre_; }
void Sphere::Center(const Vector3& c) { centre_ = c; }
float Sphere::Radius() const { return radius_; }
void Sphere::Radius(float r) { radius_ = r; }

bool Sphere::PointTest(const Vector3& p) const {
  const Vector3 d = p - centre_;
  return glm::dot(d, d) <= radius_ * radius_;
}

bool Sphere::Intersects(const Sphere& o) const {
  const float reach = radius_ + o.radius_;
  const Vector3 d = o.centre_ - centre_;
  return glm::dot(d, d) <= reach * reach;
}

Sphere Sphere::Sum(const Sphere& a, const Sphere& b) {
  const float distance = glm::length(b.centre_ - a.centre_);
  if (distance + b.radius_ <= a.radius_) return a;
  if (distance + a.radius_ <= b.radius_) return b;
  const float radius = (distance + a.radius_ + b.radius_) * 0.5f;
  const Vector3 centre = a.centre_ + (b.centre_ - a.centre_) * ((radius - a.radius_) / distance);
  return Sphere(centre, radius);
}

BoundingSphere::BoundingSphere() = default;
BoundingSphere::BoundingSphere(const BoundingSphere&) = default;
BoundingSphere::BoundingSphere(const Vector3& centre, float radius) : Sphere(centre, radius) {}
BoundingSphere::BoundingSphere(const Sphere& s) : Sphere(s) {}
BoundingSphere::~BoundingSphere() = default;

}  // namespace morvex
