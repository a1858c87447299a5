#pragma once
// A BSP tree of convex polygons: each node keeps the polygons lying in its
// plane, the front subtree what lies in front and the back subtree what lies
// behind. A missing front child is outside the solid, a missing back child
// inside. Nodes live in one array and every operation walks it with an
// explicit stack, so deep trees (a convex solid makes a chain as long as its
// face count) cost no call stack and copying a tree is one array copy.

#include "BspPolygon.h"

#include <vector>

namespace morvex {

class BspTree {
public:
    using Polygons = std::vector<BspPolygon>;

    BspTree();                                 // one node without a plane: clips nothing away
    explicit BspTree(Polygons polygons);

    // Files the polygons into the tree, keeping the planes and children it has.
    void Build(Polygons polygons);

    // The parts of the polygons that lie outside this tree's solid.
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

    // Index of the polygon whose plane a new node takes.
    static size_t ChooseSplitter(const Polygons& polygons);

    std::vector<Node> nodes_;
};

}  // namespace morvex
