#include <morvex/PickableSceneItem.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/Material.h>
#include <morvex/MaterialManager.h>
#include <morvex/PickableManager.h>
#include <morvex/Property.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/PickableSceneItem";

const char* const kMaterialCLSID = "{9281AEBB-E2CF-4adf-AB4B-60187B395414}";

enum PickableFlags : uint8_t {
  FlagPickable = 1,
  FlagVisible = 2,
  FlagShowBox = 4,
  FlagShowSphere = 8,
  FlagIgnoreParent = 16,
  FlagOccluder = 32
};

float LargestScale(const Matrix4& m) {
  return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

PickableSceneItem::PickableSceneItem(AbstractSceneItemFactory& factory)
    : SceneItem(factory),
      onPicked_("OnPicked", false),
      onUnpicked_("OnUnpicked", false),
      onTransformChanged_("OnTransformChanged", false) {
  onPicked_.SetSceneItem(*this);
  onUnpicked_.SetSceneItem(*this);
  onTransformChanged_.SetSceneItem(*this);
  renderKeyFields_.worldPosition = Vector3(worldMatrix_[3]);
  PickableManager::GetInstance().Add(this);
}

PickableSceneItem::~PickableSceneItem() {
  PickableManager::GetInstance().Forget(this);
  for (PickableSceneItem* child : std::vector<PickableSceneItem*>(transformChildren_))
    child->LinkTransformParent(nullptr);
  // No notification from a dying item: only unhook it from its parent.
  if (transformParent_) {
    auto& siblings = transformParent_->transformChildren_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  ForgetOcclusionQuery();
  if (material_) {
    UnlinkMaterialUser();
    material_->Release();
  }
}

PickableSceneItem& PickableSceneItem::operator=(const PickableSceneItem& other) {
  if (&other == this) return *this;
  SceneItem::operator=(other);
  SetMaterial(other.GetMaterial());
  pickable_ = other.pickable_;
  renderKeyFields_.visible = other.renderKeyFields_.visible;
  occluder_ = other.occluder_;
  showBoundingBox_ = other.showBoundingBox_;
  showBoundingSphere_ = other.showBoundingSphere_;
  ignoreParentTransforms_ = other.ignoreParentTransforms_;
  transform_ = other.transform_;
  OnTransformChanged();
  return *this;
}

SceneItem& PickableSceneItem::operator=(const SceneItem& other) {
  if (&other == this) return *this;
  if (auto* pickable = dynamic_cast<const PickableSceneItem*>(&other)) return PickableSceneItem::operator=(*pickable);
  return SceneItem::operator=(other);
}

bool PickableSceneItem::GetIsPickableSceneItem() const { return true; }

void PickableSceneItem::Render2Pre(double time, IRenderer& r) { SceneItem::Render2Pre(time, r); }

void PickableSceneItem::Render2Post(double time, IRenderer& r) { SceneItem::Render2Post(time, r); }

void PickableSceneItem::RenderEnqueue(double, IRenderer& r) {
  if (renderKeyFields_.visible) r.AttachToRenderStream(*this);
}

void PickableSceneItem::Render(double time, IRenderer& r) {
  if (!renderKeyFields_.visible) return;
  r.PushMatrix();
  r.MultiplyMatrix(GetWorldMatrix());
  const bool query = occluder_ && SDK::GetInstance().GetSceneSettings().enableOcclusion;
  if (query) BeginOcclusionQuery(r);
  Material* material = GetApplyMaterial() ? GetMaterial() : nullptr;
  if (material) material->Render(time, r);
  RenderPickable(time, r, false);
  if (material) material->ResetRendererState(r);
  if (query) EndOcclusionQuery(r);
  if (showBoundingBox_ || showBoundingSphere_) {
    // In item space: the world matrix is current.
    if (BoundedObject* bounds = GetBoundedObject()) {
      if (showBoundingBox_) r.Render(bounds->GetBoundingBox());
      if (showBoundingSphere_) r.Render(bounds->GetBoundingSphere());
    }
  }
  r.PopMatrix();
}

void PickableSceneItem::RenderPickable(double, IRenderer&, bool) {}

void PickableSceneItem::RenderPickPass(double time, IRenderer& r) {
  r.PushMatrix();
  r.MultiplyMatrix(GetWorldMatrix());
  RenderPickable(time, r, true);
  r.PopMatrix();
}

void PickableSceneItem::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  if (archive.IsLoading()) {
    Vector3 position, scale;
    Quaternion orientation;
    int32_t materialId = 0;
    uint8_t flags = 0;
    archive.ReadVector3(position);
    archive.ReadQuaternion(orientation);
    archive.ReadVector3(scale);
    archive.ReadInt32(materialId);
    archive.ReadByte(flags);
    pickable_ = (flags & FlagPickable) != 0;
    renderKeyFields_.visible = (flags & FlagVisible) != 0;
    showBoundingBox_ = (flags & FlagShowBox) != 0;
    showBoundingSphere_ = (flags & FlagShowSphere) != 0;
    ignoreParentTransforms_ = (flags & FlagIgnoreParent) != 0;
    occluder_ = (flags & FlagOccluder) != 0;
    savedMaterialId_ = materialId;
    // Stock materials and materials loaded before this item are live already;
    // the rest are found once the whole scene is loaded.
    SetMaterial(materialId != 0 ? MaterialManager::GetInstance().ItemWithId(materialId) : nullptr);
    transform_ = Transform(position, orientation, scale);
    OnTransformChanged();
  } else {
    archive.WriteVector3(transform_.Position());
    archive.WriteQuaternion(transform_.Orientation());
    archive.WriteVector3(transform_.Scale());
    archive.WriteInt32(material_ ? material_->GetId() : 0);
    uint8_t flags = 0;
    if (pickable_) flags |= FlagPickable;
    if (renderKeyFields_.visible) flags |= FlagVisible;
    if (showBoundingBox_) flags |= FlagShowBox;
    if (showBoundingSphere_) flags |= FlagShowSphere;
    if (ignoreParentTransforms_) flags |= FlagIgnoreParent;
    if (occluder_) flags |= FlagOccluder;
    archive.WriteByte(flags);
  }
}

void PickableSceneItem::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  SceneItem::OnSceneItemsLoaded(serialiser);
  if (savedMaterialId_ == 0) return;
  if (auto* loaded = dynamic_cast<Material*>(serialiser.GetSceneItemById(savedMaterialId_)))
    SetMaterial(loaded);
  else if (!material_)
    SetMaterial(MaterialManager::GetInstance().ItemWithId(savedMaterialId_));
  savedMaterialId_ = 0;
}

BoundedObject* PickableSceneItem::GetBoundedObjectInWorld() {
  BoundedObject* local = GetBoundedObject();
  if (!local) return nullptr;
  const Matrix4& world = GetWorldMatrix();
  const Vector3& lo = local->GetBoundingBox().GetMin();
  const Vector3& hi = local->GetBoundingBox().GetMax();
  Vector3 min(0.0f), max(0.0f);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
    const Vector3 w = Vector3(world * Vector4(p, 1.0f));
    min = corner == 0 ? w : glm::min(min, w);
    max = corner == 0 ? w : glm::max(max, w);
  }
  boundedObjectInWorld_.SetBoundingBox(min, max);
  const BoundingSphere& sphere = local->GetBoundingSphere();
  boundedObjectInWorld_.SetBoundingSphere(Vector3(world * Vector4(sphere.Center(), 1.0f)),
                                          sphere.Radius() * LargestScale(world));
  return &boundedObjectInWorld_;
}

void PickableSceneItem::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Transform&, AbstractProperty::TRANSFORM>(
      "Transform", Delegate0<const Transform&>(this, &PickableSceneItem::GetTransform),
      Delegate1<const Transform&, void>(this, &PickableSceneItem::SetTransform)));
  properties_->push_back(new SceneItemDerivedProperty<Material>(
      "Material", SceneItemType::Material, kMaterialCLSID, Delegate0<Material*>(this, &PickableSceneItem::GetMaterial),
      Delegate1<Material*, void>(this, &PickableSceneItem::SetMaterial)));
  properties_->push_back(new TypedProperty<bool, AbstractProperty::BOOL>(
      "Visible", Delegate0<bool>(this, &PickableSceneItem::GetIsVisible),
      Delegate1<bool, void>(this, &PickableSceneItem::SetIsVisible)));
  properties_->push_back(new TypedProperty<bool, AbstractProperty::BOOL>(
      "Pickable", Delegate0<bool>(this, &PickableSceneItem::GetIsPickable),
      Delegate1<bool, void>(this, &PickableSceneItem::SetIsPickable)));
}

void PickableSceneItem::ExtendSignalMap() {
  SceneItem::ExtendSignalMap();
  if (!signals_) return;
  signals_->push_back(&onPicked_);
  signals_->push_back(&onUnpicked_);
  signals_->push_back(&onTransformChanged_);
}

void PickableSceneItem::ExtendSlotMap() { SceneItem::ExtendSlotMap(); }

void PickableSceneItem::SetMaterial(Material* material) {
  if (material == material_) return;
  if (material) material->AddRef();
  Material* old = material_;
  if (old) UnlinkMaterialUser();
  material_ = material;
  if (material) LinkMaterialUser();
  UpdateMaterialKeyFields();
  if (old) old->Release();
}

void PickableSceneItem::LinkMaterialUser() {
  previousMaterialUser_ = nullptr;
  nextMaterialUser_ = material_->firstUser_;
  if (nextMaterialUser_) nextMaterialUser_->previousMaterialUser_ = this;
  material_->firstUser_ = this;
}

void PickableSceneItem::UnlinkMaterialUser() {
  if (previousMaterialUser_)
    previousMaterialUser_->nextMaterialUser_ = nextMaterialUser_;
  else
    material_->firstUser_ = nextMaterialUser_;
  if (nextMaterialUser_) nextMaterialUser_->previousMaterialUser_ = previousMaterialUser_;
  previousMaterialUser_ = nextMaterialUser_ = nullptr;
}

void PickableSceneItem::UpdateMaterialKeyFields() {
  if (!material_) {
    renderKeyFields_.material = 0;
  } else if (material_->GetIsTransparent()) {
    renderKeyFields_.material = RenderKeyFields::TransparentMaterial;
  } else {
    renderKeyFields_.material = static_cast<uint32_t>(material_->GetId());
  }
}

// A material destroyed while items still hold it (Destroy deletes whatever
// the reference count) leaves them without one rather than pointing at freed
// memory; the reference they held went with it.
void PickableSceneItem::ForgetDestroyedMaterial() {
  material_ = nullptr;
  previousMaterialUser_ = nextMaterialUser_ = nullptr;
  UpdateMaterialKeyFields();
}

Material* PickableSceneItem::GetMaterial() const { return material_; }

bool PickableSceneItem::GetIsTransparent() const {
  const Material* material = GetMaterial();
  return material && material->GetIsTransparent();
}

bool PickableSceneItem::GetApplyMaterial() const { return applyMaterial_; }

bool PickableSceneItem::PickTest(int id) const { return pickable_ && renderKeyFields_.visible && id == GetId(); }

float PickableSceneItem::GetDistanceFromPoint(const Vector3& point) {
  return std::sqrt(GetSquaredDistanceFromPoint(point));
}

void PickableSceneItem::SetTransformParent(PickableSceneItem* parent) { LinkTransformParent(parent); }

void PickableSceneItem::OnTransformChanged() {
  UpdateWorldMatrices();
  // A copy, since a child may unlink itself; most items have no children.
  if (!transformChildren_.empty()) {
    for (PickableSceneItem* child : std::vector<PickableSceneItem*>(transformChildren_)) child->OnTransformChanged();
  }
  onTransformChanged_.Emit(*this);
}

void PickableSceneItem::UpdateWorldMatrices() {
  if (transformParent_ && !ignoreParentTransforms_) {
    worldMatrix_ = transformParent_->worldMatrix_ * Transform::ToMatrix4(transform_);
  } else {
    Transform::ToMatrix4(transform_, worldMatrix_);
  }
  renderKeyFields_.worldPosition = Vector3(worldMatrix_[3]);
  worldMatrixInverseStale_ = true;
}

void PickableSceneItem::LinkTransformParent(PickableSceneItem* parent) {
  if (parent == transformParent_) return;
  for (PickableSceneItem* p = parent; p; p = p->transformParent_) {
    if (p == this) MORVEX_THROW("A pickable item cannot follow its own transform (transform parent cycle)");
  }
  if (transformParent_) {
    auto& siblings = transformParent_->transformChildren_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  transformParent_ = parent;
  if (parent) parent->transformChildren_.push_back(this);
  OnTransformChanged();
}

bool PickableSceneItem::GetIsPickable() const { return pickable_; }
void PickableSceneItem::SetIsPickable(bool pickable) { pickable_ = pickable; }
bool PickableSceneItem::GetPicked() const { return picked_; }
void PickableSceneItem::SetPicked(bool picked) { picked_ = picked; }
bool PickableSceneItem::GetIsVisible() const { return renderKeyFields_.visible; }
void PickableSceneItem::SetIsVisible(bool visible) { renderKeyFields_.visible = visible; }
bool PickableSceneItem::GetIsOccluder() const { return occluder_; }

void PickableSceneItem::SetIsOccluder(bool occluder) {
  occluder_ = occluder;
  if (!occluder) occluded_ = false;
}

bool PickableSceneItem::GetIsOccluded() const { return occluded_; }
int PickableSceneItem::GetOcclusionQuerySampleCount() const { return occlusionSampleCount_; }
bool PickableSceneItem::GetShowBoundingBox() const { return showBoundingBox_; }
void PickableSceneItem::SetShowBoundingBox(bool show) { showBoundingBox_ = show; }
bool PickableSceneItem::GetShowBoundingSphere() const { return showBoundingSphere_; }
void PickableSceneItem::SetShowBoundingSphere(bool show) { showBoundingSphere_ = show; }
bool PickableSceneItem::GetIgnoreParentTransforms() const { return ignoreParentTransforms_; }

void PickableSceneItem::SetIgnoreParentTransforms(bool ignore) {
  if (ignore == ignoreParentTransforms_) return;
  ignoreParentTransforms_ = ignore;
  OnTransformChanged();
}

void PickableSceneItem::SetApplyMaterial(bool apply) { applyMaterial_ = apply; }

void PickableSceneItem::SetTransform(const Transform& transform) {
  transform_ = transform;
  OnTransformChanged();
}

void PickableSceneItem::SetTransformPosition(const Vector3& position) {
  transform_.Position(position);
  OnTransformChanged();
}

void PickableSceneItem::SetTransformOrientation(const Quaternion& orientation) {
  transform_.Orientation(orientation);
  OnTransformChanged();
}

void PickableSceneItem::SetTransformScale(const Vector3& scale) {
  transform_.Scale(scale);
  OnTransformChanged();
}

const Transform& PickableSceneItem::GetTransform() const { return transform_; }
const Vector3& PickableSceneItem::GetTransformPosition() const { return transform_.Position(); }
const Quaternion& PickableSceneItem::GetTransformOrientation() const { return transform_.Orientation(); }
const Vector3& PickableSceneItem::GetTransformScale() const { return transform_.Scale(); }
const Matrix4& PickableSceneItem::GetWorldMatrix() { return worldMatrix_; }
const Matrix4& PickableSceneItem::GetWorldMatrix() const { return worldMatrix_; }
const Matrix4& PickableSceneItem::GetWorldMatrixInverse() {
  return static_cast<const PickableSceneItem*>(this)->GetWorldMatrixInverse();
}

const Matrix4& PickableSceneItem::GetWorldMatrixInverse() const {
  if (worldMatrixInverseStale_) {
    worldMatrixInverse_ = glm::inverse(worldMatrix_);
    worldMatrixInverseStale_ = false;
  }
  return worldMatrixInverse_;
}

float PickableSceneItem::GetSquaredDistanceFromPoint(const Vector3& point) const {
  const Vector3 d = Vector3(worldMatrix_[3]) - point;
  return glm::dot(d, d);
}

void PickableSceneItem::SetParentPickable(PickableSceneItem* parent) { LinkTransformParent(parent); }
PickableSceneItem* PickableSceneItem::GetParentPickable() const { return transformParent_; }

void PickableSceneItem::BeginOcclusionQuery(IRenderer& r) {
  if (occlusionQueryRenderer_ != &r) {
    ForgetOcclusionQuery();
    occlusionQuery_ = r.CreateOcclusionQuery();
    occlusionQueryRenderer_ = &r;
  } else if (r.GetOcclusionQueryResult(occlusionQuery_, IRenderer::QueryResultAvailable) != 0) {
    // The previous frame's answer: read before the query is reused.
    occlusionSampleCount_ = r.GetOcclusionQueryResult(occlusionQuery_, IRenderer::QueryResult);
    occluded_ = occlusionSampleCount_ == 0;
  }
  r.BeginOcclusionQuery(occlusionQuery_);
}

void PickableSceneItem::EndOcclusionQuery(IRenderer& r) { r.EndOcclusionQuery(); }

void PickableSceneItem::ForgetOcclusionQuery() {
  // A query belongs to the renderer that made it; one that is gone took it along.
  if (occlusionQueryRenderer_ && occlusionQueryRenderer_ == &SDK::GetInstance().GetRenderer())
    occlusionQueryRenderer_->DestroyOcclusionQuery(occlusionQuery_);
  occlusionQuery_ = 0;
  occlusionQueryRenderer_ = nullptr;
}

}  // namespace morvex
