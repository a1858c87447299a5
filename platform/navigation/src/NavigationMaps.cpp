// The library's own definitions of the navigation items' maps: the
// installed hook when there is one, else the base class's map only. They
// keep the library free of undefined symbols, so it loads alone.
#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/NavigationMapHooks.h>
#include <ext_Pathfinding/TiledNavMesh.h>

namespace morvex {

namespace {

NavigationMaps& Table() {
  static NavigationMaps table;
  return table;
}

}  // namespace

void NavigationMapHooks::Install(const NavigationMaps& maps) { Table() = maps; }
void NavigationMapHooks::Uninstall() { Table() = NavigationMaps(); }
const NavigationMaps& NavigationMapHooks::Installed() { return Table(); }

void NavMesh::ExtendPropertyMap() {
  if (auto hook = Table().navMeshProperties) return hook(*this);
  PickableSceneItem::ExtendPropertyMap();
}
void NavMesh::ExtendSignalMap() {
  if (auto hook = Table().navMeshSignals) return hook(*this);
  PickableSceneItem::ExtendSignalMap();
}
void NavMesh::ExtendSlotMap() {
  if (auto hook = Table().navMeshSlots) return hook(*this);
  PickableSceneItem::ExtendSlotMap();
}

void TiledNavMesh::ExtendPropertyMap() {
  if (auto hook = Table().tiledNavMeshProperties) return hook(*this);
  PickableSceneItemWithVisualMetaphor::ExtendPropertyMap();
}
void TiledNavMesh::ExtendSignalMap() {
  if (auto hook = Table().tiledNavMeshSignals) return hook(*this);
  PickableSceneItemWithVisualMetaphor::ExtendSignalMap();
}
void TiledNavMesh::ExtendSlotMap() {
  if (auto hook = Table().tiledNavMeshSlots) return hook(*this);
  PickableSceneItemWithVisualMetaphor::ExtendSlotMap();
}

void NavMeshCrowd::ExtendPropertyMap() {
  if (auto hook = Table().crowdProperties) hook(*this);
}
void NavMeshCrowd::ExtendSignalMap() {
  if (auto hook = Table().crowdSignals) hook(*this);
}
void NavMeshCrowd::ExtendSlotMap() {
  if (auto hook = Table().crowdSlots) hook(*this);
}

void NavMeshAgent::ExtendPropertyMap() {
  if (auto hook = Table().agentProperties) return hook(*this);
  PrefabricatedScene::ExtendPropertyMap();
}
void NavMeshAgent::ExtendSignalMap() {
  if (auto hook = Table().agentSignals) return hook(*this);
  PrefabricatedScene::ExtendSignalMap();
}
void NavMeshAgent::ExtendSlotMap() {
  if (auto hook = Table().agentSlots) return hook(*this);
  PrefabricatedScene::ExtendSlotMap();
}

}  // namespace morvex
