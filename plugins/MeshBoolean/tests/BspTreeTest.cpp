#include "BspBox.h"
#include "BspConversion.h"
#include "BspFacePlanes.h"
#include "BspLimits.h"
#include "BspTree.h"
#include "support/TestSolids.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace morvex {
namespace {

BspPolygon Triangle(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) {
  BspPlane plane;
  EXPECT_TRUE(BspPlane::FromPoints(a, b, c, plane));
  std::vector<BspPolygonVertex> vertices;
  for (const glm::dvec3& p : {a, b, c}) {
    vertices.push_back(BspPolygonVertex{p, glm::dvec3(0.0), glm::dvec3(0.0)});
  }
  return BspPolygon(vertices, plane);
}

bool SamePlane(const BspPlane& a, const BspPlane& b) { return a.Normal() == b.Normal() && a.W() == b.W(); }

TEST(BspTreeTest, NeighboursInOnePlaneUpToRoundingShareTheFirstOnesPlane) {
  // The unit square in z = 0 cut along its diagonal; the second triangle's
  // far corner is lifted by lift, so its own plane tilts a little.
  const glm::dvec3 a(0.0, 0.0, 0.0), b(1.0, 0.0, 0.0), c(1.0, 1.0, 0.0);
  const struct {
    const char* name;
    double lift;
    bool reversed;    // the second triangle lies on the first, facing the other way
    bool cornerOnly;  // the second triangle shares only a corner
    bool shares;
  } cases[] = {
      {"exactly flat", 0.0, false, false, true},
      {"tilted by rounding", 0.5 * SharedPlaneReach, false, false, true},
      {"tilted beyond the reach", 2.0 * SharedPlaneReach, false, false, false},
      {"facing the other way", 0.0, true, false, false},
      {"touching at a corner", 0.5 * SharedPlaneReach, false, true, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const BspPolygon first = Triangle(a, b, c);
    BspPolygon second = Triangle(a, c, glm::dvec3(0.0, 1.0, test.lift));
    if (test.reversed) {
      second = Triangle(c, b, glm::dvec3(0.5, 0.25, 0.0));
    } else if (test.cornerOnly) {
      second = Triangle(c, glm::dvec3(2.0, 1.0, 0.0), glm::dvec3(1.0, 2.0, test.lift));
    }
    // Across the second triangle's other edge: given what the second got.
    const BspPolygon third = Triangle(a, glm::dvec3(0.0, 1.0, test.lift), glm::dvec3(-1.0, 0.5, 0.0));
    const std::vector<BspPlane> planes = SharedFacePlanes({&first, &second, &third});
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_TRUE(SamePlane(planes[0], first.Plane()));
    EXPECT_TRUE(SamePlane(planes[1], test.shares ? first.Plane() : second.Plane()));
    if (!test.reversed && !test.cornerOnly) {
      EXPECT_TRUE(SamePlane(planes[2], test.shares ? first.Plane() : third.Plane()));
    }
  }
}

TEST(BspTreeTest, PiecesOfAPolygonInsideAConvexSolidComeBackAsOne) {
  // A polygon's part inside a convex solid is convex, so however the tree
  // divides space around it, its kept pieces must join into one polygon.
  // Large operands, so that planes across the middle divide the trees.
  for (int segments : {24, 46, 90}) {
    SCOPED_TRACE(std::to_string(segments) + " segments");
    BspBox boxA, boxB;
    const std::vector<BspPolygon> a =
        ModelToPolygons(test::MakeUvSphere(glm::vec3(0.0f), 1.0f, segments, segments / 2), &boxA);
    const std::vector<BspPolygon> b =
        ModelToPolygons(test::MakeUvSphere(glm::vec3(0.7f, 0.35f, 0.2f), 1.0f, segments, segments / 2), &boxB);
    const BspBox region = boxA.IntersectedWith(boxB).Grown(64.0 * BspPlane::Epsilon);
    BspBudget budget(a.size() + b.size());
    BspTree treeA(a, region, budget), treeB(b, region, budget);
    treeA.Invert();
    treeB.Invert();
    const struct {
      const char* name;
      const std::vector<BspPolygon>& polygons;
      const BspTree& tree;
    } directions[] = {{"a inside b", a, treeB}, {"b inside a", b, treeA}};
    for (const auto& direction : directions) {
      SCOPED_TRACE(direction.name);
      size_t cut = 0;
      for (size_t i = 0; i < direction.polygons.size(); ++i) {
        const BspPolygon& polygon = direction.polygons[i];
        const std::vector<BspPolygon> kept = direction.tree.ClipPolygons({polygon}, budget);
        ASSERT_LE(kept.size(), 1u) << "polygon " << i << " came back in " << kept.size() << " pieces";
        if (kept.size() == 1 && kept[0].Vertices().size() != polygon.Vertices().size()) ++cut;
      }
      EXPECT_GT(cut, 0u) << "no polygon met the other surface";
    }
  }
}

}  // namespace
}  // namespace morvex
