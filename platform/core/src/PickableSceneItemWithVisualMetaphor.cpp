#include <morvex/PickableSceneItemWithVisualMetaphor.h>

namespace morvex {

PickableSceneItemWithVisualMetaphor::PickableSceneItemWithVisualMetaphor(AbstractSceneItemFactory& factory)
    : PickableSceneItem(factory) {}

PickableSceneItemWithVisualMetaphor::~PickableSceneItemWithVisualMetaphor() { SetVisual(nullptr); }

PickableSceneItemWithVisualMetaphor& PickableSceneItemWithVisualMetaphor::operator=(
    const PickableSceneItemWithVisualMetaphor& other) {
  PickableSceneItem::operator=(other);
  return *this;
}

SceneItem& PickableSceneItemWithVisualMetaphor::operator=(const SceneItem& other) {
  return PickableSceneItem::operator=(other);
}

void PickableSceneItemWithVisualMetaphor::SetVisual(PickableSceneItem* visual) {
  if (visual == visual_) return;
  if (visual) visual->AddRef();
  PickableSceneItem* old = visual_;
  visual_ = visual;
  if (old) old->Release();
}

PickableSceneItem* PickableSceneItemWithVisualMetaphor::GetVisual() const { return visual_; }

void PickableSceneItemWithVisualMetaphor::Serialize(Archive& archive) { PickableSceneItem::Serialize(archive); }

void PickableSceneItemWithVisualMetaphor::ExtendPropertyMap() { PickableSceneItem::ExtendPropertyMap(); }

void PickableSceneItemWithVisualMetaphor::ExtendSignalMap() { PickableSceneItem::ExtendSignalMap(); }

void PickableSceneItemWithVisualMetaphor::ExtendSlotMap() { PickableSceneItem::ExtendSlotMap(); }

void PickableSceneItemWithVisualMetaphor::RenderPickable(double time, IRenderer& r, bool pickPass) {
  if (visual_) visual_->RenderPickable(time, r, pickPass);
}

BoundedObject* PickableSceneItemWithVisualMetaphor::GetBoundedObject() {
  return visual_ ? visual_->GetBoundedObject() : nullptr;
}

}  // namespace morvex
