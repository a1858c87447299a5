#include "ChunkyTriMesh.h"

#include <algorithm>
#include <cfloat>

namespace {

struct Item {
  float bmin[2], bmax[2];
  int triangle;
};

void Subdivide(std::vector<Item>& items, int begin, int end, int perChunk, rcChunkyTriMesh& mesh) {
  const int self = static_cast<int>(mesh.nodes.size());
  mesh.nodes.emplace_back();
  rcChunkyTriMesh::Node node;
  node.bmin[0] = node.bmin[1] = FLT_MAX;
  node.bmax[0] = node.bmax[1] = -FLT_MAX;
  for (int i = begin; i < end; ++i) {
    for (int k = 0; k < 2; ++k) {
      node.bmin[k] = std::min(node.bmin[k], items[i].bmin[k]);
      node.bmax[k] = std::max(node.bmax[k], items[i].bmax[k]);
    }
  }
  if (end - begin <= perChunk) {
    node.first = static_cast<int>(mesh.order.size());
    node.count = end - begin;
    for (int i = begin; i < end; ++i) mesh.order.push_back(items[i].triangle);
    mesh.largestChunk = std::max(mesh.largestChunk, node.count);
    mesh.nodes[self] = node;
    return;
  }
  // Split along the longer side at the median of the triangles' centres.
  const int axis = (node.bmax[0] - node.bmin[0]) >= (node.bmax[1] - node.bmin[1]) ? 0 : 1;
  const int middle = begin + (end - begin) / 2;
  std::nth_element(
      items.begin() + begin, items.begin() + middle, items.begin() + end,
      [axis](const Item& a, const Item& b) { return a.bmin[axis] + a.bmax[axis] < b.bmin[axis] + b.bmax[axis]; });
  Subdivide(items, begin, middle, perChunk, mesh);
  Subdivide(items, middle, end, perChunk, mesh);
  node.count = -(static_cast<int>(mesh.nodes.size()) - self);
  mesh.nodes[self] = node;
}

bool Overlaps(const float* amin, const float* amax, const float* bmin, const float* bmax) {
  return amin[0] <= bmax[0] && amax[0] >= bmin[0] && amin[1] <= bmax[1] && amax[1] >= bmin[1];
}

}  // namespace

void rcChunkyTriMesh::Build(const std::vector<float>& vertices, const std::vector<int>& triangles, int perChunk) {
  nodes.clear();
  order.clear();
  largestChunk = 0;
  const int count = static_cast<int>(triangles.size() / 3);
  if (count == 0) return;
  std::vector<Item> items(static_cast<size_t>(count));
  for (int t = 0; t < count; ++t) {
    Item& item = items[t];
    item.triangle = t;
    item.bmin[0] = item.bmin[1] = FLT_MAX;
    item.bmax[0] = item.bmax[1] = -FLT_MAX;
    for (int c = 0; c < 3; ++c) {
      const float* v = &vertices[static_cast<size_t>(triangles[t * 3 + c]) * 3];
      item.bmin[0] = std::min(item.bmin[0], v[0]);
      item.bmax[0] = std::max(item.bmax[0], v[0]);
      item.bmin[1] = std::min(item.bmin[1], v[2]);
      item.bmax[1] = std::max(item.bmax[1], v[2]);
    }
  }
  order.reserve(items.size());
  Subdivide(items, 0, count, std::max(perChunk, 1), *this);
}

void rcChunkyTriMesh::Query(const float bmin[2], const float bmax[2], std::vector<int>& out) const {
  const int n = static_cast<int>(nodes.size());
  int i = 0;
  while (i < n) {
    const Node& node = nodes[i];
    const bool overlap = Overlaps(node.bmin, node.bmax, bmin, bmax);
    const bool leaf = node.count >= 0;
    if (leaf && overlap) out.insert(out.end(), order.begin() + node.first, order.begin() + node.first + node.count);
    if (overlap || leaf) {
      ++i;
    } else {
      i += -node.count;
    }
  }
}
