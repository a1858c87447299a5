#include "DragStartTransforms.h"

#include "PropertyValueUndoRedoCommand.h"

#include <morvex/PickableManager.h>
#include <morvex/PickableSceneItem.h>

namespace {

// An item recorded at the press may have been destroyed since: only a live
// pickable with the same id is read.
bool IsAlive(morvex::PickableSceneItem* item, int id) {
  morvex::PickableManager& manager = morvex::PickableManager::GetInstance();
  for (int i = 0; i < manager.Count(); ++i)
    if (manager.ItemAtIndex(i) == item) return item->GetId() == id;
  return false;
}

}  // namespace

void DragStartTransforms::OnPress(const std::vector<morvex::PickableSceneItem*>& picked, bool dragUnderWay) {
  if (dragUnderWay) return;
  starts_.clear();
  for (morvex::PickableSceneItem* item : picked) starts_[item] = Start{item->GetId(), item->GetTransform()};
}

std::unique_ptr<QUndoCommand> DragStartTransforms::TakeCommand(bool moved) {
  std::map<morvex::PickableSceneItem*, Start> starts;
  starts.swap(starts_);
  if (!moved) return nullptr;
  std::vector<morvex::SceneItem*> items;
  std::vector<morvex::Transform> before, after;
  for (const auto& [item, start] : starts) {
    if (!IsAlive(item, start.id)) continue;
    items.push_back(item);
    before.push_back(start.transform);
    after.push_back(item->GetTransform());
  }
  if (items.empty()) return nullptr;
  return std::make_unique<PropertyValueUndoRedoCommand<morvex::Transform, morvex::SceneItem>>(items, "Transform",
                                                                                              before, after);
}
