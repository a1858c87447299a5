// Sends the library's own map definitions to this module's maps while the
// module is loaded, whichever definition an item's vtable reached.
#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/NavigationMapHooks.h>
#include <ext_Pathfinding/TiledNavMesh.h>

namespace {

// Each hook names the map it means without a virtual call, which would come
// back to the library's definition and so to the hook.
morvex::NavigationMaps ModuleMaps() {
  using namespace morvex;
  NavigationMaps maps;
  maps.navMeshProperties = [](NavMesh& m) { m.NavMesh::ExtendPropertyMap(); };
  maps.navMeshSignals = [](NavMesh& m) { m.NavMesh::ExtendSignalMap(); };
  maps.navMeshSlots = [](NavMesh& m) { m.NavMesh::ExtendSlotMap(); };
  maps.tiledNavMeshProperties = [](TiledNavMesh& m) { m.TiledNavMesh::ExtendPropertyMap(); };
  maps.tiledNavMeshSignals = [](TiledNavMesh& m) { m.TiledNavMesh::ExtendSignalMap(); };
  maps.tiledNavMeshSlots = [](TiledNavMesh& m) { m.TiledNavMesh::ExtendSlotMap(); };
  maps.crowdProperties = [](NavMeshCrowd& c) { c.NavMeshCrowd::ExtendPropertyMap(); };
  maps.crowdSignals = [](NavMeshCrowd& c) { c.NavMeshCrowd::ExtendSignalMap(); };
  maps.crowdSlots = [](NavMeshCrowd& c) { c.NavMeshCrowd::ExtendSlotMap(); };
  maps.agentProperties = [](NavMeshAgent& a) { a.NavMeshAgent::ExtendPropertyMap(); };
  maps.agentSignals = [](NavMeshAgent& a) { a.NavMeshAgent::ExtendSignalMap(); };
  maps.agentSlots = [](NavMeshAgent& a) { a.NavMeshAgent::ExtendSlotMap(); };
  return maps;
}

struct Installer {
  Installer() { morvex::NavigationMapHooks::Install(ModuleMaps()); }
  ~Installer() { morvex::NavigationMapHooks::Uninstall(); }
} installer;

}  // namespace
