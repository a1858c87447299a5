// One mesh triangle: three vertex indices, plus the triangle maths meshes need.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>

namespace morvex {

class Face {
 public:
  Face();
  Face(unsigned a, unsigned b, unsigned c);
  Face(const Face&);
  Face& operator=(const Face&) = default;

  void Init(unsigned a, unsigned b, unsigned c);
  bool ContainsIndex(unsigned) const;
  // i must be 0, 1 or 2; anything else throws.
  unsigned operator[](int i) const;
  // Computes the normal of the triangle a, b, c, keeps it in the face and returns it.
  const Vector3& GetNormal(const Vector3& a, const Vector3& b, const Vector3& c);

  bool operator==(const Face&) const;
  bool operator!=(const Face& other) const { return !(*this == other); }

  // normalise((b - a) x (c - a)); a degenerate triangle gives the zero vector.
  static void GenerateNormal(const Vector3& a, const Vector3& b, const Vector3& c, Vector3& out);
  // Segment from -> to against the triangle, from either side. On a hit: t in [0, 1] along the
  // segment and the barycentric u (towards b) and v (towards c). A miss leaves t, u, v untouched.
  static bool LineTest(const Vector3& from, const Vector3& to, const Vector3& a, const Vector3& b, const Vector3& c,
                       float& t, float& u, float& v);

 private:
  unsigned indices_[3] = {0, 0, 0};
  Vector3 normal_;
};

}  // namespace morvex
