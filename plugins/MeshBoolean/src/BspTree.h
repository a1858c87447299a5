#pragma once
// A BSP tree of convex polygons: each node keeps the polygons lying in its
// plane, the front subtree what lies in front and the back subtree what lies
// behind. A missing front child is outside the solid, a missing back child
// inside. Nodes live in one array and every operation walks it with an
// explicit stack, so deep trees (a convex solid makes a chain as long as its
// face count) cost no call stack and copying a tree is one array copy.

#include "BspPolygon.h"

#include <cstdint>
#include <vector>

namespace morvex {

class BspTree {
 public:
  using Polygons = std::vector<BspPolygon>;

  BspTree();  // one node without a plane: clips nothing away
  explicit BspTree(Polygons polygons);

  // Files the polygons into the tree, keeping the planes and children it has.
  void Build(Polygons polygons);

  // The parts of the polygons that lie outside this tree's solid. A polygon
  // that loses no part comes back whole rather than in the pieces the
  // planes cut it into: the same surface in fewer, larger polygons.
  Polygons ClipPolygons(Polygons polygons) const;

  // Removes from every node the parts of its polygons inside other's solid.
  void ClipTo(const BspTree& other);

  // Turns the solid inside out.
  void Invert();

  // Node polygons, then the front subtree's, then the back subtree's.
  Polygons AllPolygons() const;

 private:
  struct Node {
    Polygons polygons;
    int front = -1;
    int back = -1;
    BspPlane plane;
  };

  // A ball about one centre and, per node, a radius within which the
  // node's subtree gives every point the same answer: every plane on the
  // way lies farther off than the tolerance, so a polygon inside the ball
  // would walk down whole to that answer. Inside a convex solid, whose
  // tree is a chain as long as its face count, this spares the walk.
  struct Shortcuts {
    glm::dvec3 centre{0.0, 0.0, 0.0};
    std::vector<double> radius;  // negative: none
    std::vector<bool> kept;
  };
  Shortcuts MakeShortcuts() const;

  Polygons ClipPolygons(Polygons polygons, const Shortcuts& shortcuts) const;

  // Which of the members (indices into pool) a new node takes its plane from.
  static size_t ChooseSplitter(const Polygons& pool, const std::vector<uint32_t>& members, uint32_t& seed);

  enum class Clipped { Whole, Lost, Pieces };

  // Whole: the polygon lies outside this tree's solid. Lost: inside. Pieces:
  // partly, and the outside parts have been appended to result.
  Clipped ClipPolygon(const BspPolygon& polygon, const Shortcuts& shortcuts, Polygons& result) const;

  std::vector<Node> nodes_;
};

}  // namespace morvex
