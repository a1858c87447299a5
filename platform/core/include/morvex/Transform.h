// Position, orientation and scale of an item, convertible to and from a matrix.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace morvex {

class Transform {
 public:
  Transform();
  Transform(const Vector3& position, const Quaternion& orientation, const Vector3& scale);
  Transform(const Quaternion& orientation, const Vector3& position);
  Transform(const Transform&);
  Transform& operator=(const Transform&);
  virtual ~Transform();

  const Vector3& Position() const;
  void Position(const Vector3&);
  void Position(float x, float y, float z);
  const Quaternion& Orientation() const;
  void Orientation(const Quaternion&);
  // Stored exactly as given; the arguments are w, x, y, z.
  void Orientation(float w, float x, float y, float z);
  const Vector3& Scale() const;
  void Scale(const Vector3&);
  void Scale(float x, float y, float z);

  // Translation * rotation * scale.
  static Matrix4 ToMatrix4(const Transform&);
  static void ToMatrix4(const Transform&, Matrix4& out);
  static Transform FromMatrix4(const Matrix4&);

 private:
  Vector3 position_;
  Quaternion orientation_;
  Vector3 scale_;
};

// Lexicographic order on x, then y, then z, so vectors can key ordered containers.
bool operator<(const Vector3& a, const Vector3& b);

}  // namespace morvex

namespace glm {
// Splits an affine matrix into translation, rotation and per-axis scale.
void decomposeTRS(const glm::mat4& m, glm::vec3& translation, glm::mat3& rotation, glm::vec3& scale);
}  // namespace glm
