// The navigation settings' part of a saved record, read or written in one order.
#pragma once

#include <ext_Pathfinding/NavMeshSettings.h>
#include <morvex/Archive.h>

namespace morvex::navigation {

inline void TransferSettings(Archive& archive, NavMeshSettings& s) {
  for (float* v :
       {&s.cellSize, &s.cellHeight, &s.agentHeight, &s.agentRadius, &s.agentMaxClimb, &s.agentMaxSlope,
        &s.regionMinSize, &s.regionMergeSize, &s.maxEdgeLength, &s.maxEdgeError, &s.sampleDistance, &s.sampleError})
    archive.Transfer(*v);
  int32_t vertices = s.verticesPerPolygon, partition = s.partitionType;
  archive.Transfer(vertices);
  archive.Transfer(partition);
  s.verticesPerPolygon = vertices;
  s.partitionType = partition;
}

}  // namespace morvex::navigation
