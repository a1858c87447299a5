// Axis-aligned boxes: the plain value Box and the polymorphic BoundingBox that items hand out.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>

namespace morvex {

class Box {
 public:
  Box();
  Box(const Box&);
  Box(const Vector3& min, const Vector3& max);
  // A cube of the given edge length around centre.
  Box(const Vector3& centre, float edge);
  // A box of the given extents around the origin.
  Box(float width, float height, float depth);
  Box& operator=(const Box&) = default;

  void Init(const Vector3& min, const Vector3& max);
  void Init(const Vector3& centre, float edge);
  void Init(float width, float height, float depth);
  void SetMin(const Vector3&);
  void SetMax(const Vector3&);
  const Vector3& GetMin() const;
  const Vector3& GetMax() const;

  bool Intersects(const Box&) const;
  bool PointTest(const Vector3&) const;
  bool LineTest(const Vector3& from, const Vector3& to) const;
  // 1 and the entry point nearest to from when the segment meets the box, else 0 and hit untouched.
  int LineTest(const Vector3& from, const Vector3& to, Vector3& hit);

  static Box Sum(const Box&, const Box&);

  Vector3 m_vMin, m_vMax;
};

class BoundingBox : public Box {
 public:
  BoundingBox();
  BoundingBox(const Vector3& min, const Vector3& max);
  BoundingBox(const Vector3& centre, float edge);
  BoundingBox(const BoundingBox&);
  BoundingBox(const Box&);
  BoundingBox& operator=(const BoundingBox&) = default;
  virtual ~BoundingBox();
};

}  // namespace morvex
