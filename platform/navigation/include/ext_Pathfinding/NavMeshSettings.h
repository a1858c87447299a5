// The Recast settings that a navigation mesh is built with, shared by the
// one-tile and the tiled mesh. Lengths are in the mesh's own units.
#pragma once

namespace morvex {

struct NavMeshSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.6f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;  // degrees
  float regionMinSize = 8.0f;   // cells along a side
  float regionMergeSize = 20.0f;
  float maxEdgeLength = 12.0f;
  float maxEdgeError = 1.3f;
  float sampleDistance = 6.0f;  // cells; below 0.9 the detail mesh takes no samples
  float sampleError = 1.0f;     // cell heights
  int verticesPerPolygon = 6;
  int partitionType = 0;  // 0 watershed, 1 monotone, 2 layers
};

}  // namespace morvex
