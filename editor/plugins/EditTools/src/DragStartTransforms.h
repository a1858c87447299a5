// The transforms of the picked items when a drag started, turned into one
// undo command when the drag ends. Shared by the move and rotate tools.
#pragma once

#include <morvex/Transform.h>

#include <map>
#include <memory>
#include <vector>

class QUndoCommand;

namespace morvex {
class PickableSceneItem;
}

class DragStartTransforms {
 public:
  // A press records the picked items afresh, dropping what an earlier click
  // left; a press while a drag is under way keeps what its start recorded.
  void OnPress(const std::vector<morvex::PickableSceneItem*>& picked, bool dragUnderWay);
  // At the end of a drag: when it moved something, a "Transform" command
  // from the recorded transforms to the current ones of the items still
  // alive; otherwise null. The record is emptied either way.
  std::unique_ptr<QUndoCommand> TakeCommand(bool moved);
  bool Empty() const { return starts_.empty(); }

 private:
  struct Start {
    int id;
    morvex::Transform transform;
  };
  // Ordered by pointer value, the order the command lists the items in.
  std::map<morvex::PickableSceneItem*, Start> starts_;
};
