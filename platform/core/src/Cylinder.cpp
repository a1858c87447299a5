#include <morvex/Cylinder.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>

#include <cmath>

namespace morvex {

namespace {
constexpr int kSegments = 16;
constexpr float kTwoPi = 6.28318530717959f;
}  // namespace

Cylinder::Cylinder(AbstractSceneItemFactory& factory) : PrefabricatedMesh(factory) {}

Cylinder::~Cylinder() = default;

Cylinder& Cylinder::operator=(const Cylinder& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  height_ = other.height_;
  a_ = other.a_;
  b_ = other.b_;
  SetMeshNeedsRebuilding();
  return *this;
}

SceneItem& Cylinder::operator=(const SceneItem& other) {
  if (auto* cylinder = dynamic_cast<const Cylinder*>(&other)) return Cylinder::operator=(*cylinder);
  return PrefabricatedMesh::operator=(other);
}

void Cylinder::SetHeight(float height) {
  height_ = height;
  SetMeshNeedsRebuilding();
}

float Cylinder::GetHeight() const { return height_; }

void Cylinder::SetA(float a) {
  a_ = a;
  SetMeshNeedsRebuilding();
}

float Cylinder::GetA() const { return a_; }

void Cylinder::SetB(float b) {
  b_ = b;
  SetMeshNeedsRebuilding();
}

float Cylinder::GetB() const { return b_; }

void Cylinder::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using FloatProperty = TypedProperty<float, AbstractProperty::FLOAT>;
  properties_->push_back(new FloatProperty("Height", Delegate0<float>(this, &Cylinder::GetHeight),
                                           Delegate1<float, void>(this, &Cylinder::SetHeight)));
  properties_->push_back(new FloatProperty("BottomRadius", Delegate0<float>(this, &Cylinder::GetA),
                                           Delegate1<float, void>(this, &Cylinder::SetA)));
  properties_->push_back(new FloatProperty("TopRadius", Delegate0<float>(this, &Cylinder::GetB),
                                           Delegate1<float, void>(this, &Cylinder::SetB)));
}

void Cylinder::BuildMesh() {
  Mesh& mesh = ResetOwnMesh();
  for (int k = 0; k <= kSegments; ++k) {
    const float theta = kTwoPi * (k % kSegments) / kSegments;
    const float c = std::cos(theta), s = std::sin(theta);
    // Outward normal of the (possibly slanted) wall; a flat band of zero height faces sideways.
    Vector3 normal(height_ * c, a_ - b_, height_ * s);
    const float length = glm::length(normal);
    normal = length > 1e-6f ? normal / length : Vector3(c, 0.0f, s);
    const float u = static_cast<float>(k) / kSegments;
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, Vector3(a_ * c, 0.0f, a_ * s), normal, Vector3(0.0f), Vector3(u, 0.0f, 0.0f)));
    mesh.Attach(
        Vertex(VTX_XYZ_NORM_UVW, Vector3(b_ * c, height_, b_ * s), normal, Vector3(0.0f), Vector3(u, 1.0f, 0.0f)));
  }
  for (unsigned k = 0; k < kSegments; ++k) {
    const unsigned bottom = 2 * k, top = bottom + 1, nextBottom = bottom + 2, nextTop = bottom + 3;
    mesh.Attach(Face(bottom, top, nextBottom));
    mesh.Attach(Face(nextBottom, top, nextTop));
  }
  CompileOwnMesh();
}

void Cylinder::Serialize(Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  archive.Transfer(height_);
  archive.Transfer(a_);
  archive.Transfer(b_);
}

}  // namespace morvex
