#include <morvex/TransformSceneItem.h>

#include <morvex/IRenderer.h>
#include <morvex/Property.h>

namespace morvex {

TransformSceneItem::TransformSceneItem(AbstractSceneItemFactory& factory)
    : BranchSceneItem(factory), transformChanged_("TransformChanged", true) {
  transformChanged_.SetSceneItem(*this);
}

TransformSceneItem::~TransformSceneItem() = default;

void TransformSceneItem::SetTransform(const Transform& transform) {
  transform_ = transform;
  transformChanged_.Emit();
}

const Transform& TransformSceneItem::GetTransform() const { return transform_; }

void TransformSceneItem::Render(double, IRenderer& renderer) {
  renderer.PushMatrix();
  renderer.MultiplyMatrix(Transform::ToMatrix4(transform_));
}

void TransformSceneItem::RenderPost(double, IRenderer& renderer) { renderer.PopMatrix(); }

void TransformSceneItem::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Transform&, AbstractProperty::TRANSFORM>(
      "Transform", Delegate0<const Transform&>(this, &TransformSceneItem::GetTransform),
      Delegate1<const Transform&, void>(this, &TransformSceneItem::SetTransform)));
}

void TransformSceneItem::ExtendSignalMap() {
  BranchSceneItem::ExtendSignalMap();
  if (signals_) signals_->push_back(&transformChanged_);
}

TransformSceneItem* CastSceneItemToTransformSceneItem(SceneItem* item) {
  return dynamic_cast<TransformSceneItem*>(item);
}

}  // namespace morvex
