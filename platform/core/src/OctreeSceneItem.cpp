#include <morvex/OctreeSceneItem.h>

namespace morvex {

OctreeSceneItem::OctreeSceneItem(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {}
OctreeSceneItem::~OctreeSceneItem() = default;

bool OctreeSceneItem::IsSceneManager() const { return true; }
void OctreeSceneItem::SetEnabled(bool enabled) { enabled_ = enabled; }
bool OctreeSceneItem::GetEnabled() const { return enabled_; }
void OctreeSceneItem::Enable() { SetEnabled(true); }
void OctreeSceneItem::Disable() { SetEnabled(false); }
void OctreeSceneItem::ToggleEnableDisable() { SetEnabled(!GetEnabled()); }

void OctreeSceneItem::SetStopDepth(int depth) { stopDepth_ = depth; }
int OctreeSceneItem::GetStopDepth() const { return stopDepth_; }
void OctreeSceneItem::SetOctreeType(Type type) { type_ = type; }
OctreeSceneItem::Type OctreeSceneItem::GetOctreeType() const { return type_; }
Octree& OctreeSceneItem::GetOctree() { return octree_; }
void OctreeSceneItem::SetAutoBuild(bool autoBuild) { autoBuild_ = autoBuild; }
bool OctreeSceneItem::GetAutoBuild() const { return autoBuild_; }

void OctreeSceneItem::Build() {
  octree_.objects_.clear();
  octree_.Build(octree_.GetCentre(), octree_.GetHalfWidth(), stopDepth_);
  for (int i = 0; i < GetChildCount(); ++i) {
    if (SceneItem* child = GetChildAtIndex(i)) octree_.InsertObject(*child);
  }
}

void OctreeSceneItem::InsertObject(SceneItem& item) { octree_.InsertObject(item); }
void OctreeSceneItem::RemoveObject(SceneItem& item) { octree_.FindAndRemoveObject(item, true); }
void OctreeSceneItem::SetDebug(bool debug) { debug_ = debug; }
bool OctreeSceneItem::GetDebug() const { return debug_; }
void OctreeSceneItem::SetDebugPickedOctants(bool debug) { debugPickedOctants_ = debug; }
bool OctreeSceneItem::GetDebugPickedOctants() const { return debugPickedOctants_; }
void OctreeSceneItem::OnSceneItemAboutToBeDestroyed(SceneItem& item) { octree_.FindAndRemoveObject(item, true); }
void OctreeSceneItem::OnSceneItemTransformChanged(SceneItem& item) {
  if (octree_.Contains(item)) octree_.ObjectMoved(item);
}
void OctreeSceneItem::OnSceneItemEmbeddedItemAdded(SceneItem& item) { octree_.InsertObject(item); }
void OctreeSceneItem::OnSceneItemEmbeddedItemRemoved(SceneItem& item) { octree_.FindAndRemoveObject(item, true); }
void OctreeSceneItem::SetDestroyOctreeCellsWhenEmpty(bool destroy) { destroyCellsWhenEmpty_ = destroy; }
bool OctreeSceneItem::GetDestroyOctreeCellsWhenEmpty() const { return destroyCellsWhenEmpty_; }

OctreeSceneItem* CastSceneItemToOctreeSceneItem(SceneItem* item) { return dynamic_cast<OctreeSceneItem*>(item); }

}  // namespace morvex
