#include <morvex/Transform.h>

#include <glm/gtc/matrix_transform.hpp>

namespace morvex {

Transform::Transform() : position_(0.0f), orientation_(1.0f, 0.0f, 0.0f, 0.0f), scale_(1.0f) {}

Transform::Transform(const Vector3& position, const Quaternion& orientation, const Vector3& scale)
    : position_(position), orientation_(orientation), scale_(scale) {}

Transform::Transform(const Quaternion& orientation, const Vector3& position)
    : position_(position), orientation_(orientation), scale_(1.0f) {}

Transform::Transform(const Transform&) = default;
Transform& Transform::operator=(const Transform&) = default;
Transform::~Transform() = default;

const Vector3& Transform::Position() const { return position_; }
void Transform::Position(const Vector3& p) { position_ = p; }
void Transform::Position(float x, float y, float z) { position_ = Vector3(x, y, z); }

const Quaternion& Transform::Orientation() const { return orientation_; }
void Transform::Orientation(const Quaternion& q) { orientation_ = q; }
void Transform::Orientation(float w, float x, float y, float z) { orientation_ = Quaternion(w, x, y, z); }

const Vector3& Transform::Scale() const { return scale_; }
void Transform::Scale(const Vector3& s) { scale_ = s; }
void Transform::Scale(float x, float y, float z) { scale_ = Vector3(x, y, z); }

Matrix4 Transform::ToMatrix4(const Transform& t) {
  Matrix4 m;
  ToMatrix4(t, m);
  return m;
}

// The product translation * rotation * scale written out: the rotation's
// columns scaled, the translation beside them. The same numbers as
// multiplying the three matrices, without the multiplications by 0 and 1.
void Transform::ToMatrix4(const Transform& t, Matrix4& out) {
  const glm::mat3 rotation = glm::mat3_cast(t.orientation_);
  out[0] = Vector4(rotation[0] * t.scale_.x, 0.0f);
  out[1] = Vector4(rotation[1] * t.scale_.y, 0.0f);
  out[2] = Vector4(rotation[2] * t.scale_.z, 0.0f);
  out[3] = Vector4(t.position_, 1.0f);
}

Transform Transform::FromMatrix4(const Matrix4& m) {
  Vector3 translation, scale;
  glm::mat3 rotation;
  glm::decomposeTRS(m, translation, rotation, scale);
  return Transform(translation, glm::normalize(glm::quat_cast(rotation)), scale);
}

bool operator<(const Vector3& a, const Vector3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

}  // namespace morvex

namespace glm {

void decomposeTRS(const glm::mat4& m, glm::vec3& translation, glm::mat3& rotation, glm::vec3& scale) {
  translation = glm::vec3(m[3]);
  glm::vec3 columns[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  scale = glm::vec3(glm::length(columns[0]), glm::length(columns[1]), glm::length(columns[2]));
  // A mirroring matrix keeps a proper rotation by carrying the reflection in the x scale.
  if (glm::dot(glm::cross(columns[0], columns[1]), columns[2]) < 0.0f) scale.x = -scale.x;
  for (int i = 0; i < 3; ++i)
    rotation[i] = scale[i] != 0.0f ? columns[i] / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
}

}  // namespace glm
