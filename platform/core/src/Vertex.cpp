#include <morvex/Vertex.h>

namespace morvex {

Vertex::Vertex() = default;
Vertex::Vertex(const Vertex&) = default;

Vertex::Vertex(VertexType type, const Vector3& position, const Vector3& normal, const Vector3& colour,
               const Vector3& uvw) {
  Init(type, position, normal, colour, uvw);
}

void Vertex::Init(VertexType type, const Vector3& position, const Vector3& normal, const Vector3& colour,
                  const Vector3& uvw) {
  type_ = type;
  position_ = position;
  normal_ = normal;
  colour_ = colour;
  uvw_ = uvw;
}

void Vertex::Type(VertexType type) { type_ = type; }
unsigned char& Vertex::Type() { return type_; }
VertexType Vertex::Type() const { return type_; }

void Vertex::Position(const Vector3& v) { position_ = v; }
Vector3& Vertex::Position() { return position_; }
const Vector3& Vertex::Position() const { return position_; }
void Vertex::Normal(const Vector3& v) { normal_ = v; }
Vector3& Vertex::Normal() { return normal_; }
const Vector3& Vertex::Normal() const { return normal_; }
void Vertex::Colour(const Vector3& v) { colour_ = v; }
Vector3& Vertex::Colour() { return colour_; }
const Vector3& Vertex::Colour() const { return colour_; }
void Vertex::UVW(const Vector3& v) { uvw_ = v; }
Vector3& Vertex::UVW() { return uvw_; }
const Vector3& Vertex::UVW() const { return uvw_; }
void Vertex::UVW2(const Vector3& v) { uvw2_ = v; }
Vector3& Vertex::UVW2() { return uvw2_; }
const Vector3& Vertex::UVW2() const { return uvw2_; }
void Vertex::UVW3(const Vector3& v) { uvw3_ = v; }
Vector3& Vertex::UVW3() { return uvw3_; }
const Vector3& Vertex::UVW3() const { return uvw3_; }

bool Vertex::operator==(const Vertex& o) const {
  return type_ == o.type_ && position_ == o.position_ && normal_ == o.normal_ && colour_ == o.colour_ &&
         uvw_ == o.uvw_ && uvw2_ == o.uvw2_ && uvw3_ == o.uvw3_;
}

}  // namespace morvex
