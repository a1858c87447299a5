#include <morvex/Circle.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/MeshBudget.h>
#include <morvex/Property.h>

#include <algorithm>
#include <cmath>

namespace morvex {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kInnerFraction = 0.95f;
}  // namespace

Circle::Circle(AbstractSceneItemFactory& factory) : PrefabricatedMesh(factory) {}

Circle::~Circle() = default;

Circle& Circle::operator=(const Circle& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  Init(other.centre_, other.radius_, other.segments_);
  return *this;
}

SceneItem& Circle::operator=(const SceneItem& other) {
  if (auto* circle = dynamic_cast<const Circle*>(&other)) return Circle::operator=(*circle);
  return PrefabricatedMesh::operator=(other);
}

void Circle::Init(const Vector3& centre, float radius, int segments) {
  centre_ = centre;
  radius_ = radius;
  segments_ = segments;
  SetMeshNeedsRebuilding();
}

void Circle::SetCentre(const Vector3& centre) {
  centre_ = centre;
  SetMeshNeedsRebuilding();
}

const Vector3& Circle::GetCentre() const { return centre_; }

void Circle::SetRadius(float radius) {
  radius_ = radius;
  SetMeshNeedsRebuilding();
}

float Circle::GetRadius() const { return radius_; }

void Circle::SetSegments(int segments) {
  segments_ = segments;
  SetMeshNeedsRebuilding();
}

int Circle::GetSegments() const { return segments_; }

void Circle::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::VECTOR3>(
      "Centre", Delegate0<const Vector3&>(this, &Circle::GetCentre),
      Delegate1<const Vector3&, void>(this, &Circle::SetCentre)));
  properties_->push_back(new TypedProperty<float, AbstractProperty::FLOAT>(
      "Radius", Delegate0<float>(this, &Circle::GetRadius), Delegate1<float, void>(this, &Circle::SetRadius)));
  properties_->push_back(new TypedProperty<int, AbstractProperty::INT>(
      "Segments", Delegate0<int>(this, &Circle::GetSegments), Delegate1<int, void>(this, &Circle::SetSegments)));
}

void Circle::BuildMesh() {
  const int segments = std::max(3, segments_);
  CheckGeneratedMeshSize("a circle of " + std::to_string(segments) + " segments", segments, "segment", 2);
  Mesh& mesh = ResetOwnMesh();
  const Vector3 up(0.0f, 1.0f, 0.0f);
  for (int k = 0; k < segments; ++k) {
    const float theta = kTwoPi * k / segments;
    const Vector3 direction(std::cos(theta), 0.0f, std::sin(theta));
    const float u = static_cast<float>(k) / segments;
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, centre_ + kInnerFraction * radius_ * direction, up, Vector3(0.0f),
                       Vector3(u, 0.0f, 0.0f)));
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, centre_ + radius_ * direction, up, Vector3(0.0f), Vector3(u, 1.0f, 0.0f)));
  }
  for (int k = 0; k < segments; ++k) {
    const unsigned inner = 2 * k, outer = inner + 1;
    const unsigned nextInner = 2 * ((k + 1) % segments), nextOuter = nextInner + 1;
    // Counter-clockwise seen from +Y.
    mesh.Attach(Face(inner, nextInner, outer));
    mesh.Attach(Face(outer, nextInner, nextOuter));
  }
  CompileOwnMesh();
}

void Circle::Serialize(Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  archive.Transfer(centre_);
  archive.Transfer(radius_);
  int32_t segments = segments_;
  archive.Transfer(segments);
  segments_ = segments;
}

Circle* CastSceneItemToCircle(SceneItem* item) { return dynamic_cast<Circle*>(item); }

}  // namespace morvex
