#include "BspBoolean.h"

#include "BspTree.h"

namespace morvex {

namespace {

BspPolygonVertex ToPolygonVertex(const BspVertex& vertex) {
  return BspPolygonVertex{glm::dvec3(vertex.position), glm::dvec3(vertex.normal), glm::dvec3(vertex.uv)};
}

BspVertex ToModelVertex(const BspPolygonVertex& vertex) {
  return BspVertex{glm::vec3(vertex.position), glm::vec3(vertex.normal), glm::vec3(vertex.uv)};
}

// Triangles whose indices leave the vertex list, and triangles without area
// (which have no plane), are left out: neither bounds any volume.
BspTree::Polygons ModelToPolygons(const BspModel& model) {
  BspTree::Polygons polygons;
  const size_t vertexCount = model.vertices.size();
  polygons.reserve(model.indices.size() / 3);
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    std::vector<BspPolygonVertex> vertices;
    vertices.reserve(3);
    for (size_t i = k; i < k + 3; ++i) {
      const int index = model.indices[i];
      if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
        break;
      }
      vertices.push_back(ToPolygonVertex(model.vertices[static_cast<size_t>(index)]));
    }
    BspPlane plane;
    if (vertices.size() == 3 &&
        BspPlane::FromPoints(vertices[0].position, vertices[1].position, vertices[2].position, plane)) {
      polygons.emplace_back(std::move(vertices), plane);
    }
  }
  return polygons;
}

BspModel PolygonsToModel(const BspTree::Polygons& polygons) {
  BspModel model;
  for (const BspPolygon& polygon : polygons) {
    const std::vector<BspPolygonVertex>& vertices = polygon.Vertices();
    for (size_t j = 2; j < vertices.size(); ++j) {
      const int c = static_cast<int>(model.vertices.size());
      model.vertices.push_back(ToModelVertex(vertices[0]));
      model.vertices.push_back(ToModelVertex(vertices[j - 1]));
      model.vertices.push_back(ToModelVertex(vertices[j]));
      model.indices.push_back(c);
      model.indices.push_back(c + 1);
      model.indices.push_back(c + 2);
    }
  }
  return model;
}

BspTree UnionTrees(BspTree a, BspTree b) {
  a.ClipTo(b);
  b.ClipTo(a);
  b.Invert();
  b.ClipTo(a);
  b.Invert();
  a.Build(b.AllPolygons());
  return BspTree(a.AllPolygons());
}

BspTree SubtractTrees(BspTree a, BspTree b) {
  a.Invert();
  a.ClipTo(b);
  b.ClipTo(a);
  b.Invert();
  b.ClipTo(a);
  b.Invert();
  a.Build(b.AllPolygons());
  a.Invert();
  return BspTree(a.AllPolygons());
}

BspTree IntersectTrees(BspTree a, BspTree b) {
  a.Invert();
  b.ClipTo(a);
  b.Invert();
  a.ClipTo(b);
  b.ClipTo(a);
  a.Build(b.AllPolygons());
  a.Invert();
  return BspTree(a.AllPolygons());
}

}  // namespace

BspModel BspUnion(const BspModel& a, const BspModel& b) {
  const BspTree treeA(ModelToPolygons(a));
  const BspTree treeB(ModelToPolygons(b));
  return PolygonsToModel(UnionTrees(treeA, treeB).AllPolygons());
}

BspModel BspSubtract(const BspModel& a, const BspModel& b) {
  BspTree::Polygons polygonsA = ModelToPolygons(a);
  // Nothing minus anything is nothing. The trees alone would answer b
  // turned inside out: a tree without a plane stands for empty space when
  // it clips but keeps nothing to stand for all space once inverted.
  if (polygonsA.empty()) {
    return BspModel();
  }
  const BspTree treeA(std::move(polygonsA));
  const BspTree treeB(ModelToPolygons(b));
  return PolygonsToModel(SubtractTrees(treeA, treeB).AllPolygons());
}

BspModel BspIntersect(const BspModel& a, const BspModel& b) {
  BspTree::Polygons polygonsA = ModelToPolygons(a);
  BspTree::Polygons polygonsB = ModelToPolygons(b);
  // Anything meets nothing in nothing; the trees alone would answer the
  // other operand whole.
  if (polygonsA.empty() || polygonsB.empty()) {
    return BspModel();
  }
  const BspTree treeA(std::move(polygonsA));
  const BspTree treeB(std::move(polygonsB));
  return PolygonsToModel(IntersectTrees(treeA, treeB).AllPolygons());
}

}  // namespace morvex
