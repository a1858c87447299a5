// The editor the tools work in: one edited scene, its undo stack, and a log
// of the additions and removals the tools asked for.
#pragma once

#include <morvexeditorlib/AbstractVantrel.h>

#include <QUndoStack>

#include <vector>

class Vantrel : public AbstractVantrel {
 public:
  explicit Vantrel(morvex::SceneItem* scene = nullptr);
  ~Vantrel() override;

  void SetScene(morvex::SceneItem* scene);
  morvex::SceneItem* GetScene() const;

  // Under a branch parent the item is appended to it; with no parent it goes
  // under the scene, except an embedded item, which its owner keeps and which
  // is only recorded. A null item does nothing.
  void AddSceneItem(morvex::SceneItem* item, morvex::SceneItem* parent) override;
  // The item leaves its parent, which releases it; the call is recorded.
  void RemoveSceneItem(morvex::SceneItem* item) override;
  QUndoStack* GetUndoStack() override;

  struct Call {
    enum Kind { Add, Remove } kind;
    morvex::SceneItem* item;
    morvex::SceneItem* parent;
  };
  // In call order.
  const std::vector<Call>& GetCalls() const;

 private:
  morvex::SceneItem* scene_;
  QUndoStack undoStack_;
  std::vector<Call> calls_;
};
