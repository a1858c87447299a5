// The tiled navigation mesh's property, signal and slot maps.
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Slot.h>

#include "NavigationEnumNames.h"
#include "NavigationSettingsProperties.h"

namespace morvex {

void TiledNavMesh::ExtendPropertyMap() {
  PickableSceneItemWithVisualMetaphor::ExtendPropertyMap();
  properties_->push_back(new TypedProperty<bool, AbstractProperty::BOOL>(
      "ShowNavMesh", {this, &TiledNavMesh::GetShowNavMesh}, {this, &TiledNavMesh::SetShowNavMesh}));
  AppendSettingsProperties(*this, *properties_);
}

void TiledNavMesh::ExtendSignalMap() { PickableSceneItemWithVisualMetaphor::ExtendSignalMap(); }

void TiledNavMesh::ExtendSlotMap() {
  PickableSceneItemWithVisualMetaphor::ExtendSlotMap();
  slots_->push_back(new VoidSlotForSceneItem(this, "Build", {this, &TiledNavMesh::Build}, false));
}

// The library copies the limit into a constant of its own; this is its one
// definition, for callers that take its address.
const int TiledNavMesh::MAX_OFFMESH_CONNECTIONS;

}  // namespace morvex
