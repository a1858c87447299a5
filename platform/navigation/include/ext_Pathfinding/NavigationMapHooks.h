// Where the module that defines the navigation items' property, signal and
// slot maps plugs them in. The library's own definitions of the twelve map
// functions call the installed function when there is one and otherwise do
// only the base class's map, so the library loads and works alone.
#pragma once

#include <ext_Pathfinding/PathfindingExport.h>

namespace morvex {

class NavMesh;
class TiledNavMesh;
class NavMeshCrowd;
class NavMeshAgent;

struct NavigationMaps {
  // Each must do the whole map, base class included, and must not call the
  // item's map virtually (that would come back here).
  void (*navMeshProperties)(NavMesh&) = nullptr;
  void (*navMeshSignals)(NavMesh&) = nullptr;
  void (*navMeshSlots)(NavMesh&) = nullptr;
  void (*tiledNavMeshProperties)(TiledNavMesh&) = nullptr;
  void (*tiledNavMeshSignals)(TiledNavMesh&) = nullptr;
  void (*tiledNavMeshSlots)(TiledNavMesh&) = nullptr;
  void (*crowdProperties)(NavMeshCrowd&) = nullptr;
  void (*crowdSignals)(NavMeshCrowd&) = nullptr;
  void (*crowdSlots)(NavMeshCrowd&) = nullptr;
  void (*agentProperties)(NavMeshAgent&) = nullptr;
  void (*agentSignals)(NavMeshAgent&) = nullptr;
  void (*agentSlots)(NavMeshAgent&) = nullptr;
};

class MORVEX_PATHFINDING_API NavigationMapHooks {
 public:
  // Replaces the whole table; entries left null fall back to the base maps.
  static void Install(const NavigationMaps&);
  // Back to the base maps only. Items whose maps are already built keep them.
  static void Uninstall();
  static const NavigationMaps& Installed();
};

}  // namespace morvex
