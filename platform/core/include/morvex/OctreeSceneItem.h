// A branch that sorts its items into an octree for culling and picking; this
// stand-in keeps the tree's settings and whether it is enabled.
#pragma once

#include <morvex/BranchSceneItem.h>

namespace morvex {

class OctreeSceneItem : public BranchSceneItem {
 public:
  enum Type { Static, Dynamic };

  explicit OctreeSceneItem(AbstractSceneItemFactory&);
  ~OctreeSceneItem() override;

  virtual bool IsSceneManager() const;  // true
  virtual void SetEnabled(bool enabled);
  virtual bool GetEnabled() const;
  virtual void Enable();
  virtual void Disable();
  virtual void ToggleEnableDisable();

  void SetStopDepth(int depth);
  int GetStopDepth() const;
  void SetOctreeType(Type type);
  Type GetOctreeType() const;

 private:
  bool enabled_ = true;
  int stopDepth_ = 4;
  Type type_ = Static;
};

OctreeSceneItem* CastSceneItemToOctreeSceneItem(SceneItem*);  // another class: null

}  // namespace morvex
