// The library's core plug-in: the factories of its four item classes.
#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>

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
  int GetSceneItemFactoryCount() override { return factories_.Count(); }
  AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) override { return factories_[clsid]; }
  AbstractSceneItemFactory* GetSceneItemFactory(int index) override { return factories_[index]; }

 private:
  SceneItemFactoryManager factories_;
};

}  // namespace

}  // namespace morvex::navigation

extern "C" morvex::SceneItemPlugin* GetPlugin() {
  static morvex::navigation::PathfindingPlugin plugin;
  return &plugin;
}
