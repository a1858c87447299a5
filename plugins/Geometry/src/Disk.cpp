#include <Geometry/Disk.h>

#include "SharedMesh.h"

#include <morvex/Archive.h>
#include <morvex/Property.h>

#include <cmath>

namespace Geometry {

using morvex::Vector3;

Disk::Disk(morvex::AbstractSceneItemFactory& factory)
    : PrefabricatedMesh(factory), innerRadius_(2.0f), outerRadius_(1.0f), stacks_(10), slices_(10) {}

Disk::~Disk() = default;

morvex::SceneItem& Disk::operator=(const morvex::SceneItem& other) {
  if (&other == this) return *this;
  if (const auto* disk = dynamic_cast<const Disk*>(&other)) *this = *disk;
  return *this;
}

Disk& Disk::operator=(const Disk& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  SetInnerRadius(other.innerRadius_);
  SetOuterRadius(other.outerRadius_);
  SetStacks(other.stacks_);
  SetSlices(other.slices_);
  return *this;
}

void Disk::Serialize(morvex::Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  const bool loading = archive.IsLoading();
  archive.Transfer(innerRadius_);
  archive.Transfer(outerRadius_);
  archive.Transfer(stacks_);
  archive.Transfer(slices_);
  if (loading) SetMeshNeedsRebuilding();
}

void Disk::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using FloatProperty = morvex::TypedProperty<float, morvex::AbstractProperty::FLOAT>;
  using IntProperty = morvex::TypedProperty<int, morvex::AbstractProperty::INT>;
  properties_->push_back(
      new FloatProperty("InnerRadius", {this, &Disk::GetInnerRadius}, {this, &Disk::SetInnerRadius}));
  properties_->push_back(
      new FloatProperty("OuterRadius", {this, &Disk::GetOuterRadius}, {this, &Disk::SetOuterRadius}));
  properties_->push_back(new IntProperty("Stacks", {this, &Disk::GetStacks}, {this, &Disk::SetStacks}));
  properties_->push_back(new IntProperty("Slices", {this, &Disk::GetSlices}, {this, &Disk::SetSlices}));
}

void Disk::ExtendSignalMap() { PrefabricatedMesh::ExtendSignalMap(); }

void Disk::ExtendSlotMap() { PrefabricatedMesh::ExtendSlotMap(); }

void Disk::BuildMesh() {
  const std::string name = MeshName("Disk", innerRadius_, outerRadius_, stacks_, slices_);
  morvex::Mesh* shared = FindSharedMesh(name);
  SetMeshReference(shared);
  if (shared) return;

  QuadMesh mesh(name, Steps(stacks_) * Steps(slices_));
  const float dr = std::fabs(outerRadius_ - innerRadius_) / stacks_;
  const float dTheta = kTwoPi / slices_;
  // Texture coordinates map [-outer radius, outer radius] onto [0, 1]. With
  // no outer radius the rings still reach out to the inner radius and back
  // again, so that extent scales them; a disk of nothing but its centre maps
  // to the middle of the texture.
  float scaleRadius = outerRadius_;
  if (scaleRadius == 0.0f) scaleRadius = std::fabs(innerRadius_ + std::fabs(innerRadius_));
  const float k = scaleRadius != 0.0f ? 1.0f / scaleRadius : 0.0f;
  const auto corner = [k](float r, float sinTheta, float cosTheta) {
    const float x = r * cosTheta;
    const float y = r * sinTheta;
    return Corner{Vector3(x, y, 0.0f), Vector3(0.0f, 0.0f, 1.0f), {(x * k + 1.0f) * 0.5f, (y * k + 1.0f) * 0.5f}};
  };
  // No slices, no quads: a huge stack count must not spin on empty rings.
  for (int i = 0; i < stacks_ && slices_ > 0; ++i) {
    const float r0 = innerRadius_ + static_cast<float>(i) * dr;
    const float r1 = innerRadius_ + static_cast<float>(i + 1) * dr;
    for (int j = 0; j < slices_; ++j) {
      const float theta0 = static_cast<float>(j) * dTheta;
      const float theta1 = j + 1 == slices_ ? 0.0f : static_cast<float>(j + 1) * dTheta;
      const float sin0 = Sin(theta0), cos0 = Cos(theta0);
      const float sin1 = Sin(theta1), cos1 = Cos(theta1);
      mesh.Add(corner(r0, sin0, cos0), corner(r1, sin0, cos0), corner(r0, sin1, cos1), corner(r1, sin1, cos1));
    }
  }
  SetMeshReference(mesh.Publish());
}

float Disk::GetInnerRadius() const { return innerRadius_; }
float Disk::GetOuterRadius() const { return outerRadius_; }
int Disk::GetStacks() const { return stacks_; }
int Disk::GetSlices() const { return slices_; }

void Disk::SetInnerRadius(float radius) {
  innerRadius_ = radius;
  SetMeshNeedsRebuilding();
}

void Disk::SetOuterRadius(float radius) {
  outerRadius_ = radius;
  SetMeshNeedsRebuilding();
}

void Disk::SetStacks(int stacks) {
  stacks_ = stacks;
  SetMeshNeedsRebuilding();
}

void Disk::SetSlices(int slices) {
  slices_ = slices;
  SetMeshNeedsRebuilding();
}

Disk* CastSceneItemToDisk(morvex::SceneItem* item) { return static_cast<Disk*>(item); }

}  // namespace Geometry
