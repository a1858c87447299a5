// The library's core plug-in: the factories of its four item classes.
#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/PluginEntry.h>

#include "PathfindingIds.h"

namespace morvex::navigation {

namespace {

class PathfindingPlugin : public SceneItemPlugin {
 public:
  std::string GetPluginId() override { return PluginId; }
  // The factories exist once, however often the plug-in is initialised.
  void Initialise() override {
    if (factories_.Count() > 0) return;
    const uint8_t pickable = AbstractSceneItemFactory::IsPickableSceneItem;
    factories_.Add(
        *new SceneItemFactory<NavMesh>(SceneItemType::Extension, NavMeshClsid, "NavMesh", NavigationGroup, pickable));
    factories_.Add(*new SceneItemFactory<TiledNavMesh>(SceneItemType::Extension, TiledNavMeshClsid, "TiledNavMesh",
                                                       NavigationGroup, pickable));
    factories_.Add(
        *new SceneItemFactory<NavMeshCrowd>(SceneItemType::Extension, CrowdClsid, "NavMeshCrowd", NavigationGroup, 0));
    factories_.Add(*new SceneItemFactory<NavMeshAgent>(SceneItemType::Extension, AgentClsid, "NavMeshAgent",
                                                       NavigationGroup, pickable));
  }
  void RegisterSystems() override {}
  MORVEX_PLUGIN_FACTORIES(factories_)

 private:
  SceneItemFactoryManager factories_;
};

}  // namespace

}  // namespace morvex::navigation

MORVEX_PLUGIN_ENTRY(morvex::navigation::PathfindingPlugin)
