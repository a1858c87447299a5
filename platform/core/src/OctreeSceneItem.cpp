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

OctreeSceneItem* CastSceneItemToOctreeSceneItem(SceneItem* item) { return dynamic_cast<OctreeSceneItem*>(item); }

}  // namespace morvex
