// Spheres: the plain value Sphere and the polymorphic BoundingSphere that items hand out.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>

namespace morvex {

class Sphere {
 public:
  Sphere();
  Sphere(const Sphere&);
  Sphere(const Vector3& centre, float radius);
  Sphere& operator=(const Sphere&) = default;

  void Init(const Vector3& centre, float radius);
  const Vector3& Center() const;
  void Center(const Vector3&);
  float Radius() const;
  void Radius(float);

  bool PointTest(const Vector3&) const;
  bool Intersects(const Sphere&) const;
  // The smallest sphere enclosing both.
  static Sphere Sum(const Sphere&, const Sphere&);

 private:
  Vector3 centre_;
  float radius_ = 0.0f;
};

class BoundingSphere : public Sphere {
 public:
  BoundingSphere();
  BoundingSphere(const BoundingSphere&);
  BoundingSphere(const Vector3& centre, float radius);
  BoundingSphere(const Sphere&);
  BoundingSphere& operator=(const BoundingSphere&) = default;
  virtual ~BoundingSphere();
};

}  // namespace morvex
