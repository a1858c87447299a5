#include <morvexeditorlib/Vantrel.h>

#include <morvex/BranchSceneItem.h>
#include <morvex/SceneItem.h>

Vantrel::Vantrel(morvex::SceneItem* scene) : scene_(scene) {}

Vantrel::~Vantrel() = default;

void Vantrel::SetScene(morvex::SceneItem* scene) { scene_ = scene; }

morvex::SceneItem* Vantrel::GetScene() const { return scene_; }

void Vantrel::AddSceneItem(morvex::SceneItem* item, morvex::SceneItem* parent) {
  if (!item) return;
  calls_.push_back({Call::Add, item, parent});
  morvex::SceneItem* target = parent;
  if (!target) {
    if (item->GetIsEmbeddedItem()) return;
    target = scene_;
  }
  if (target && target->GetIsBranch()) target->InsertChildAtIndex(*item, -1);
}

void Vantrel::RemoveSceneItem(morvex::SceneItem* item) {
  if (!item) return;
  morvex::BranchSceneItem* parent = item->GetParent();
  calls_.push_back({Call::Remove, item, parent});
  if (parent) parent->RemoveChild(*item, true);
}

QUndoStack* Vantrel::GetUndoStack() { return &undoStack_; }

const std::vector<Vantrel::Call>& Vantrel::GetCalls() const { return calls_; }
