#include "BspBoolean.h"

#include "BspBox.h"
#include "BspConversion.h"
#include "BspLimits.h"
#include "BspTree.h"

#include <utility>

namespace morvex {

namespace {

using Polygons = BspTree::Polygons;

// Well beyond the tolerance, so that a polygon only touching the other
// operand's box still counts as meeting it.
constexpr double RegionMargin = 64.0 * BspPlane::Epsilon;

// Each operand's polygons, and each operand's tree sorting the region where
// their boxes meet; everything beyond that region is outside the other
// operand, so it is kept or dropped whole without entering a tree.
struct Operation {
  Polygons a;
  Polygons b;
  BspBudget budget;
  BspTree treeA;
  BspTree treeB;

  Operation(Polygons polygonsA, Polygons polygonsB, size_t inputTriangles, const BspBox& region)
      : a(std::move(polygonsA)),
        b(std::move(polygonsB)),
        budget(inputTriangles),
        treeA(a, region, budget),
        treeB(b, region, budget) {}

  static Operation Of(const BspModel& modelA, const BspModel& modelB) {
    BspBox boxA;
    BspBox boxB;
    Polygons polygonsA = ModelToPolygons(modelA, &boxA);
    Polygons polygonsB = ModelToPolygons(modelB, &boxB);
    const BspBox region = boxA.IntersectedWith(boxB).Grown(RegionMargin);
    return Operation(std::move(polygonsA), std::move(polygonsB), (modelA.indices.size() + modelB.indices.size()) / 3,
                     region);
  }
};

Polygons Flipped(Polygons polygons) {
  for (BspPolygon& polygon : polygons) {
    polygon.Flip();
  }
  return polygons;
}

}  // namespace

// Where the operands share a face, a polygon in it counts as outside the
// other operand when both face the same way. Clipping the kept parts of b
// that met a face of a once more, turned inside out, drops b's copy of a
// face both keep, so that the shared face comes out once.

BspModel BspUnion(const BspModel& a, const BspModel& b) {
  Operation operation = Operation::Of(a, b);
  BspBudget& budget = operation.budget;
  Polygons partsOfA = operation.treeB.ClipPolygons(std::move(operation.a), budget);
  Polygons inFaces;
  Polygons partsOfB = operation.treeA.ClipPolygons(std::move(operation.b), budget, &inFaces);
  inFaces = Flipped(operation.treeA.ClipPolygons(Flipped(std::move(inFaces)), budget));
  return PolygonsToModel({&partsOfA, &partsOfB, &inFaces});
}

BspModel BspSubtract(const BspModel& a, const BspModel& b) {
  Operation operation = Operation::Of(a, b);
  BspBudget& budget = operation.budget;
  Polygons partsOfA = Flipped(operation.treeB.ClipPolygons(Flipped(std::move(operation.a)), budget));
  operation.treeA.Invert();
  Polygons inFaces;
  Polygons partsOfB = Flipped(operation.treeA.ClipPolygons(std::move(operation.b), budget, &inFaces));
  inFaces = operation.treeA.ClipPolygons(Flipped(std::move(inFaces)), budget);
  return PolygonsToModel({&partsOfA, &partsOfB, &inFaces});
}

BspModel BspIntersect(const BspModel& a, const BspModel& b) {
  Operation operation = Operation::Of(a, b);
  BspBudget& budget = operation.budget;
  operation.treeA.Invert();
  operation.treeB.Invert();
  Polygons partsOfA = Flipped(operation.treeB.ClipPolygons(Flipped(std::move(operation.a)), budget));
  Polygons inFaces;
  Polygons partsOfB = operation.treeA.ClipPolygons(std::move(operation.b), budget, &inFaces);
  inFaces = Flipped(operation.treeA.ClipPolygons(Flipped(std::move(inFaces)), budget));
  return PolygonsToModel({&partsOfA, &partsOfB, &inFaces});
}

}  // namespace morvex
