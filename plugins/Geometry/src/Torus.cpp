#include <Geometry/Torus.h>

#include "SharedMesh.h"

#include <morvex/Archive.h>
#include <morvex/Property.h>

namespace Geometry {

using morvex::Vector3;

Torus::Torus(morvex::AbstractSceneItemFactory& factory)
    : PrefabricatedMesh(factory), majorRadius_(2.0f), minorRadius_(1.0f), numMajor_(10), numMinor_(10) {}

Torus::~Torus() = default;

morvex::SceneItem& Torus::operator=(const morvex::SceneItem& other) {
  if (&other == this) return *this;
  if (const auto* torus = dynamic_cast<const Torus*>(&other)) *this = *torus;
  return *this;
}

Torus& Torus::operator=(const Torus& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  SetMajorRadius(other.majorRadius_);
  SetMinorRadius(other.minorRadius_);
  SetNumMajor(other.numMajor_);
  SetNumMinor(other.numMinor_);
  return *this;
}

void Torus::Serialize(morvex::Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  const bool loading = archive.IsLoading();
  archive.Transfer(majorRadius_);
  archive.Transfer(minorRadius_);
  archive.Transfer(numMajor_);
  archive.Transfer(numMinor_);
  if (loading) SetMeshNeedsRebuilding();
}

void Torus::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using FloatProperty = morvex::TypedProperty<float, morvex::AbstractProperty::FLOAT>;
  using IntProperty = morvex::TypedProperty<int, morvex::AbstractProperty::INT>;
  properties_->push_back(
      new FloatProperty("MajorRadius", {this, &Torus::GetMajorRadius}, {this, &Torus::SetMajorRadius}));
  properties_->push_back(
      new FloatProperty("MinorRadius", {this, &Torus::GetMinorRadius}, {this, &Torus::SetMinorRadius}));
  properties_->push_back(new IntProperty("NumMajor", {this, &Torus::GetNumMajor}, {this, &Torus::SetNumMajor}));
  properties_->push_back(new IntProperty("NumMinor", {this, &Torus::GetNumMinor}, {this, &Torus::SetNumMinor}));
}

void Torus::ExtendSignalMap() { PrefabricatedMesh::ExtendSignalMap(); }

void Torus::ExtendSlotMap() { PrefabricatedMesh::ExtendSlotMap(); }

void Torus::BuildMesh() {
  const std::string name = MeshName("Torus", majorRadius_, minorRadius_, numMajor_, numMinor_);
  morvex::Mesh* shared = FindSharedMesh(name);
  SetMeshReference(shared);
  if (shared) return;

  // Each ring gets one quad more than the minor count, the last one over
  // the band of the first. A minor count of zero has no tube step at all
  // and gives no quad, like a zero count of the other primitives.
  const long long quadsPerRing = numMinor_ > 0 ? Steps(numMinor_) + 1 : 0;
  QuadMesh mesh(name, Steps(numMajor_) * quadsPerRing);
  if (quadsPerRing > 0) {
    const float dA = kTwoPi / numMajor_;
    const float dB = kTwoPi / numMinor_;
    const auto corner = [this](double a, double b, float u, float v) {
      const float cosA = Cos(a), sinA = Sin(a);
      const float cosB = Cos(b), sinB = Sin(b);
      const float rho = majorRadius_ + minorRadius_ * cosB;
      const float z = minorRadius_ * sinB;
      // z / minor radius is the sine of the tube angle; a tube of no
      // radius still has that direction.
      const float normalZ = minorRadius_ != 0.0f ? z / minorRadius_ : sinB;
      const Vector3 normal(cosB * cosA, cosB * sinA, normalZ);
      return Corner{Vector3(rho * cosA, rho * sinA, z), Normalised(normal, Vector3(cosA, sinA, 0.0f)), {u, v}};
    };
    for (int i = 0; i < numMajor_; ++i) {
      const double a0 = i * static_cast<double>(dA);
      const double a1 = a0 + dA;
      const float u0 = static_cast<float>(i) / static_cast<float>(numMajor_);
      const float u1 = static_cast<float>(i + 1) / static_cast<float>(numMajor_);
      for (int j = 0; j <= numMinor_; ++j) {
        const double b0 = j * static_cast<double>(dB);
        const double b1 = (j + 1.0) * static_cast<double>(dB);
        const float v0 = static_cast<float>(j) / static_cast<float>(numMinor_);
        const float v1 = static_cast<float>(j + 1.0) / static_cast<float>(numMinor_);
        mesh.Add(corner(a0, b0, u0, v0), corner(a1, b0, u1, v0), corner(a0, b1, u0, v1), corner(a1, b1, u1, v1));
      }
    }
  }
  SetMeshReference(mesh.Publish());
}

float Torus::GetMajorRadius() const { return majorRadius_; }
float Torus::GetMinorRadius() const { return minorRadius_; }
int Torus::GetNumMajor() const { return numMajor_; }
int Torus::GetNumMinor() const { return numMinor_; }

void Torus::SetMajorRadius(float radius) {
  majorRadius_ = radius;
  SetMeshNeedsRebuilding();
}

void Torus::SetMinorRadius(float radius) {
  minorRadius_ = radius;
  SetMeshNeedsRebuilding();
}

void Torus::SetNumMajor(int count) {
  numMajor_ = count;
  SetMeshNeedsRebuilding();
}

void Torus::SetNumMinor(int count) {
  numMinor_ = count;
  SetMeshNeedsRebuilding();
}

Torus* CastSceneItemToTorus(morvex::SceneItem* item) { return static_cast<Torus*>(item); }

}  // namespace Geometry
