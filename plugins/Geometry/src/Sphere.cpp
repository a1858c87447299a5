#include <Geometry/Sphere.h>

#include "SharedMesh.h"

#include <morvex/Archive.h>
#include <morvex/Property.h>

namespace Geometry {

using morvex::Vector3;

Sphere::Sphere(morvex::AbstractSceneItemFactory& factory)
    : PrefabricatedMesh(factory), radius_(1.0f), stacks_(10), slices_(10) {}

Sphere::~Sphere() = default;

morvex::SceneItem& Sphere::operator=(const morvex::SceneItem& other) {
  if (&other == this) return *this;
  if (const auto* sphere = dynamic_cast<const Sphere*>(&other)) *this = *sphere;
  return *this;
}

Sphere& Sphere::operator=(const Sphere& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  SetRadius(other.radius_);
  SetSlices(other.slices_);
  SetStacks(other.stacks_);
  return *this;
}

void Sphere::Serialize(morvex::Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  const bool loading = archive.IsLoading();
  archive.Transfer(radius_);
  archive.Transfer(slices_);
  archive.Transfer(stacks_);
  // Whatever mesh the item held was built from the values it had before.
  if (loading) SetMeshNeedsRebuilding();
}

void Sphere::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using FloatProperty = morvex::TypedProperty<float, morvex::AbstractProperty::FLOAT>;
  using IntProperty = morvex::TypedProperty<int, morvex::AbstractProperty::INT>;
  properties_->push_back(new FloatProperty("Radius", {this, &Sphere::GetRadius}, {this, &Sphere::SetRadius}));
  properties_->push_back(new IntProperty("Slices", {this, &Sphere::GetSlices}, {this, &Sphere::SetSlices}));
  properties_->push_back(new IntProperty("Stacks", {this, &Sphere::GetStacks}, {this, &Sphere::SetStacks}));
}

void Sphere::ExtendSignalMap() { PrefabricatedMesh::ExtendSignalMap(); }

void Sphere::ExtendSlotMap() { PrefabricatedMesh::ExtendSlotMap(); }

void Sphere::BuildMesh() {
  const std::string name = MeshName("Sphere", radius_, slices_, stacks_);
  morvex::Mesh* shared = FindSharedMesh(name);
  SetMeshReference(shared);
  if (shared) return;

  QuadMesh mesh(name, Steps(stacks_) * Steps(slices_));
  const float dTheta = kTwoPi / slices_;
  const float du = 1.0f / slices_;
  const float dPhi = kPi / stacks_;
  const float dv = 1.0f / stacks_;
  const auto corner = [this](float sinTheta, float cosTheta, float sinPhi, float cosPhi, float u, float v) {
    const Vector3 direction(-sinTheta * sinPhi, cosTheta * sinPhi, cosPhi);
    return Corner{radius_ * direction, direction, {u, v}};
  };
  float v = 1.0f;
  // No slices, no quads: a huge stack count must not spin on empty rings.
  for (int i = 0; i < stacks_ && slices_ > 0; ++i) {
    const float phi0 = static_cast<float>(i) * dPhi;
    const float phi1 = phi0 + dPhi;
    const float sinPhi0 = Sin(phi0), cosPhi0 = Cos(phi0);
    const float sinPhi1 = Sin(phi1), cosPhi1 = Cos(phi1);
    const float v1 = v - dv;
    float u = 0.0f;
    for (int j = 0; j < slices_; ++j) {
      const float theta0 = static_cast<float>(j) * dTheta;
      const float theta1 = j + 1 == slices_ ? 0.0f : static_cast<float>(j + 1) * dTheta;
      const float sinTheta0 = Sin(theta0), cosTheta0 = Cos(theta0);
      const float sinTheta1 = Sin(theta1), cosTheta1 = Cos(theta1);
      const float u1 = u + du;
      mesh.Add(corner(sinTheta0, cosTheta0, sinPhi0, cosPhi0, u, v),
               corner(sinTheta0, cosTheta0, sinPhi1, cosPhi1, u, v1),
               corner(sinTheta1, cosTheta1, sinPhi0, cosPhi0, u1, v),
               corner(sinTheta1, cosTheta1, sinPhi1, cosPhi1, u1, v1));
      u = u1;
    }
    v = v1;
  }
  SetMeshReference(mesh.Publish());
}

float Sphere::GetRadius() const { return radius_; }
int Sphere::GetStacks() const { return stacks_; }
int Sphere::GetSlices() const { return slices_; }

void Sphere::SetRadius(float radius) {
  radius_ = radius;
  SetMeshNeedsRebuilding();
}

void Sphere::SetStacks(int stacks) {
  stacks_ = stacks;
  SetMeshNeedsRebuilding();
}

void Sphere::SetSlices(int slices) {
  slices_ = slices;
  SetMeshNeedsRebuilding();
}

Sphere* CastSceneItemToSphere(morvex::SceneItem* item) { return static_cast<Sphere*>(item); }

}  // namespace Geometry
