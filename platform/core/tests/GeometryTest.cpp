// Line, ray and volume queries of the maths classes.
#include <morvex/Archive.h>
#include <morvex/BoundedObject.h>
#include <morvex/IODevice.h>
#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>
#include <morvex/Face.h>
#include <morvex/Frustum.h>
#include <morvex/Plane.h>
#include <morvex/Ray.h>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace morvex;

namespace {

constexpr float kEps = 1e-5f;
const Vector3 kUntouched(123.0f, 456.0f, 789.0f);

::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual) {
  if (glm::length(expected - actual) <= kEps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ") got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

enum class Query { RaySphere, SegmentPlane, SegmentTriangle, SegmentBox };

// Fixed shapes: the unit sphere at the origin, the plane y = 0 facing +y, the triangle
// (0,0,0) (1,0,0) (0,1,0) in z = 0, and the box -1..1. For rays, to - from is the direction.
struct LineCase {
  const char* name;
  Query query;
  Vector3 from, to;
  bool hit;
  Vector3 point;
  float parameter;  // ray: distance; plane and triangle: t along the segment; box: unused
};

const LineCase kLineCases[] = {
    {"ray hits sphere front", Query::RaySphere, {0, 0, 5}, {0, 0, 4}, true, {0, 0, 1}, 4.0f},
    {"ray from inside exits", Query::RaySphere, {0, 0, 0}, {1, 0, 0}, true, {1, 0, 0}, 1.0f},
    {"ray distance ignores direction length", Query::RaySphere, {0, 0, 5}, {0, 0, -5}, true, {0, 0, 1}, 4.0f},
    {"ray grazes sphere", Query::RaySphere, {0, 1, 5}, {0, 1, 4}, true, {0, 1, 0}, 5.0f},
    {"ray passes sphere", Query::RaySphere, {0, 2, 5}, {0, 2, 4}, false, {}, 0},
    {"sphere behind ray", Query::RaySphere, {0, 0, 5}, {0, 0, 6}, false, {}, 0},
    {"ray without direction", Query::RaySphere, {0, 0, 5}, {0, 0, 5}, false, {}, 0},

    {"segment crosses plane", Query::SegmentPlane, {1, 2, 3}, {1, -2, 3}, true, {1, 0, 3}, 0.5f},
    {"segment ends on plane", Query::SegmentPlane, {0, 1, 0}, {0, 0, 0}, true, {0, 0, 0}, 1.0f},
    {"segment from below", Query::SegmentPlane, {0, -1, 0}, {0, 3, 0}, true, {0, 0, 0}, 0.25f},
    {"segment short of plane", Query::SegmentPlane, {0, 3, 0}, {0, 1, 0}, false, {}, 0},
    {"segment parallel to plane", Query::SegmentPlane, {0, 1, 0}, {5, 1, 0}, false, {}, 0},
    {"segment lying in plane", Query::SegmentPlane, {0, 0, 0}, {5, 0, 0}, false, {}, 0},

    {"segment through triangle",
     Query::SegmentTriangle,
     {0.25f, 0.25f, 1},
     {0.25f, 0.25f, -1},
     true,
     {0.25f, 0.25f, 0},
     0.5f},
    {"segment through triangle from behind",
     Query::SegmentTriangle,
     {0.25f, 0.25f, -1},
     {0.25f, 0.25f, 3},
     true,
     {0.25f, 0.25f, 0},
     0.25f},
    {"segment grazes long edge",
     Query::SegmentTriangle,
     {0.5f, 0.5f, 1},
     {0.5f, 0.5f, -1},
     true,
     {0.5f, 0.5f, 0},
     0.5f},
    {"segment through corner", Query::SegmentTriangle, {0, 0, 1}, {0, 0, -1}, true, {0, 0, 0}, 0.5f},
    {"segment beside triangle", Query::SegmentTriangle, {0.6f, 0.6f, 1}, {0.6f, 0.6f, -1}, false, {}, 0},
    {"segment short of triangle", Query::SegmentTriangle, {0.25f, 0.25f, 2}, {0.25f, 0.25f, 1}, false, {}, 0},
    {"segment in triangle's plane", Query::SegmentTriangle, {-1, 0.25f, 0}, {2, 0.25f, 0}, false, {}, 0},

    {"segment through box", Query::SegmentBox, {-5, 0, 0}, {5, 0, 0}, true, {-1, 0, 0}, 0},
    {"segment from inside box", Query::SegmentBox, {0, 0, 0}, {5, 0, 0}, true, {0, 0, 0}, 0},
    {"segment grazes box face", Query::SegmentBox, {-5, 1, 0}, {5, 1, 0}, true, {-1, 1, 0}, 0},
    {"segment beside box", Query::SegmentBox, {-5, 2, 0}, {5, 2, 0}, false, {}, 0},
    {"segment short of box", Query::SegmentBox, {-5, 0, 0}, {-2, 0, 0}, false, {}, 0},
    {"diagonal segment enters at edge", Query::SegmentBox, {-3, -3, 0}, {3, 3, 0}, true, {-1, -1, 0}, 0},
};

TEST(GeometryQueries, LineCasesHitMissGrazeAndParallel) {
  const Sphere sphere(Vector3(0.0f), 1.0f);
  Plane plane(Vector3(0, 1, 0), 0.0f);
  const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  Box box(Vector3(-1.0f), Vector3(1.0f));

  for (const LineCase& k : kLineCases) {
    SCOPED_TRACE(k.name);
    Vector3 point = kUntouched;
    float parameter = -77.0f;
    bool hit = false;
    switch (k.query) {
      case Query::RaySphere:
        hit = Ray(k.from, k.to - k.from).Intersects(sphere, parameter, point);
        break;
      case Query::SegmentPlane:
        hit = plane.LineTest(k.from, k.to, parameter, point) == 1;
        break;
      case Query::SegmentTriangle: {
        float u = -77.0f, v = -77.0f;
        hit = Face::LineTest(k.from, k.to, a, b, c, parameter, u, v);
        if (hit) {
          point = a + (b - a) * u + (c - a) * v;
          EXPECT_TRUE(Near(k.from + (k.to - k.from) * parameter, point));
        } else {
          EXPECT_EQ(-77.0f, u);
          EXPECT_EQ(-77.0f, v);
        }
        break;
      }
      case Query::SegmentBox:
        EXPECT_EQ(k.hit, box.LineTest(k.from, k.to));
        hit = box.LineTest(k.from, k.to, point) == 1;
        parameter = k.parameter;
        break;
    }
    EXPECT_EQ(k.hit, hit);
    if (k.hit) {
      EXPECT_TRUE(Near(k.point, point));
      EXPECT_NEAR(k.parameter, parameter, kEps);
    } else {
      EXPECT_EQ(kUntouched, point) << "a miss must leave the hit point alone";
      if (k.query != Query::SegmentBox) {
        EXPECT_EQ(-77.0f, parameter);
      }
    }
  }
}

struct VolumeCase {
  const char* name;
  Vector3 centre;
  float radius;  // the sphere; the box is the cube that encloses it
  Plane::IntersectionResult expected;
};

TEST(GeometryQueries, PlaneSidesOfSpheresAndBoxes) {
  const Plane plane(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, -1));  // y = 0, facing +y
  ASSERT_TRUE(Near(Vector3(0, 1, 0), plane.GetNormal()));
  const VolumeCase cases[] = {
      {"above", {0, 3, 0}, 1, Plane::In},
      {"below", {0, -3, 0}, 1, Plane::Out},
      {"straddling", {0, 0.5f, 0}, 1, Plane::Intersects},
      {"resting on top", {0, 1, 0}, 1, Plane::In},
      {"touching from below", {0, -1, 0}, 1, Plane::Intersects},
  };
  for (const VolumeCase& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.expected, plane.SphereTest(Sphere(k.centre, k.radius)));
    EXPECT_EQ(k.expected, plane.BoxTest(Box(k.centre, 2.0f * k.radius)));
  }
  EXPECT_TRUE(plane.PointTest(Vector3(5, 0, 5)));
  EXPECT_FALSE(plane.PointTest(Vector3(0, -0.01f, 0)));
  EXPECT_FLOAT_EQ(-2.0f, plane.DistanceFromPoint(Vector3(7, -2, 1)));

  Plane unnormalised(Vector3(0, 2, 0), 4.0f);
  unnormalised.Normalise();
  EXPECT_TRUE(Near(Vector3(0, 1, 0), unnormalised.GetNormal()));
  EXPECT_FLOAT_EQ(2.0f, unnormalised.GetDistance());
}

// A 90 degree perspective from near 1 to far 10, seen from `eye` looking down -z.
Frustum MakeFrustum(const Vector3& eye) {
  Frustum frustum;
  frustum.ExtractPlanes(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f),
                        glm::lookAt(eye, eye + Vector3(0, 0, -1), Vector3(0, 1, 0)));
  return frustum;
}

TEST(GeometryQueries, FrustumClassifiesAgainstAllSixPlanes) {
  const Frustum frustum = MakeFrustum(Vector3(0.0f));
  const VolumeCase cases[] = {
      {"well inside", {0, 0, -5}, 1, Plane::In},
      {"enclosing the frustum", {0, 0, -5}, 20, Plane::Intersects},
      {"behind the eye", {0, 0, 5}, 1, Plane::Out},
      {"beyond the far plane", {0, 0, -12}, 1, Plane::Out},
      {"across the far plane", {0, 0, -10}, 1, Plane::Intersects},
      {"off to the left", {-20, 0, -5}, 1, Plane::Out},
      {"across the top side", {0, 5, -5}, 0.5f, Plane::Intersects},
  };
  for (const VolumeCase& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.expected, frustum.SphereTest(Sphere(k.centre, k.radius)));
    EXPECT_EQ(k.expected, frustum.BoxTest(Box(k.centre, 2.0f * k.radius)));
  }
  const std::pair<Vector3, bool> points[] = {
      {{0, 0, -5}, true}, {{4, 0, -5}, true}, {{6, 0, -5}, false}, {{0, 0, -0.5f}, false}, {{0, 0, -11}, false}};
  for (const auto& [point, inside] : points) EXPECT_EQ(inside, frustum.PointTest(point)) << point.x << " " << point.z;

  EXPECT_TRUE(Near(Vector3(-1, -1, -1), frustum.frustumPoints_[0]));
  EXPECT_TRUE(Near(Vector3(10, 10, -10), frustum.frustumPoints_[6]));
  EXPECT_TRUE(Near(Vector3(0, 0, 0), frustum.frustumPoints_[8]));
}

TEST(GeometryQueries, FrustumFollowsTheView) {
  const Frustum moved = MakeFrustum(Vector3(10, 0, 0));
  EXPECT_EQ(Plane::In, moved.SphereTest(Sphere(Vector3(10, 0, -5), 1)));
  EXPECT_EQ(Plane::Out, moved.SphereTest(Sphere(Vector3(0, 0, -5), 1)));
  EXPECT_TRUE(Near(Vector3(10, 0, 0), moved.frustumPoints_[8]));

  Frustum reset = moved;
  reset.Init();
  EXPECT_TRUE(reset.PointTest(Vector3(0.5f, -0.5f, 0.9f)));
  EXPECT_FALSE(reset.PointTest(Vector3(1.5f, 0, 0)));
}

TEST(GeometryVolumes, SumsEncloseBoth) {
  const Box box = Box::Sum(Box(Vector3(-1, 0, 0), Vector3(0, 1, 1)), Box(Vector3(2, -3, 0), Vector3(4, 0, 0.5f)));
  EXPECT_EQ(Vector3(-1, -3, 0), box.GetMin());
  EXPECT_EQ(Vector3(4, 1, 1), box.GetMax());

  struct SphereSum {
    const char* name;
    Sphere a, b;
    Vector3 centre;
    float radius;
  };
  const SphereSum sums[] = {
      {"apart", Sphere({0, 0, 0}, 1), Sphere({4, 0, 0}, 1), {2, 0, 0}, 3},
      {"second inside first", Sphere({0, 0, 0}, 5), Sphere({1, 0, 0}, 1), {0, 0, 0}, 5},
      {"first inside second", Sphere({1, 0, 0}, 1), Sphere({0, 0, 0}, 5), {0, 0, 0}, 5},
      {"same centre", Sphere({2, 2, 2}, 1), Sphere({2, 2, 2}, 3), {2, 2, 2}, 3},
      {"unequal apart", Sphere({0, 0, 0}, 1), Sphere({0, 6, 0}, 3), {0, 4, 0}, 5},
  };
  for (const SphereSum& k : sums) {
    SCOPED_TRACE(k.name);
    const Sphere s = Sphere::Sum(k.a, k.b);
    EXPECT_TRUE(Near(k.centre, s.Center()));
    EXPECT_NEAR(k.radius, s.Radius(), kEps);
  }

  BoundedObject grown;
  grown.SetBoundingBox(Vector3(0.0f), Vector3(1.0f));
  grown.SetBoundingSphere(Vector3(0.5f), 0.9f);
  BoundedObject other;
  other.SetBoundingBox(Vector3(-2.0f), Vector3(-1.0f));
  other.SetBoundingSphere(Vector3(-1.5f), 0.9f);
  BoundedObject& result = grown + other;
  EXPECT_EQ(&grown, &result);
  EXPECT_EQ(Vector3(-2.0f), grown.GetBoundingBox().GetMin());
  EXPECT_EQ(Vector3(1.0f), grown.GetBoundingBox().GetMax());
  EXPECT_TRUE(grown.GetBoundingSphere().PointTest(Vector3(-2.0f)));
  EXPECT_TRUE(grown.GetBoundingSphere().PointTest(Vector3(1.0f)));
}

TEST(GeometryVolumes, BoundedObjectRecordRoundTrips) {
  BoundedObject original;
  original.SetBoundingBox(Vector3(-1, -2, -3), Vector3(4, 5, 6));
  original.SetBoundingSphere(Vector3(1, 1, 1), 7.5f);
  Buffer device;
  device.Open(IODevice::WriteOnly);
  {
    Archive out(device);
    original.Serialize(out);
  }
  EXPECT_EQ(10 * 4, device.Size());
  device.Open(IODevice::ReadOnly);
  Archive in(device);
  BoundedObject loaded;
  loaded.Serialize(in);
  EXPECT_EQ(Vector3(-1, -2, -3), loaded.GetBoundingBox().GetMin());
  EXPECT_EQ(Vector3(4, 5, 6), loaded.GetBoundingBox().GetMax());
  EXPECT_EQ(Vector3(1, 1, 1), loaded.GetBoundingSphere().Center());
  EXPECT_EQ(7.5f, loaded.GetBoundingSphere().Radius());
}

TEST(GeometryVolumes, ContainmentIsInclusive) {
  const Box box(Vector3(0.0f), 2.0f);  // -1..1
  EXPECT_TRUE(box.PointTest(Vector3(1, 1, 1)));
  EXPECT_FALSE(box.PointTest(Vector3(1.001f, 0, 0)));
  EXPECT_TRUE(box.Intersects(Box(Vector3(1, 1, 1), Vector3(2, 2, 2))));
  EXPECT_FALSE(box.Intersects(Box(Vector3(1.1f, 0, 0), Vector3(2, 1, 1))));
  EXPECT_EQ(Vector3(-1, -2, -3), Box(2, 4, 6).GetMin());

  const Sphere sphere(Vector3(0.0f), 1.0f);
  EXPECT_TRUE(sphere.PointTest(Vector3(0, 1, 0)));
  EXPECT_FALSE(sphere.PointTest(Vector3(0, 1.01f, 0)));
  EXPECT_TRUE(sphere.Intersects(Sphere(Vector3(3, 0, 0), 2)));
  EXPECT_FALSE(sphere.Intersects(Sphere(Vector3(3.1f, 0, 0), 2)));
}

}  // namespace
