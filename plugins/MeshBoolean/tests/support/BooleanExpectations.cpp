#include "support/BooleanExpectations.h"

#include "BspBoolean.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace morvex::test {

const char* NameOf(Operation operation) {
  switch (operation) {
    case Operation::Union:
      return "union";
    case Operation::Subtract:
      return "subtract";
    case Operation::Intersect:
      return "intersect";
  }
  return "?";
}

BspModel Apply(Operation operation, const BspModel& a, const BspModel& b) {
  switch (operation) {
    case Operation::Union:
      return BspUnion(a, b);
    case Operation::Subtract:
      return BspSubtract(a, b);
    case Operation::Intersect:
      return BspIntersect(a, b);
  }
  return BspModel();
}

SolidDistance Combined(Operation operation, const ConvexSolid& a, const ConvexSolid& b) {
  return [operation, &a, &b](const glm::dvec3& p) {
    const double da = a.SignedDistanceBound(p);
    const double db = b.SignedDistanceBound(p);
    switch (operation) {
      case Operation::Union:
        return std::min(da, db);
      case Operation::Subtract:
        return std::max(da, -db);
      case Operation::Intersect:
        return std::max(da, db);
    }
    return 0.0;
  };
}

void ExpectFanTriangulated(const BspModel& model) {
  ASSERT_EQ(model.vertices.size(), model.indices.size());
  for (size_t i = 0; i < model.indices.size(); ++i) {
    ASSERT_EQ(model.indices[i], static_cast<int>(i));
  }
  for (const BspVertex& vertex : model.vertices) {
    ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                std::isfinite(vertex.position.z));
  }
}

Expected ExpectedFor(Operation operation, const ConvexSolid& a, const ConvexSolid& b) {
  return ExpectedFor(operation, a, b, a.IntersectedWith(b));
}

Expected ExpectedFor(Operation operation, const ConvexSolid& a, const ConvexSolid& b, const ConvexSolid& both) {
  const double areaA = a.AreaOfOwnFaces();
  const double areaB = b.AreaOfOwnFaces();
  const double aInB = both.AreaOfOwnFaces();
  const double bInA = both.AreaOfCaps();
  switch (operation) {
    case Operation::Union:
      return {a.Volume() + b.Volume() - both.Volume(), areaA - aInB + areaB - bInA};
    case Operation::Subtract:
      return {a.Volume() - both.Volume(), areaA - aInB + bInA};
    case Operation::Intersect:
      return {both.Volume(), aInB + bInA};
  }
  return {0.0};
}

void ExpectSolid(const BspModel& result, const Expected& expected, const ConvexSolid& a, const ConvexSolid& b,
                 Operation operation) {
  ExpectFanTriangulated(result);
  EXPECT_NEAR(SignedVolume(result), expected.volume, 1e-5);
  const double area = SurfaceArea(result);
  EXPECT_LT(glm::length(VectorArea(result)), 1e-5 * (1.0 + area));
  if (std::isnan(expected.area)) {
    const std::vector<std::string> open = OpenEdges(result);
    EXPECT_TRUE(open.empty()) << open.size() << " open edge pieces, first: " << open.front();
  } else {
    EXPECT_NEAR(area, expected.area, 1e-5 * (1.0 + expected.area));
  }
  const std::vector<std::string> wrong =
      MisorientedTriangles(result, Combined(operation, a, b),
                           {[&a](const glm::dvec3& p) { return a.SignedDistanceBound(p); },
                            [&b](const glm::dvec3& p) { return b.SignedDistanceBound(p); }},
                           true);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " misoriented, first: " << wrong.front();
}

}  // namespace morvex::test
