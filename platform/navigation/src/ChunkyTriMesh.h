// The tiled mesh's index of its input triangles: a tree of boxes over the
// ground plane (x, z) whose leaves hold at most a few hundred triangles, so a
// tile build reads only the triangles near it.
#pragma once

#include <vector>

struct rcChunkyTriMesh {
  struct Node {
    float bmin[2], bmax[2];    // x, z
    int first = 0, count = 0;  // leaves: a range of triangles; inner nodes: count is -(nodes to skip)
  };
  // Indexes the triangles of vertices (x, y, z each) and triangles (three indices each).
  void Build(const std::vector<float>& vertices, const std::vector<int>& triangles, int trianglesPerChunk = 256);
  // Appends the triangles of every leaf whose box overlaps [bmin, bmax] (x, z).
  void Query(const float bmin[2], const float bmax[2], std::vector<int>& out) const;

  std::vector<Node> nodes;
  std::vector<int> order;  // triangle indices, grouped by leaf
  int largestChunk = 0;
};
