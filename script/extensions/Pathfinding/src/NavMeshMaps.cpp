// The one-tile navigation mesh's property, signal and slot maps.
#include <ext_Pathfinding/NavMesh.h>
#include <morvex/Slot.h>

#include "NavigationEnumNames.h"
#include "NavigationSettingsProperties.h"

namespace morvex {

void NavMesh::ExtendPropertyMap() {
  PickableSceneItem::ExtendPropertyMap();
  properties_->push_back(
      new TypedProperty<Mesh*, AbstractProperty::MESH>("Mesh", {this, &NavMesh::GetMesh}, {this, &NavMesh::SetMesh}));
  properties_->push_back(
      new EnumProperty<DrawMode>("DrawMode", {this, &NavMesh::GetDrawMode}, {this, &NavMesh::SetDrawMode}));
  AppendSettingsProperties(*this, *properties_);
}

void NavMesh::ExtendSignalMap() { PickableSceneItem::ExtendSignalMap(); }

void NavMesh::ExtendSlotMap() {
  PickableSceneItem::ExtendSlotMap();
  slots_->push_back(new VoidSlotForSceneItem(this, "Build", {this, &NavMesh::Build}, false));
}

}  // namespace morvex
