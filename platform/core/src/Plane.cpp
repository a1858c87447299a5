#include <morvex/Plane.h>

#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>

namespace morvex {

Plane::Plane() : normal_(0.0f, 1.0f, 0.0f) {}
Plane::Plane(const Plane&) = default;
Plane::Plane(const Vector3& normal, float d) : normal_(normal), d_(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // Three collinear points span no plane; keep the zero normal rather than dividing by zero.
  normal_ = length > 0.0f ? n / length : Vector3(0.0f);
  d_ = glm::dot(normal_, a);
}

void Plane::Init(const Vector3& normal, float d) {
  normal_ = normal;
  d_ = d;
}

const Vector3& Plane::GetNormal() const { return normal_; }
void Plane::SetNormal(const Vector3& n) { normal_ = n; }
float Plane::GetDistance() const { return d_; }
void Plane::SetDistance(float d) { d_ = d; }

void Plane::Normalise() {
  const float length = glm::length(normal_);
  if (length == 0.0f) return;
  normal_ /= length;
  d_ /= length;
}

bool Plane::PointTest(const Vector3& p) const { return DistanceFromPoint(p) >= 0.0f; }

int Plane::LineTest(const Vector3& from, const Vector3& to, float& t, Vector3& hit) {
  const Vector3 direction = to - from;
  const float denominator = glm::dot(normal_, direction);
  // Parallel segments, in the plane or not, have no single crossing point.
  if (denominator == 0.0f) return 0;
  const float s = (d_ - glm::dot(normal_, from)) / denominator;
  if (s < 0.0f || s > 1.0f) return 0;
  t = s;
  hit = from + direction * s;
  return 1;
}

Plane::IntersectionResult Plane::SphereTest(const Sphere& sphere) const {
  const float distance = DistanceFromPoint(sphere.Center());
  if (distance - sphere.Radius() >= 0.0f) return In;
  if (distance + sphere.Radius() < 0.0f) return Out;
  return Intersects;
}

Plane::IntersectionResult Plane::BoxTest(const Box& box) const {
  // The corners furthest along and against the normal decide for the whole box.
  Vector3 nearest, furthest;
  for (int i = 0; i < 3; ++i) {
    const bool positive = normal_[i] >= 0.0f;
    furthest[i] = positive ? box.m_vMax[i] : box.m_vMin[i];
    nearest[i] = positive ? box.m_vMin[i] : box.m_vMax[i];
  }
  if (DistanceFromPoint(nearest) >= 0.0f) return In;
  if (DistanceFromPoint(furthest) < 0.0f) return Out;
  return Intersects;
}

float Plane::DistanceFromPoint(const Vector3& p) const { return DistanceFromPoint(normal_, d_, p); }

float Plane::DistanceFromPoint(const Vector3& normal, float d, const Vector3& point) {
  return glm::dot(normal, point) - d;
}

}  // namespace morvex
