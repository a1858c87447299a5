#include <morvex/BoundedObject.h>

#include <morvex/Archive.h>

namespace morvex {

BoundedObject::BoundedObject() = default;
BoundedObject::BoundedObject(const BoundedObject&) = default;

void BoundedObject::SetBoundingBox(const BoundingBox& box) { box_ = box; }
void BoundedObject::SetBoundingBox(const Vector3& min, const Vector3& max) { box_.Init(min, max); }
void BoundedObject::SetBoundingBox(float width, float height, float depth) { box_.Init(width, height, depth); }
const BoundingBox& BoundedObject::GetBoundingBox() const { return box_; }

void BoundedObject::SetBoundingSphere(const BoundingSphere& sphere) { sphere_ = sphere; }
void BoundedObject::SetBoundingSphere(const Vector3& centre, float radius) { sphere_.Init(centre, radius); }
const BoundingSphere& BoundedObject::GetBoundingSphere() const { return sphere_; }

void BoundedObject::Serialize(Archive& archive) {
  Vector3 centre = sphere_.Center();
  float radius = sphere_.Radius();
  if (archive.IsLoading()) {
    archive.ReadVector3(box_.m_vMin);
    archive.ReadVector3(box_.m_vMax);
    archive.ReadVector3(centre);
    archive.ReadFloat(radius);
    sphere_.Init(centre, radius);
  } else {
    archive.WriteVector3(box_.m_vMin);
    archive.WriteVector3(box_.m_vMax);
    archive.WriteVector3(centre);
    archive.WriteFloat(radius);
  }
}

BoundedObject& BoundedObject::operator+(const BoundedObject& other) {
  box_ = BoundingBox(Box::Sum(box_, other.box_));
  sphere_ = BoundingSphere(Sphere::Sum(sphere_, other.sphere_));
  return *this;
}

}  // namespace morvex
