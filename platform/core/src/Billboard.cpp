#include <morvex/Billboard.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>

namespace morvex {

Billboard::Billboard(AbstractSceneItemFactory& factory) : PrefabricatedMesh(factory) {}

Billboard::~Billboard() = default;

Billboard& Billboard::operator=(const Billboard& other) {
  if (&other == this) return *this;
  PrefabricatedMesh::operator=(other);
  width_ = other.width_;
  height_ = other.height_;
  minUV_ = other.minUV_;
  maxUV_ = other.maxUV_;
  SetMeshNeedsRebuilding();
  return *this;
}

SceneItem& Billboard::operator=(const SceneItem& other) {
  if (auto* billboard = dynamic_cast<const Billboard*>(&other)) return Billboard::operator=(*billboard);
  return PrefabricatedMesh::operator=(other);
}

void Billboard::SetWidth(float width) {
  width_ = width;
  SetMeshNeedsRebuilding();
}

float Billboard::GetWidth() const { return width_; }

void Billboard::SetHeight(float height) {
  height_ = height;
  SetMeshNeedsRebuilding();
}

float Billboard::GetHeight() const { return height_; }

void Billboard::SetMinUV(const Vector2& uv) {
  minUV_ = uv;
  SetMeshNeedsRebuilding();
}

const Vector2& Billboard::GetMinUV() const { return minUV_; }

void Billboard::SetMaxUV(const Vector2& uv) {
  maxUV_ = uv;
  SetMeshNeedsRebuilding();
}

const Vector2& Billboard::GetMaxUV() const { return maxUV_; }

void Billboard::ExtendPropertyMap() {
  PrefabricatedMesh::ExtendPropertyMap();
  if (!properties_) return;
  using FloatProperty = TypedProperty<float, AbstractProperty::FLOAT>;
  using V2Property = TypedProperty<const Vector2&, AbstractProperty::VECTOR2>;
  properties_->push_back(new FloatProperty("Width", Delegate0<float>(this, &Billboard::GetWidth),
                                           Delegate1<float, void>(this, &Billboard::SetWidth)));
  properties_->push_back(new FloatProperty("Height", Delegate0<float>(this, &Billboard::GetHeight),
                                           Delegate1<float, void>(this, &Billboard::SetHeight)));
  properties_->push_back(new V2Property("MinUV", Delegate0<const Vector2&>(this, &Billboard::GetMinUV),
                                        Delegate1<const Vector2&, void>(this, &Billboard::SetMinUV)));
  properties_->push_back(new V2Property("MaxUV", Delegate0<const Vector2&>(this, &Billboard::GetMaxUV),
                                        Delegate1<const Vector2&, void>(this, &Billboard::SetMaxUV)));
}

void Billboard::BuildMesh() {
  Mesh& mesh = ResetOwnMesh();
  const float x = width_ * 0.5f, y = height_ * 0.5f;
  const Vector3 facing(0.0f, 0.0f, 1.0f);
  const Vector3 corners[4] = {{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}};
  const Vector3 uvs[4] = {
      {minUV_.x, minUV_.y, 0.0f}, {maxUV_.x, minUV_.y, 0.0f}, {maxUV_.x, maxUV_.y, 0.0f}, {minUV_.x, maxUV_.y, 0.0f}};
  for (int i = 0; i < 4; ++i) mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, corners[i], facing, Vector3(0.0f), uvs[i]));
  mesh.Attach(Face(0, 1, 2));
  mesh.Attach(Face(0, 2, 3));
  CompileOwnMesh();
}

void Billboard::Serialize(Archive& archive) {
  PrefabricatedMesh::Serialize(archive);
  archive.Transfer(width_);
  archive.Transfer(height_);
  archive.Transfer(minUV_.x);
  archive.Transfer(minUV_.y);
  archive.Transfer(maxUV_.x);
  archive.Transfer(maxUV_.y);
}

}  // namespace morvex
