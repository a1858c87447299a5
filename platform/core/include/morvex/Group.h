// A plain grouping branch (type Group); the traversal renders its children.
#pragma once

#include <morvex/BranchSceneItem.h>

namespace morvex {

class Group : public BranchSceneItem {
 public:
  explicit Group(AbstractSceneItemFactory&);
  ~Group() override;
  void Render(double time, IRenderer&) override;  // nothing
};

Group* CastSceneItemToGroup(SceneItem*);  // another class: null

}  // namespace morvex
