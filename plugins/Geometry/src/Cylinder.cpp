#include <Geometry/Cylinder.h>

#include "SharedMesh.h"

#include <morvex/Archive.h>
#include <morvex/Property.h>

#include <cmath>

namespace Geometry {

using morvex::Vector3;

Cylinder::Cylinder(morvex::AbstractSceneItemFactory& factory)
    : PrefabricatedMesh(factory), baseRadius_(1.0f), topRadius_(1.0f), length_(5.0f), stacks_(10), slices_(10) {}

Cylinder::~Cylinder() = default;

morvex::SceneItem& Cylinder::operator=(const morvex::SceneItem& other) {
  if (&other == this) return *this;
  if (const auto* cylinder = dynamic_cast<const Cylinder*>(&other)) *this = *cylinder;
  return *this;
}

Cylinder& Cylinder::operator=(const Cylinder& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  baseRadius_ = other.baseRadius_;
  topRadius_ = other.topRadius_;
  length_ = other.length_;
  stacks_ = other.stacks_;
  slices_ = other.slices_;
  // The mesh held so far belongs to the old parameters.
  SetMeshNeedsRebuilding();
  return *this;
}

void Cylinder::Serialize(morvex::Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  const bool loading = archive.IsLoading();
  archive.Transfer(baseRadius_);
  archive.Transfer(topRadius_);
  archive.Transfer(length_);
  archive.Transfer(slices_);
  archive.Transfer(stacks_);
  if (loading) SetMeshNeedsRebuilding();
}

void Cylinder::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using FloatProperty = morvex::TypedProperty<float, morvex::AbstractProperty::FLOAT>;
  using IntProperty = morvex::TypedProperty<int, morvex::AbstractProperty::INT>;
  properties_->push_back(
      new FloatProperty("BaseRadius", {this, &Cylinder::GetBaseRadius}, {this, &Cylinder::SetBaseRadius}));
  properties_->push_back(
      new FloatProperty("TopRadius", {this, &Cylinder::GetTopRadius}, {this, &Cylinder::SetTopRadius}));
  properties_->push_back(new FloatProperty("Length", {this, &Cylinder::GetLength}, {this, &Cylinder::SetLength}));
  properties_->push_back(new IntProperty("Slices", {this, &Cylinder::GetSlices}, {this, &Cylinder::SetSlices}));
  properties_->push_back(new IntProperty("Stacks", {this, &Cylinder::GetStacks}, {this, &Cylinder::SetStacks}));
}

void Cylinder::ExtendSignalMap() { PrefabricatedMesh::ExtendSignalMap(); }

void Cylinder::ExtendSlotMap() { PrefabricatedMesh::ExtendSlotMap(); }

void Cylinder::BuildMesh() {
  const std::string name = MeshName("Cylinder", baseRadius_, topRadius_, length_, slices_, stacks_);
  morvex::Mesh* shared = FindSharedMesh(name);
  SetMeshReference(shared);
  if (shared) return;

  QuadMesh mesh(name, Steps(stacks_) * Steps(slices_));
  const float dTheta = kTwoPi / slices_;
  const float du = 1.0f / slices_;
  const float dr = (topRadius_ - baseRadius_) / stacks_;
  const float dv = 1.0f / stacks_;
  const float dz = length_ / stacks_;
  const float slope = std::fabs(baseRadius_ - topRadius_) > 1e-6f ? baseRadius_ - topRadius_ : 0.0f;

  // No slices, no quads: a huge stack count must not spin on empty rings.
  for (int i = 0; i < stacks_ && slices_ > 0; ++i) {
    const float r0 = baseRadius_ + static_cast<float>(i) * dr;
    const float r1 = baseRadius_ + static_cast<float>(i + 1) * dr;
    const float z0 = static_cast<float>(i) * dz;
    const float z1 = static_cast<float>(i + 1) * dz;
    const float v0 = static_cast<float>(i) * dv;
    const float v1 = i + 1 == stacks_ ? 1.0f : static_cast<float>(i + 1) * dv;
    // Both rings at the axis with no slope leave no direction but the
    // radial one.
    const auto ringNormals = [&](float sinTheta, float cosTheta, Vector3& lower, Vector3& upper) {
      const Vector3 radial(cosTheta, sinTheta, 0.0f);
      lower = Normalised(Vector3(r0 * cosTheta, r0 * sinTheta, slope), radial);
      // A cone's apex takes the normals of the ring below it.
      upper = std::fabs(r1) > 1e-6f ? Normalised(Vector3(r1 * cosTheta, r1 * sinTheta, slope), radial) : lower;
    };
    for (int j = 0; j < slices_; ++j) {
      const float theta0 = static_cast<float>(j) * dTheta;
      const float theta1 = j + 1 == slices_ ? 0.0f : static_cast<float>(j + 1) * dTheta;
      const float u0 = static_cast<float>(j) * du;
      const float u1 = j + 1 == slices_ ? 1.0f : static_cast<float>(j + 1) * du;
      const float sin0 = Sin(theta0), cos0 = Cos(theta0);
      const float sin1 = Sin(theta1), cos1 = Cos(theta1);
      Vector3 lower0, upper0, lower1, upper1;
      ringNormals(sin0, cos0, lower0, upper0);
      ringNormals(sin1, cos1, lower1, upper1);
      mesh.Add(Corner{Vector3(r1 * cos0, r1 * sin0, z1), upper0, {u0, v1}},
               Corner{Vector3(r0 * cos0, r0 * sin0, z0), lower0, {u0, v0}},
               Corner{Vector3(r1 * cos1, r1 * sin1, z1), upper1, {u1, v1}},
               Corner{Vector3(r0 * cos1, r0 * sin1, z0), lower1, {u1, v0}});
    }
  }
  SetMeshReference(mesh.Publish());
}

float Cylinder::GetBaseRadius() const { return baseRadius_; }
float Cylinder::GetTopRadius() const { return topRadius_; }
float Cylinder::GetLength() const { return length_; }
int Cylinder::GetStacks() const { return stacks_; }
int Cylinder::GetSlices() const { return slices_; }

void Cylinder::SetBaseRadius(float radius) {
  baseRadius_ = radius;
  SetMeshNeedsRebuilding();
}

void Cylinder::SetTopRadius(float radius) {
  topRadius_ = radius;
  SetMeshNeedsRebuilding();
}

void Cylinder::SetLength(float length) {
  length_ = length;
  SetMeshNeedsRebuilding();
}

void Cylinder::SetStacks(int stacks) {
  stacks_ = stacks;
  SetMeshNeedsRebuilding();
}

void Cylinder::SetSlices(int slices) {
  slices_ = slices;
  SetMeshNeedsRebuilding();
}

Cylinder* CastSceneItemToCylinder(morvex::SceneItem* item) { return static_cast<Cylinder*>(item); }

}  // namespace Geometry
