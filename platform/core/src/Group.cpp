#include <morvex/Group.h>

namespace morvex {

Group::Group(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {}
Group::~Group() = default;
void Group::Render(double, IRenderer&) {}

Group* CastSceneItemToGroup(SceneItem* item) { return dynamic_cast<Group*>(item); }

}  // namespace morvex
