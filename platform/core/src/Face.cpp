#include <morvex/Face.h>

#include <morvex/Exception.h>

#include <cmath>
#include <string>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/Face";

}  // namespace

Face::Face() = default;
Face::Face(unsigned a, unsigned b, unsigned c) { Init(a, b, c); }
Face::Face(const Face&) = default;

void Face::Init(unsigned a, unsigned b, unsigned c) {
  indices_[0] = a;
  indices_[1] = b;
  indices_[2] = c;
}

bool Face::ContainsIndex(unsigned index) const {
  return indices_[0] == index || indices_[1] == index || indices_[2] == index;
}

unsigned Face::operator[](int i) const {
  if (i < 0 || i > 2) MORVEX_THROW("Face index " + std::to_string(i) + " is out of range (a face has corners 0 to 2)");
  return indices_[i];
}

const Vector3& Face::GetNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
  GenerateNormal(a, b, c, normal_);
  return normal_;
}

bool Face::operator==(const Face& o) const {
  return indices_[0] == o.indices_[0] && indices_[1] == o.indices_[1] && indices_[2] == o.indices_[2];
}

void Face::GenerateNormal(const Vector3& a, const Vector3& b, const Vector3& c, Vector3& out) {
  const Vector3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  out = length > 0.0f ? n / length : Vector3(0.0f);
}

bool Face::LineTest(const Vector3& from, const Vector3& to, const Vector3& a, const Vector3& b, const Vector3& c,
                    float& t, float& u, float& v) {
  const Vector3 direction = to - from;
  const Vector3 edge1 = b - a;
  const Vector3 edge2 = c - a;
  const Vector3 p = glm::cross(direction, edge2);
  const float determinant = glm::dot(edge1, p);
  // Relative to the sizes involved, so that small and large triangles are treated alike; a segment
  // parallel to the triangle (or a degenerate triangle) has no single crossing.
  const float scale = glm::length(edge1) * glm::length(edge2) * glm::length(direction);
  if (!(std::fabs(determinant) > scale * 1e-7f)) return false;
  const float inverse = 1.0f / determinant;
  const Vector3 s = from - a;
  const float uu = glm::dot(s, p) * inverse;
  if (uu < 0.0f || uu > 1.0f) return false;
  const Vector3 q = glm::cross(s, edge1);
  const float vv = glm::dot(direction, q) * inverse;
  if (vv < 0.0f || uu + vv > 1.0f) return false;
  const float tt = glm::dot(edge2, q) * inverse;
  if (tt < 0.0f || tt > 1.0f) return false;
  t = tt;
  u = uu;
  v = vv;
  return true;
}

}  // namespace morvex
