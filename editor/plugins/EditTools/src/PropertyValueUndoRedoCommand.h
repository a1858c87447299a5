// One undoable change of one property on several items. Items are named by
// id and found again in the SDK's scene, so a command outlives the items it
// names: an item that is gone is skipped.
#pragma once

#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include <QUndoCommand>

#include <string>
#include <vector>

template <class Value, class Item>
class PropertyValueUndoRedoCommand : public QUndoCommand {
 public:
  PropertyValueUndoRedoCommand(const std::vector<Item*>& items, const std::string& property,
                               const std::vector<Value>& oldValues, const std::vector<Value>& newValues,
                               QUndoCommand* parent = nullptr)
      : QUndoCommand(QString::fromStdString(property), parent),
        property_(property),
        oldValues_(oldValues),
        newValues_(newValues) {
    for (Item* item : items) ids_.push_back(item->GetId());
  }

  void undo() override { Apply(oldValues_); }
  void redo() override { Apply(newValues_); }

  const std::vector<int>& GetIds() const { return ids_; }

 private:
  void Apply(const std::vector<Value>& values) {
    morvex::SceneItem* scene = morvex::SDK::GetInstance().GetScene();
    if (!scene) return;
    for (std::size_t i = 0; i < ids_.size() && i < values.size(); ++i) {
      if (morvex::SceneItem* item = scene->Find(ids_[i])) item->SetPropertyValueByName(property_.c_str(), values[i]);
    }
  }

  std::vector<int> ids_;
  std::string property_;
  std::vector<Value> oldValues_, newValues_;
};
