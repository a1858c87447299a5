// One mesh vertex: a type mask saying which attributes matter, and the attribute vectors.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>

namespace morvex {

class Vertex {
 public:
  Vertex();
  Vertex(const Vertex&);
  Vertex(VertexType type, const Vector3& position, const Vector3& normal, const Vector3& colour, const Vector3& uvw);
  Vertex& operator=(const Vertex&) = default;

  void Init(VertexType type, const Vector3& position, const Vector3& normal, const Vector3& colour, const Vector3& uvw);

  // The mask is stored as given (VTX_* bits; the second and third texture sets are 22 and 50).
  void Type(VertexType);
  unsigned char& Type();
  VertexType Type() const;

  void Position(const Vector3&);
  Vector3& Position();
  const Vector3& Position() const;
  void Normal(const Vector3&);
  Vector3& Normal();
  const Vector3& Normal() const;
  void Colour(const Vector3&);
  Vector3& Colour();
  const Vector3& Colour() const;
  void UVW(const Vector3&);
  Vector3& UVW();
  const Vector3& UVW() const;
  void UVW2(const Vector3&);
  Vector3& UVW2();
  const Vector3& UVW2() const;
  void UVW3(const Vector3&);
  Vector3& UVW3();
  const Vector3& UVW3() const;

  bool operator==(const Vertex&) const;
  bool operator!=(const Vertex& other) const { return !(*this == other); }

 private:
  VertexType type_ = 0;
  Vector3 position_, normal_, colour_, uvw_, uvw2_, uvw3_;
};

}  // namespace morvex
