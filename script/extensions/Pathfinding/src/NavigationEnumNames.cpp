#include "NavigationEnumNames.h"

namespace morvex {

namespace {

// The editor's word for the layered partition differs from the enumerator's.
AbstractEnumProperty::ENUM_NAME_VALUES PartitionNames() { return {{"Watershed", 0}, {"Monotone", 1}, {"Layered", 2}}; }

}  // namespace

template <>
AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<NavMesh::DrawMode>::Get() {
  return {{"None", NavMesh::DrawMode_None},
          {"InputMesh", NavMesh::DrawMode_InputMesh},
          {"NavMesh", NavMesh::DrawMode_NavMesh},
          {"NavMeshDetail", NavMesh::DrawMode_NavMeshDetail}};
}

template <>
AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<NavMesh::PartitionType>::Get() {
  return PartitionNames();
}

template <>
AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<TiledNavMesh::PartitionType>::Get() {
  return PartitionNames();
}

}  // namespace morvex
