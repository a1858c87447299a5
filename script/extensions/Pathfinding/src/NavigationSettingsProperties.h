// The Recast settings both navigation meshes list as properties, in the
// editor's order and with the editor's names, which differ from some
// accessors' names.
#pragma once

#include <morvex/Property.h>

namespace morvex {

template <class Mesh>
void AppendSettingsProperties(Mesh& m, PROPERTIES& out) {
  using F = TypedProperty<float, AbstractProperty::FLOAT>;
  out.push_back(new F("CellSize", {&m, &Mesh::GetCellSize}, {&m, &Mesh::SetCellSize}));
  out.push_back(new F("CellHeight", {&m, &Mesh::GetCellHeight}, {&m, &Mesh::SetCellHeight}));
  out.push_back(new F("AgentRadius", {&m, &Mesh::GetAgentRadius}, {&m, &Mesh::SetAgentRadius}));
  out.push_back(new F("AgentMaxClimb", {&m, &Mesh::GetAgentMaxClimb}, {&m, &Mesh::SetAgentMaxClimb}));
  out.push_back(new F("AgentMaxSlope", {&m, &Mesh::GetAgentMaxSlope}, {&m, &Mesh::SetAgentMaxSlope}));
  out.push_back(new F("RegionMinSize", {&m, &Mesh::GetRegionMinSize}, {&m, &Mesh::SetRegionMinSize}));
  out.push_back(new F("RegionMergeSize", {&m, &Mesh::GetRegionMergeSize}, {&m, &Mesh::SetRegionMergeSize}));
  out.push_back(new F("EdgeMaxLength", {&m, &Mesh::GetMaxEdgeLength}, {&m, &Mesh::SetMaxEdgeLength}));
  out.push_back(new F("EdgeMaxError", {&m, &Mesh::GetMaxEdgeError}, {&m, &Mesh::SetMaxEdgeError}));
  out.push_back(new TypedProperty<int, AbstractProperty::INT>("VerticesPerPolygon", {&m, &Mesh::GetVerticesPerPolygon},
                                                              {&m, &Mesh::SetVerticesPerPolygon}));
  out.push_back(new F("SampleDistance", {&m, &Mesh::GetSampleDistance}, {&m, &Mesh::SetSampleDistance}));
  out.push_back(new F("SampleMaxError", {&m, &Mesh::GetSampleError}, {&m, &Mesh::SetSampleError}));
  out.push_back(new EnumProperty<typename Mesh::PartitionType>("PartitionType", {&m, &Mesh::GetPartitionType},
                                                               {&m, &Mesh::SetPartitionType}));
}

}  // namespace morvex
