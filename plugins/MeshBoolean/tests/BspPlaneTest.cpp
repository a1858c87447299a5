#include "BspPlane.h"
#include "BspPolygon.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <limits>
#include <string>
#include <vector>

namespace morvex {
namespace {

BspPolygon Triangle(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) {
  BspPlane plane;
  EXPECT_TRUE(BspPlane::FromPoints(a, b, c, plane));
  std::vector<BspPolygonVertex> vertices;
  for (const glm::dvec3& p : {a, b, c}) {
    // Attributes that vary with x, to see the interpolation.
    vertices.push_back(BspPolygonVertex{p, glm::dvec3(0.0, 0.0, p.x), glm::dvec3(p.x, 1.0 - p.x, 0.0)});
  }
  return BspPolygon(vertices, plane);
}

struct Lists {
  std::vector<BspPolygon> coplanarFront, coplanarBack, front, back;
};

Lists Split(const BspPlane& plane, BspPolygon polygon) {
  Lists lists;
  plane.SplitPolygon(std::move(polygon), lists.coplanarFront, lists.coplanarBack, lists.front, lists.back);
  return lists;
}

TEST(BspPlaneTest, SplitFilesWholePolygonsByTheirSide) {
  // The plane x = 0, facing +x.
  const BspPlane plane(glm::dvec3(1.0, 0.0, 0.0), 0.0);
  const double nearly = 0.9 * BspPlane::Epsilon;
  const struct {
    const char* name;
    BspPolygon polygon;
    size_t coplanarFront, coplanarBack, front, back;
  } cases[] = {
      {"in plane, same facing", Triangle({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1, 0, 0, 0},
      {"in plane, opposite facing", Triangle({0, 0, 0}, {0, 0, 1}, {0, 1, 0}), 0, 1, 0, 0},
      {"within tolerance", Triangle({nearly, 0, 0}, {-nearly, 1, 0}, {0, 0, 1}), 1, 0, 0, 0},
      {"in front", Triangle({1, 0, 0}, {2, 1, 0}, {1, 0, 1}), 0, 0, 1, 0},
      {"behind", Triangle({-1, 0, 0}, {-2, 1, 0}, {-1, 0, 1}), 0, 0, 0, 1},
      {"touching from the front", Triangle({0, 0, 0}, {1, 1, 0}, {1, 0, 1}), 0, 0, 1, 0},
      {"touching from behind", Triangle({0, 0, 0}, {-1, 0, 1}, {-1, 1, 0}), 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Lists lists = Split(plane, c.polygon);
    EXPECT_EQ(lists.coplanarFront.size(), c.coplanarFront);
    EXPECT_EQ(lists.coplanarBack.size(), c.coplanarBack);
    EXPECT_EQ(lists.front.size(), c.front);
    EXPECT_EQ(lists.back.size(), c.back);
    for (const auto* list : {&lists.coplanarFront, &lists.coplanarBack, &lists.front, &lists.back}) {
      for (const BspPolygon& polygon : *list) {
        EXPECT_EQ(polygon.Vertices().size(), 3u);  // never cut
      }
    }
  }
}

TEST(BspPlaneTest, SpanningTriangleBecomesTriangleAndQuadrilateral) {
  const BspPlane plane(glm::dvec3(1.0, 0.0, 0.0), 0.5);
  const BspPolygon triangle = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const Lists lists = Split(plane, triangle);
  ASSERT_EQ(lists.front.size(), 1u);
  ASSERT_EQ(lists.back.size(), 1u);
  EXPECT_TRUE(lists.coplanarFront.empty() && lists.coplanarBack.empty());
  const std::vector<BspPolygonVertex>& f = lists.front[0].Vertices();
  const std::vector<BspPolygonVertex>& b = lists.back[0].Vertices();
  ASSERT_EQ(f.size(), 3u);
  ASSERT_EQ(b.size(), 4u);
  const glm::dvec3 expectedFront[] = {{0.5, 0, 0}, {1, 0, 0}, {0.5, 0.5, 0}};
  const glm::dvec3 expectedBack[] = {{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::length(f[i].position - expectedFront[i]), 0.0, 1e-12) << i;
  }
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(glm::length(b[i].position - expectedBack[i]), 0.0, 1e-12) << i;
  }
  for (const auto* vertices : {&f, &b}) {
    for (const BspPolygonVertex& v : *vertices) {
      EXPECT_NEAR(v.normal.z, v.position.x, 1e-12);
      EXPECT_NEAR(v.uv.x, v.position.x, 1e-12);
      EXPECT_NEAR(v.uv.y, 1.0 - v.position.x, 1e-12);
    }
  }
  // Both pieces keep the plane of the triangle they were cut from.
  for (const BspPolygon* piece : {&lists.front[0], &lists.back[0]}) {
    EXPECT_EQ(piece->Plane().Normal(), triangle.Plane().Normal());
    EXPECT_EQ(piece->Plane().W(), triangle.Plane().W());
  }
}

TEST(BspPlaneTest, PlaneNearlyAlongThePolygonCutsItWithoutOverlap) {
  // Two corners of the quadrilateral lie within the tolerance of the plane
  // and the edge between the other two crosses it: three ends for one
  // chord. Filing both near corners into both pieces made them overlap.
  const double a = -5e-5;
  const double b = 5e-6;
  const double c = 2e-5;  // distance = a x + b y + c on the quadrilateral
  const glm::dvec3 normal(a, b, 1.0);
  const BspPlane plane(glm::normalize(normal), -c / glm::length(normal));
  const glm::dvec3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0.6, 1, 0}, {0.4, 1, 0}};
  std::vector<BspPolygonVertex> vertices;
  for (const glm::dvec3& p : corners) {
    vertices.push_back(BspPolygonVertex{p, glm::dvec3(0, 0, 1), glm::dvec3(0)});
  }
  const Lists lists = Split(plane, BspPolygon(vertices, BspPlane(glm::dvec3(0, 0, 1), 0.0)));
  ASSERT_EQ(lists.front.size(), 1u);
  ASSERT_EQ(lists.back.size(), 1u);
  auto area = [](const BspPolygon& polygon) {
    const std::vector<BspPolygonVertex>& v = polygon.Vertices();
    double twice = 0.0;
    for (size_t j = 2; j < v.size(); ++j) {
      twice += glm::cross(v[j - 1].position - v[0].position, v[j].position - v[0].position).z;
    }
    return twice / 2.0;
  };
  EXPECT_NEAR(area(lists.front[0]) + area(lists.back[0]), 0.6, 1e-12);
  EXPECT_GT(area(lists.front[0]), 0.0);
  EXPECT_GT(area(lists.back[0]), 0.0);
}

TEST(BspPlaneTest, PieceStartingWithCollinearCornersKeepsItsPlane) {
  // A quadrilateral with a corner in the middle of its first edge, as
  // earlier cuts leave them: the piece behind y = 0.5 starts with three
  // collinear corners, from which no plane can be taken.
  BspPlane plane;
  ASSERT_TRUE(BspPlane::FromPoints({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, plane));
  std::vector<BspPolygonVertex> corners;
  for (const glm::dvec3& p : {glm::dvec3(0, 0, 0), glm::dvec3(0.5, 0, 0), glm::dvec3(1, 0, 0), glm::dvec3(0.5, 1, 0)}) {
    corners.push_back(BspPolygonVertex{p, glm::dvec3(0, 0, 1), glm::dvec3(0.0)});
  }
  const Lists lists = Split(BspPlane(glm::dvec3(0, 1, 0), 0.5), BspPolygon(corners, plane));
  ASSERT_EQ(lists.back.size(), 1u);
  ASSERT_EQ(lists.back[0].Vertices().size(), 5u);
  EXPECT_TRUE(lists.back[0].Plane().IsValid());
  EXPECT_EQ(lists.back[0].Plane().Normal(), glm::dvec3(0, 0, 1));
  EXPECT_EQ(lists.back[0].Plane().W(), 0.0);
}

TEST(BspPlaneTest, PointsThatSpanNoPlaneAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    glm::dvec3 a, b, c;
  } cases[] = {
      {"coincident", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {"repeated corner", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
      {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
      {"not a number", {nan, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"infinite", {0, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BspPlane plane;
    EXPECT_FALSE(BspPlane::FromPoints(c.a, c.b, c.c, plane));
    EXPECT_FALSE(plane.IsValid());
  }
  BspPlane plane;
  ASSERT_TRUE(BspPlane::FromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2}, plane));
  EXPECT_EQ(plane.Normal(), glm::dvec3(0, 0, 1));
  EXPECT_EQ(plane.W(), 2.0);
}

}  // namespace
}  // namespace morvex
