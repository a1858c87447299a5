// Every live pickable item and the current selection; finds the item under a
// screen location with the renderer's colour picking.
#pragma once

#include <vector>

namespace morvex {

class IRenderer;
class PickableSceneItem;

class PickableManager {
 public:
  static PickableManager& GetInstance();

  // Pickables add themselves when constructed and leave when destroyed; the
  // manager takes no reference. Adding twice keeps one entry.
  void Add(PickableSceneItem*);
  void Remove(PickableSceneItem*);
  int Count() const;
  PickableSceneItem* ItemAtIndex(int) const;

  // In pick order.
  const std::vector<PickableSceneItem*>& GetPickedItems() const;

  // Draws each visible, pickable candidate in its own colour id and reads the
  // id under (x, y). clearFirst clears colour and depth before the pass,
  // clearAfter clears them again so the pass never shows. No hit: null.
  PickableSceneItem* PickableAtLocation(double time, IRenderer&, int x, int y, bool clearFirst, bool clearAfter);
  PickableSceneItem* PickableAtLocation(const std::vector<PickableSceneItem*>& candidates, double time, IRenderer&,
                                        int x, int y, bool clearFirst, bool clearAfter);

  // Without addToSelection every other picked item is unpicked first; with
  // toggle an item already picked is unpicked instead. A null item without
  // addToSelection clears the selection.
  void DoPick(PickableSceneItem* item, bool addToSelection, bool toggle);
  void ClearPicked();
  void ResetForTests();

 private:
  PickableManager() = default;
  void Unpick(PickableSceneItem&);

  std::vector<PickableSceneItem*> items_;
  std::vector<PickableSceneItem*> picked_;

  friend class PickableSceneItem;
  // Called by a dying item: drops it from the selection without signalling.
  void Forget(PickableSceneItem*);
};

}  // namespace morvex
