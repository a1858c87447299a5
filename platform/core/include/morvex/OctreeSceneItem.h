// A branch that sorts its items into an octree for culling and picking; this
// stand-in keeps the tree's settings, whether it is enabled, and the items
// filed in its (flat) octree.
#pragma once

#include <morvex/BranchSceneItem.h>
#include <morvex/Octree.h>

namespace morvex {

class OctreeSceneItem : public BranchSceneItem {
 public:
  // A fixed underlying type: scripts pass any number through unchecked.
  enum Type : int { Static, Dynamic };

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
  Octree& GetOctree();
  void SetAutoBuild(bool);
  bool GetAutoBuild() const;
  // Files every child in a fresh octree of the stop depth.
  void Build();
  void InsertObject(SceneItem&);
  void RemoveObject(SceneItem&);
  void SetDebug(bool);
  bool GetDebug() const;
  void SetDebugPickedOctants(bool);
  bool GetDebugPickedOctants() const;
  // The notices that keep the octree current.
  void OnSceneItemAboutToBeDestroyed(SceneItem&);
  void OnSceneItemTransformChanged(SceneItem&);
  void OnSceneItemEmbeddedItemAdded(SceneItem&);
  void OnSceneItemEmbeddedItemRemoved(SceneItem&);
  void SetDestroyOctreeCellsWhenEmpty(bool);
  bool GetDestroyOctreeCellsWhenEmpty() const;

 private:
  bool enabled_ = true;
  int stopDepth_ = 4;
  Type type_ = Static;
  bool autoBuild_ = true;
  bool debug_ = false;
  bool debugPickedOctants_ = false;
  bool destroyCellsWhenEmpty_ = true;
  Octree octree_;
};

OctreeSceneItem* CastSceneItemToOctreeSceneItem(SceneItem*);  // another class: null

}  // namespace morvex
