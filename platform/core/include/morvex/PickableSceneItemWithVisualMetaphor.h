// A pickable item that has no geometry of its own (a light, an emitter) and is
// shown by another pickable item, its visual, drawn with this item's transform.
#pragma once

#include <morvex/PickableSceneItem.h>

namespace morvex {

class PickableSceneItemWithVisualMetaphor : public PickableSceneItem {
 public:
  explicit PickableSceneItemWithVisualMetaphor(AbstractSceneItemFactory&);
  // The pickable part only; the visual stays this item's own.
  PickableSceneItemWithVisualMetaphor& operator=(const PickableSceneItemWithVisualMetaphor&);
  // Releases the visual.
  ~PickableSceneItemWithVisualMetaphor() override;

  // Holds a reference; null clears.
  void SetVisual(PickableSceneItem*);
  PickableSceneItem* GetVisual() const;

  SceneItem& operator=(const SceneItem&) override;
  void Serialize(Archive&) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  // Draws the visual's geometry where this item is.
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  // The visual's bounded object; null without a visual.
  BoundedObject* GetBoundedObject() override;

 private:
  PickableSceneItem* visual_ = nullptr;
};

}  // namespace morvex
