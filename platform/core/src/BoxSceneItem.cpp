#include <morvex/BoxSceneItem.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>

namespace morvex {

BoxSceneItem::BoxSceneItem(AbstractSceneItemFactory& factory) : PrefabricatedMesh(factory) {}

BoxSceneItem::~BoxSceneItem() = default;

BoxSceneItem& BoxSceneItem::operator=(const BoxSceneItem& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  Init(other.min_, other.max_);
  return *this;
}

SceneItem& BoxSceneItem::operator=(const SceneItem& other) {
  if (auto* box = dynamic_cast<const BoxSceneItem*>(&other)) return BoxSceneItem::operator=(*box);
  return PrefabricatedMesh::operator=(other);
}

void BoxSceneItem::Init(float width, float height, float depth) {
  const Vector3 half(width * 0.5f, height * 0.5f, depth * 0.5f);
  Init(-half, half);
}

void BoxSceneItem::Init(const Vector3& min, const Vector3& max) {
  min_ = min;
  max_ = max;
  SetMeshNeedsRebuilding();
}

void BoxSceneItem::Init(const Vector3& centre, float edge) {
  const Vector3 half(edge * 0.5f);
  Init(centre - half, centre + half);
}

void BoxSceneItem::SetMin(const Vector3& min) {
  min_ = min;
  SetMeshNeedsRebuilding();
}

void BoxSceneItem::SetMax(const Vector3& max) {
  max_ = max;
  SetMeshNeedsRebuilding();
}

const Vector3& BoxSceneItem::GetMin() const { return min_; }
const Vector3& BoxSceneItem::GetMax() const { return max_; }

void BoxSceneItem::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::VECTOR3>(
      "Min", Delegate0<const Vector3&>(this, &BoxSceneItem::GetMin),
      Delegate1<const Vector3&, void>(this, &BoxSceneItem::SetMin)));
  properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::VECTOR3>(
      "Max", Delegate0<const Vector3&>(this, &BoxSceneItem::GetMax),
      Delegate1<const Vector3&, void>(this, &BoxSceneItem::SetMax)));
}

void BoxSceneItem::ExtendSlotMap() { PrefabricatedMesh::ExtendSlotMap(); }

void BoxSceneItem::BuildMesh() {
  struct Side {
    Vector3 normal, u, v;
  };
  // u x v == normal, so each side's two triangles turn counter-clockwise seen from outside.
  static const Side kSides[6] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Mesh& mesh = ResetOwnMesh();
  const Vector3 centre = (min_ + max_) * 0.5f;
  const Vector3 half = (max_ - min_) * 0.5f;
  unsigned base = 0;
  for (const Side& side : kSides) {
    for (const auto& c : kCorners) {
      const Vector3 position = centre + half * (side.normal + c[0] * side.u + c[1] * side.v);
      const Vector3 uvw((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f, 0.0f);
      mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, position, side.normal, Vector3(0.0f), uvw));
    }
    mesh.Attach(Face(base, base + 1, base + 2));
    mesh.Attach(Face(base, base + 2, base + 3));
    base += 4;
  }
  CompileOwnMesh();
}

void BoxSceneItem::Serialize(Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  archive.Transfer(min_);
  archive.Transfer(max_);
}

BoxSceneItem* CastSceneItemToBoxSceneItem(SceneItem* item) { return dynamic_cast<BoxSceneItem*>(item); }

}  // namespace morvex
