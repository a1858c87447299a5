#include <morvex/SphereSceneItem.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>

#include <cmath>

namespace morvex {

namespace {
constexpr int kSlices = 16;
constexpr int kStacks = 8;
constexpr float kPi = 3.14159265358979f;
}  // namespace

SphereSceneItem::SphereSceneItem(AbstractSceneItemFactory& factory) : PrefabricatedMesh(factory) {}

SphereSceneItem::~SphereSceneItem() = default;

SphereSceneItem& SphereSceneItem::operator=(const SphereSceneItem& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  SetCenter(other.center_);
  SetRadius(other.radius_);
  return *this;
}

SceneItem& SphereSceneItem::operator=(const SceneItem& other) {
  if (auto* sphere = dynamic_cast<const SphereSceneItem*>(&other)) return SphereSceneItem::operator=(*sphere);
  return PrefabricatedMesh::operator=(other);
}

void SphereSceneItem::SetCenter(const Vector3& center) {
  center_ = center;
  SetMeshNeedsRebuilding();
}

const Vector3& SphereSceneItem::GetCenter() const { return center_; }

void SphereSceneItem::SetRadius(float radius) {
  radius_ = radius;
  SetMeshNeedsRebuilding();
}

float SphereSceneItem::GetRadius() const { return radius_; }

bool SphereSceneItem::PointTest(const Vector3& point) const {
  const Vector3 local = Vector3(GetWorldMatrixInverse() * Vector4(point, 1.0f));
  const Vector3 d = local - center_;
  return glm::dot(d, d) <= radius_ * radius_;
}

void SphereSceneItem::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::VECTOR3>(
      "Center", Delegate0<const Vector3&>(this, &SphereSceneItem::GetCenter),
      Delegate1<const Vector3&, void>(this, &SphereSceneItem::SetCenter)));
  properties_->push_back(
      new TypedProperty<float, AbstractProperty::FLOAT>("Radius", Delegate0<float>(this, &SphereSceneItem::GetRadius),
                                                        Delegate1<float, void>(this, &SphereSceneItem::SetRadius)));
}

void SphereSceneItem::ExtendSlotMap() { PrefabricatedMesh::ExtendSlotMap(); }

void SphereSceneItem::BuildMesh() {
  Mesh& mesh = ResetOwnMesh();
  // A grid of (stacks + 1) x (slices + 1) vertices from the +Y pole down; the
  // seam is doubled so that texture coordinates run 0..1.
  for (int i = 0; i <= kStacks; ++i) {
    const float phi = kPi * i / kStacks;
    for (int j = 0; j <= kSlices; ++j) {
      const float theta = 2.0f * kPi * j / kSlices;
      const Vector3 d(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      const Vector3 uvw(static_cast<float>(j) / kSlices, 1.0f - static_cast<float>(i) / kStacks, 0.0f);
      mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, center_ + radius_ * d, d, Vector3(0.0f), uvw));
    }
  }
  const unsigned row = kSlices + 1;
  for (unsigned i = 0; i < kStacks; ++i) {
    for (unsigned j = 0; j < kSlices; ++j) {
      const unsigned a = i * row + j, b = a + row;
      if (i != 0) mesh.Attach(Face(a, a + 1, b));
      if (i != kStacks - 1) mesh.Attach(Face(a + 1, b + 1, b));
    }
  }
  CompileOwnMesh();
}

void SphereSceneItem::Serialize(Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  archive.Transfer(center_);
  archive.Transfer(radius_);
}

SphereSceneItem* CastSceneItemToSphereSceneItem(SceneItem* item) { return dynamic_cast<SphereSceneItem*>(item); }

}  // namespace morvex
