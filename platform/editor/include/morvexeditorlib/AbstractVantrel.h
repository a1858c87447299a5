// The editor as plug-ins see it: adds and removes scene items and holds the
// undo stack on which tools push their commands.
#pragma once

class QUndoStack;

namespace morvex {
class SceneItem;
}

class AbstractVantrel {
 public:
  virtual ~AbstractVantrel();
  // parent may be null: the editor chooses where the item goes.
  virtual void AddSceneItem(morvex::SceneItem* item, morvex::SceneItem* parent) = 0;
  virtual void RemoveSceneItem(morvex::SceneItem* item) = 0;
  // Pushing a command runs its redo.
  virtual QUndoStack* GetUndoStack() = 0;
};
