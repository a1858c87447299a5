#pragma once
// A BSP tree that sorts space into inside and outside of one operand's
// closed surface, for clipping the other operand's polygons against it.
//
// Only the region where the operands' boxes meet needs sorting: the six
// planes of that region come first and send everything beyond it outside,
// and below them the tree is built from the surface's pieces clipped to
// the region. Every leaf borders a piece of the surface on the plane of
// its parent, so the piece's facing labels the leaf truly even though the
// rest of the surface never entered the tree. Large sets are split by
// planes across the middle of their pieces, which keeps the tree shallow
// where a convex surface alone would make a chain as long as its face
// count; small sets are split by their own planes. Neighbouring pieces of
// one flat face are given one plane (BspFacePlanes.h), so that both sides of
// a middle plane cut along the same one. Nodes live in one array and every
// walk uses an explicit stack.

#include "BspBox.h"
#include "BspLimits.h"
#include "BspPolygon.h"

#include <cstdint>
#include <vector>

namespace morvex {

class BspTree {
 public:
  using Polygons = std::vector<BspPolygon>;

  // An empty region makes a tree that keeps everything.
  BspTree(const Polygons& surface, const BspBox& region, BspBudget& budget);

  // Swaps inside and outside.
  void Invert() { inverted_ = !inverted_; }

  // The parts of the polygons that lie outside this tree's solid. A polygon
  // in a plane of the surface counts as outside when it faces the way the
  // surface does. A polygon that loses no part comes back whole rather than
  // in the pieces the planes cut it into. When inFaces is given, the parts
  // of polygons that met a plane of the surface within the tolerance go
  // there instead: only they can be a copy of a face of the surface.
  Polygons ClipPolygons(Polygons polygons, BspBudget& budget, Polygons* inFaces = nullptr) const;

 private:
  // Child codes below zero are leaves.
  static constexpr int Outside = -1;
  static constexpr int Inside = -2;

  struct Node {
    BspPlane plane;
    int front = Outside;
    int back = Inside;
    bool guide = false;  // a plane of no surface piece
  };

  // A guide plane a piece walked past whole, and the side it took.
  struct Guide {
    int node;
    bool front;
  };

  // Cuts the piece down to the sides of the guides; false when nothing is left.
  bool Restrict(BspPolygon& piece, const std::vector<Guide>& guides, BspBudget& budget) const;

  // Builds the nodes sorting the pieces; returns the code of their root.
  int BuildSurface(Polygons pool, BspBudget& budget);

  // A plane across the middle of the members that leaves pieces on both
  // sides, cuts few and shrinks both; false when there is none.
  static bool ChooseMiddlePlane(const Polygons& pool, const std::vector<uint32_t>& members, BspPlane& plane);

  // Which of the members (indices into pool) a node takes its plane from.
  static size_t ChooseSplitter(const Polygons& pool, const std::vector<uint32_t>& members, uint32_t& seed);

  bool Keeps(int leaf) const { return (leaf == Outside) != inverted_; }

  enum class Clipped { Whole, Lost, Pieces };

  // Whole: the polygon is kept as it is. Lost: no part is kept. Pieces: the
  // kept parts have been appended to result.
  // byFacing is set when some part met a surface plane within the tolerance.
  Clipped ClipPolygon(const BspPolygon& polygon, Polygons& result, bool& byFacing, BspBudget& budget) const;

  // Joins pieces (from first on) of one polygon that share an edge and
  // together are convex: a piece cut off on the way and kept with its
  // neighbour needs no cut in the output.
  static void MergePieces(Polygons& pieces, size_t first);

  // The side a polygon walks at the node; a polygon in a surface plane goes
  // by its facing, and byFacing is then set.
  static BspPlane::Side SideAt(const Node& node, const BspPolygon& polygon, bool& byFacing);

  BspBox region_;
  std::vector<Node> nodes_;
  int root_ = Outside;
  bool inverted_ = false;
};

}  // namespace morvex
