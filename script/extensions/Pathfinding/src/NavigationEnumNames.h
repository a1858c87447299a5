// The names the editor shows for the navigation enumerations. Declared for
// every source that makes an enumeration property of them; defined once in
// NavigationEnumNames.cpp.
#pragma once

#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Property.h>

namespace morvex {

template <>
AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<NavMesh::DrawMode>::Get();
template <>
AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<NavMesh::PartitionType>::Get();
template <>
AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<TiledNavMesh::PartitionType>::Get();

}  // namespace morvex
