#include <morvex/PlaneSceneItem.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/Mesh.h>
#include <morvex/MeshBudget.h>
#include <morvex/Property.h>

#include <algorithm>
#include <cmath>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/PlaneSceneItem";

}  // namespace

PlaneSceneItem::PlaneSceneItem(AbstractSceneItemFactory& factory)
    : PrefabricatedMesh(factory), plane_(Vector3(0.0f, 1.0f, 0.0f), 0.0f) {}

PlaneSceneItem::~PlaneSceneItem() = default;

PlaneSceneItem& PlaneSceneItem::operator=(const PlaneSceneItem& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  plane_ = other.plane_;
  point_ = other.point_;
  width_ = other.width_;
  widthSegments_ = other.widthSegments_;
  depth_ = other.depth_;
  depthSegments_ = other.depthSegments_;
  SetMeshNeedsRebuilding();
  return *this;
}

SceneItem& PlaneSceneItem::operator=(const SceneItem& other) {
  if (auto* plane = dynamic_cast<const PlaneSceneItem*>(&other)) return PlaneSceneItem::operator=(*plane);
  return PrefabricatedMesh::operator=(other);
}

void PlaneSceneItem::SetNormal(const Vector3& normal) {
  const float length = glm::length(normal);
  if (!(length > 0.0f) || !std::isfinite(length))
    MORVEX_THROW("PlaneSceneItem::SetNormal: the normal must be a finite, non-zero vector");
  plane_.normal_ = normal / length;
  plane_.d_ = glm::dot(plane_.normal_, point_);
  SetMeshNeedsRebuilding();
}

const Vector3& PlaneSceneItem::GetNormal() const { return plane_.normal_; }

void PlaneSceneItem::SetPoint(const Vector3& point) {
  point_ = point;
  plane_.d_ = glm::dot(plane_.normal_, point);
  SetMeshNeedsRebuilding();
}

const Vector3& PlaneSceneItem::GetPoint() const { return point_; }

void PlaneSceneItem::SetDistance(float distance) {
  plane_.d_ = distance;
  point_ = plane_.normal_ * distance;
  SetMeshNeedsRebuilding();
}

float PlaneSceneItem::GetDistance() const { return plane_.d_; }

void PlaneSceneItem::SetWidth(float width) {
  width_ = width;
  SetMeshNeedsRebuilding();
}

float PlaneSceneItem::GetWidth() const { return width_; }

void PlaneSceneItem::SetWidthSegments(int segments) {
  widthSegments_ = segments;
  SetMeshNeedsRebuilding();
}

int PlaneSceneItem::GetWidthSegments() const { return widthSegments_; }

void PlaneSceneItem::SetPlaneDepth(float depth) {
  depth_ = depth;
  SetMeshNeedsRebuilding();
}

float PlaneSceneItem::GetPlaneDepth() const { return depth_; }

void PlaneSceneItem::SetDepthSegments(int segments) {
  depthSegments_ = segments;
  SetMeshNeedsRebuilding();
}

int PlaneSceneItem::GetDepthSegments() const { return depthSegments_; }

const Plane& PlaneSceneItem::GetPlane() const { return plane_; }

void PlaneSceneItem::BuildMesh() {
  const int ws = std::max(1, widthSegments_), ds = std::max(1, depthSegments_);
  CheckGeneratedMeshSize("a plane of " + std::to_string(ws) + " x " + std::to_string(ds) + " segments", ds + 1LL, "row",
                         ws + 1LL);
  Mesh& mesh = ResetOwnMesh();
  const Vector3 n = plane_.normal_;
  // Width runs along `across`, depth along `along`; along x across == n keeps
  // the triangles counter-clockwise seen from the normal's side. For +Y these
  // are X and Z.
  const Vector3 reference = std::fabs(n.x) < 0.9f ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
  const Vector3 along = glm::normalize(glm::cross(reference, n));
  const Vector3 across = glm::cross(n, along);
  const Vector3 centre = n * plane_.d_;
  for (int j = 0; j <= ds; ++j) {
    for (int i = 0; i <= ws; ++i) {
      const float u = static_cast<float>(i) / ws, v = static_cast<float>(j) / ds;
      const Vector3 position = centre + across * (width_ * (u - 0.5f)) + along * (depth_ * (v - 0.5f));
      mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, position, n, Vector3(0.0f), Vector3(u, v, 0.0f)));
    }
  }
  const unsigned row = ws + 1;
  for (int j = 0; j < ds; ++j) {
    for (int i = 0; i < ws; ++i) {
      const unsigned p00 = j * row + i, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
      mesh.Attach(Face(p00, p01, p10));
      mesh.Attach(Face(p10, p01, p11));
    }
  }
  CompileOwnMesh();
}

void PlaneSceneItem::Serialize(Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  archive.Transfer(plane_.normal_);
  if (archive.IsLoading()) {
    const float length = glm::length(plane_.normal_);
    if (!(length > 0.0f) || !std::isfinite(length))
      MORVEX_THROW("PlaneSceneItem record: the saved normal is zero or not finite");
  }
  archive.Transfer(point_);
  archive.Transfer(plane_.d_);
  archive.Transfer(width_);
  int32_t widthSegments = widthSegments_;
  archive.Transfer(widthSegments);
  widthSegments_ = widthSegments;
  archive.Transfer(depth_);
  int32_t depthSegments = depthSegments_;
  archive.Transfer(depthSegments);
  depthSegments_ = depthSegments;
}

void PlaneSceneItem::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using V3Property = TypedProperty<const Vector3&, AbstractProperty::VECTOR3>;
  using FloatProperty = TypedProperty<float, AbstractProperty::FLOAT>;
  using IntProperty = TypedProperty<int, AbstractProperty::INT>;
  properties_->push_back(new V3Property("Normal", Delegate0<const Vector3&>(this, &PlaneSceneItem::GetNormal),
                                        Delegate1<const Vector3&, void>(this, &PlaneSceneItem::SetNormal)));
  properties_->push_back(new V3Property("Point", Delegate0<const Vector3&>(this, &PlaneSceneItem::GetPoint),
                                        Delegate1<const Vector3&, void>(this, &PlaneSceneItem::SetPoint)));
  properties_->push_back(new FloatProperty("Distance", Delegate0<float>(this, &PlaneSceneItem::GetDistance),
                                           Delegate1<float, void>(this, &PlaneSceneItem::SetDistance)));
  properties_->push_back(new FloatProperty("Width", Delegate0<float>(this, &PlaneSceneItem::GetWidth),
                                           Delegate1<float, void>(this, &PlaneSceneItem::SetWidth)));
  properties_->push_back(new IntProperty("WidthSegments", Delegate0<int>(this, &PlaneSceneItem::GetWidthSegments),
                                         Delegate1<int, void>(this, &PlaneSceneItem::SetWidthSegments)));
  properties_->push_back(new FloatProperty("Depth", Delegate0<float>(this, &PlaneSceneItem::GetPlaneDepth),
                                           Delegate1<float, void>(this, &PlaneSceneItem::SetPlaneDepth)));
  properties_->push_back(new IntProperty("DepthSegments", Delegate0<int>(this, &PlaneSceneItem::GetDepthSegments),
                                         Delegate1<int, void>(this, &PlaneSceneItem::SetDepthSegments)));
}

void PlaneSceneItem::OnTransformChanged() { PrefabricatedMesh::OnTransformChanged(); }

PlaneSceneItem* CastSceneItemToPlaneSceneItem(SceneItem* item) { return dynamic_cast<PlaneSceneItem*>(item); }

}  // namespace morvex
