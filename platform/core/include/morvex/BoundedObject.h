// The pair of bounding volumes (box and sphere) that meshes and items report.
#pragma once

#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>

namespace morvex {

class Archive;

class BoundedObject {
 public:
  BoundedObject();
  BoundedObject(const BoundedObject&);
  BoundedObject& operator=(const BoundedObject&) = default;

  void SetBoundingBox(const BoundingBox&);
  void SetBoundingBox(const Vector3& min, const Vector3& max);
  // A box of these extents around the origin.
  void SetBoundingBox(float width, float height, float depth);
  const BoundingBox& GetBoundingBox() const;
  void SetBoundingSphere(const BoundingSphere&);
  void SetBoundingSphere(const Vector3& centre, float radius);
  const BoundingSphere& GetBoundingSphere() const;

  // Box min, box max, sphere centre, sphere radius.
  void Serialize(Archive&);

  // Grows this object to enclose both and returns it.
  BoundedObject& operator+(const BoundedObject&);

 private:
  BoundingBox box_;
  BoundingSphere sphere_;
};

}  // namespace morvex
