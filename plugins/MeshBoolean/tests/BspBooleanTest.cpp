#include "BspBoolean.h"
#include "BspLimits.h"
#include "support/BooleanExpectations.h"
#include "support/ConvexSolid.h"
#include "support/SolidChecks.h"
#include "support/TestSolids.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace morvex::test {
namespace {

double BoxVolume(const glm::dvec3& min, const glm::dvec3& max) {
  const glm::dvec3 size = glm::max(max - min, glm::dvec3(0.0));
  return size.x * size.y * size.z;
}

struct BoxPair {
  const char* name;
  glm::vec3 minB;
  glm::vec3 maxB;
};

// A is the unit cube; B takes every relation the splitting must get right.
const BoxPair BoxPairs[] = {
    {"overlapping", {0.5f, 0.25f, -0.3f}, {1.5f, 1.25f, 0.7f}},
    {"disjoint", {2.0f, 2.0f, 2.0f}, {3.0f, 3.0f, 3.0f}},
    {"touching face", {1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}},
    {"touching edge", {1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
    {"coplanar faces", {0.5f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.0f}},
    {"shared corner region", {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
    {"identical", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {"inside", {0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}},
    {"through", {0.25f, 0.25f, -1.0f}, {0.75f, 0.75f, 2.0f}},
};

TEST(BspBooleanTest, BoxPairsGiveClosedOutwardSolidsOfTheRightVolume) {
  const glm::vec3 minA(0.0f), maxA(1.0f);
  const BspModel a = MakeBox(minA, maxA);
  const ConvexSolid solidA = ConvexSolid::FromModel(a);
  for (const BoxPair& pair : BoxPairs) {
    const BspModel b = MakeBox(pair.minB, pair.maxB);
    const ConvexSolid solidB = ConvexSolid::FromModel(b);
    const double volumeA = BoxVolume(minA, maxA);
    const double volumeB = BoxVolume(pair.minB, pair.maxB);
    const double overlap =
        BoxVolume(glm::max(glm::dvec3(minA), glm::dvec3(pair.minB)), glm::min(glm::dvec3(maxA), glm::dvec3(pair.maxB)));
    const struct {
      Operation operation;
      double volume;
    } expectations[] = {{Operation::Union, volumeA + volumeB - overlap},
                        {Operation::Subtract, volumeA - overlap},
                        {Operation::Intersect, overlap}};
    for (const auto& expected : expectations) {
      SCOPED_TRACE(std::string(pair.name) + ": " + NameOf(expected.operation));
      ExpectSolid(Apply(expected.operation, a, b), {expected.volume}, solidA, solidB, expected.operation);
    }
  }
}

TEST(BspBooleanTest, OverlappingSpheresFinishQuicklyWithTheRightVolume) {
  // Curved operands at low tessellation are where single-precision BSP
  // cutting runs away; the offsets are skew so that no planes line up.
  const struct {
    int segments;
    glm::vec3 offset;
  } cases[] = {{16, {0.7f, 0.3f, 0.2f}},  {20, {0.6f, -0.4f, 0.35f}}, {24, {0.5f, 0.5f, 0.5f}},
               {28, {0.9f, 0.1f, -0.3f}}, {32, {0.65f, 0.2f, 0.15f}}, {32, {0.0f, 0.0f, 1.2f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.segments) + " segments");
    const BspModel a = MakeUvSphere(glm::vec3(0.0f), 1.0f, c.segments, c.segments / 2);
    const BspModel b = MakeUvSphere(c.offset, 0.8f, c.segments, c.segments / 2);
    const ConvexSolid solidA = ConvexSolid::FromModel(a);
    const ConvexSolid solidB = ConvexSolid::FromModel(b);
    const ConvexSolid both = solidA.IntersectedWith(solidB);
    EXPECT_GT(both.Volume(), 0.1) << "the spheres must overlap";
    if (!(both.Volume() > 0.1)) continue;
    const size_t inputTriangles = (a.indices.size() + b.indices.size()) / 3;
    for (Operation operation : {Operation::Union, Operation::Subtract, Operation::Intersect}) {
      SCOPED_TRACE(NameOf(operation));
      const auto start = std::chrono::steady_clock::now();
      const BspModel result = Apply(operation, a, b);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // A runaway shows as time and output far beyond the input's size;
      // these bounds are loose enough for a sanitizer build.
      EXPECT_LT(seconds, 5.0);
      EXPECT_LT(result.indices.size() / 3, 20 * inputTriangles);
      ExpectSolid(result, ExpectedFor(operation, solidA, solidB, both), solidA, solidB, operation);
    }
  }
}

TEST(BspBooleanTest, NearlyCoincidentSpheresStayBounded) {
  // Surfaces a hair apart, turned or shifted by about the tolerance, put
  // nearly every plane of one operand almost through the other's corners:
  // the classic way to make the cutting run away. Time and output must
  // stay bounded. Between surfaces closer than the tolerance the cuts
  // decide arbitrarily, so the volumes are held to the width of that band
  // only, but union and intersection must still add up to both operands.
  const struct {
    float angle;
    float offset;
  } cases[] = {{0.0f, 3e-6f}, {1e-5f, 3e-5f}, {1e-3f, 0.0f}, {1e-3f, 3e-6f}, {0.05f, 1e-3f}};
  const BspModel a = MakeUvSphere(glm::vec3(0.0f), 1.0f, 32, 16);
  const ConvexSolid solidA = ConvexSolid::FromModel(a);
  for (const auto& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + ", offset " + std::to_string(c.offset));
    BspModel b = a;
    for (BspVertex& v : b.vertices) {
      const glm::vec3 p = v.position;
      v.position = glm::vec3(p.x * std::cos(c.angle) - p.y * std::sin(c.angle) + c.offset,
                             p.x * std::sin(c.angle) + p.y * std::cos(c.angle), p.z + 0.5f * c.offset);
    }
    const ConvexSolid solidB = ConvexSolid::FromModel(b);
    const double overlap = solidA.IntersectedWith(solidB).Volume();
    const double expected[3] = {solidA.Volume() + solidB.Volume() - overlap, solidA.Volume() - overlap, overlap};
    const size_t inputTriangles = (a.indices.size() + b.indices.size()) / 3;
    double volumes[3];
    for (Operation operation : {Operation::Union, Operation::Subtract, Operation::Intersect}) {
      SCOPED_TRACE(NameOf(operation));
      const auto start = std::chrono::steady_clock::now();
      const BspModel result = Apply(operation, a, b);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      EXPECT_LT(seconds, 5.0);
      EXPECT_LT(result.indices.size() / 3, 20 * inputTriangles);
      ExpectFanTriangulated(result);
      volumes[static_cast<int>(operation)] = SignedVolume(result);
      EXPECT_NEAR(volumes[static_cast<int>(operation)], expected[static_cast<int>(operation)], 2e-3);
    }
    EXPECT_NEAR(volumes[static_cast<int>(Operation::Union)] + volumes[static_cast<int>(Operation::Intersect)],
                solidA.Volume() + solidB.Volume(), 1e-4);
  }
}

TEST(BspBooleanTest, IdenticalSpheresKeepOneSurface) {
  const BspModel a = MakeUvSphere(glm::vec3(0.1f, 0.2f, 0.3f), 1.0f, 24, 12);
  const ConvexSolid solid = ConvexSolid::FromModel(a);
  const struct {
    Operation operation;
    double volume;
  } expectations[] = {
      {Operation::Union, solid.Volume()}, {Operation::Subtract, 0.0}, {Operation::Intersect, solid.Volume()}};
  for (const auto& expected : expectations) {
    SCOPED_TRACE(NameOf(expected.operation));
    const BspModel result = Apply(expected.operation, a, a);
    // Nothing is cut, so the edges must match exactly.
    ExpectSolid(result, {expected.volume}, solid, solid, expected.operation);
    EXPECT_NEAR(SurfaceArea(result), expected.volume > 0.0 ? SurfaceArea(a) : 0.0, 1e-4);
  }
}

TEST(BspBooleanTest, EmptyOperandsActAsNothing) {
  const BspModel cube = MakeBox(glm::vec3(0.0f), glm::vec3(1.0f));
  const BspModel empty;
  // Degenerate triangles alone enclose nothing either.
  BspModel flat;
  flat.vertices = {{{0, 0, 0}, {0, 0, 1}, {}}, {{1, 1, 1}, {0, 0, 1}, {}}, {{2, 2, 2}, {0, 0, 1}, {}}};
  flat.indices = {0, 1, 2, 0, 0, 1};
  const struct {
    const char* name;
    const BspModel& a;
    const BspModel& b;
    Operation operation;
    double volume;
  } cases[] = {
      {"cube + empty", cube, empty, Operation::Union, 1.0},
      {"empty + cube", empty, cube, Operation::Union, 1.0},
      {"empty + empty", empty, empty, Operation::Union, 0.0},
      {"cube - empty", cube, empty, Operation::Subtract, 1.0},
      {"empty - cube", empty, cube, Operation::Subtract, 0.0},
      {"flat - cube", flat, cube, Operation::Subtract, 0.0},
      {"cube & empty", cube, empty, Operation::Intersect, 0.0},
      {"empty & cube", empty, cube, Operation::Intersect, 0.0},
      {"cube & flat", cube, flat, Operation::Intersect, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BspModel result = Apply(c.operation, c.a, c.b);
    ExpectFanTriangulated(result);
    EXPECT_NEAR(SignedVolume(result), c.volume, 1e-6);
    EXPECT_NEAR(SurfaceArea(result), c.volume > 0.0 ? 6.0 : 0.0, 1e-6);
    EXPECT_TRUE(OpenEdges(result).empty());
  }
}

TEST(BspBooleanTest, BrokenTrianglesAreLeftOutInsteadOfPoisoningTheTree) {
  // A closed cube plus triangles that span no plane or cannot be read: a
  // zero-area sliver, a repeated corner, an index past the end and a
  // negative one. A vertex no triangle uses may hold anything.
  BspModel a = MakeBox(glm::vec3(0.0f), glm::vec3(1.0f));
  const int n = static_cast<int>(a.vertices.size());
  a.vertices.push_back({{0.2f, 0.2f, 0.2f}, {0, 0, 1}, {}});
  a.vertices.push_back({{0.4f, 0.4f, 0.4f}, {0, 0, 1}, {}});
  a.vertices.push_back({{0.6f, 0.6f, 0.6f}, {0, 0, 1}, {}});
  a.vertices.push_back({{std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f}, {0, 0, 1}, {}});
  a.indices.insert(a.indices.end(), {n, n + 1, n + 2, n, n, n + 1, n, n + 1, n + 40, -1, n, n + 1});
  const BspModel b = MakeBox(glm::vec3(0.5f), glm::vec3(1.5f));
  const ConvexSolid solidA = ConvexSolid::FromModel(MakeBox(glm::vec3(0.0f), glm::vec3(1.0f)));
  const ConvexSolid solidB = ConvexSolid::FromModel(b);
  ExpectSolid(BspUnion(a, b), {2.0 - 0.125}, solidA, solidB, Operation::Union);
  ExpectSolid(BspSubtract(a, b), {1.0 - 0.125}, solidA, solidB, Operation::Subtract);
  ExpectSolid(BspIntersect(a, b), {0.125}, solidA, solidB, Operation::Intersect);
}

TEST(BspBooleanTest, CutsCarryInterpolatedNormalsAndTextureCoordinates) {
  // A unit sphere whose normals and texture coordinates both equal the
  // position: along any cut edge all three stay equal, so every vertex of
  // the sphere's surviving pieces must still have them equal. The faces of
  // the subtracted box come out turned, facing -x.
  BspModel sphere = MakeUvSphere(glm::vec3(0.0f), 1.0f, 24, 12);
  for (BspVertex& vertex : sphere.vertices) {
    vertex.normal = vertex.position;
    vertex.uv = vertex.position;
  }
  const BspModel box = MakeBox(glm::vec3(-2.0f), glm::vec3(0.3f, 2.0f, 2.0f));
  const BspModel result = BspSubtract(sphere, box);
  ExpectFanTriangulated(result);
  int cutVertices = 0;
  for (size_t k = 0; k < result.vertices.size(); k += 3) {
    const glm::vec3 normal = glm::cross(result.vertices[k + 1].position - result.vertices[k].position,
                                        result.vertices[k + 2].position - result.vertices[k].position);
    const bool onBox = glm::length(normal) > 0.0f && glm::normalize(normal).x < -0.999f;
    for (size_t i = k; i < k + 3; ++i) {
      const BspVertex& v = result.vertices[i];
      EXPECT_GE(v.position.x, 0.3f - 1e-5f);
      if (onBox) {
        EXPECT_EQ(v.normal, glm::vec3(-1.0f, 0.0f, 0.0f));
      } else {
        EXPECT_NEAR(glm::length(v.normal - v.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(v.uv - v.position), 0.0f, 1e-5f);
        if (std::abs(v.position.x - 0.3f) < 1e-5f) {
          ++cutVertices;
        }
      }
    }
  }
  EXPECT_GT(cutVertices, 0);
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

BspModel Scaled(BspModel model, double scale, const glm::dvec3& offset) {
  for (BspVertex& vertex : model.vertices) {
    vertex.position = glm::vec3(glm::dvec3(vertex.position) * scale + offset);
  }
  return model;
}

TEST(BspBooleanTest, ScalesAtTheEdgesOfTheRangeGiveTheRightVolume) {
  // The smallest operands whose edges still clear MinFeature, and the
  // largest that fit inside MaxCoordinate, far from the origin.
  const BspModel unitA = MakeUvSphere(glm::vec3(0.0f), 1.0f, 24, 12);
  const BspModel unitB = MakeUvSphere(glm::vec3(0.5f, 0.3f, 0.2f), 0.8f, 24, 12);
  const ConvexSolid solidA = ConvexSolid::FromModel(unitA);
  const ConvexSolid solidB = ConvexSolid::FromModel(unitB);
  const ConvexSolid both = solidA.IntersectedWith(solidB);
  const struct {
    const char* name;
    double scale;
    glm::dvec3 offset;
  } cases[] = {{"smallest", 0.05, {0.0, 0.0, 0.0}},
               {"largest", 0.45 * MaxCoordinate, {0.35 * MaxCoordinate, -0.5 * MaxCoordinate, 0.0}}};
  for (const auto& c : cases) {
    const BspModel a = Scaled(unitA, c.scale, c.offset);
    const BspModel b = Scaled(unitB, c.scale, c.offset);
    for (Operation operation : {Operation::Union, Operation::Subtract, Operation::Intersect}) {
      SCOPED_TRACE(std::string(c.name) + ": " + NameOf(operation));
      const BspModel result = Apply(operation, a, b);
      ExpectFanTriangulated(result);
      const double cube = c.scale * c.scale * c.scale;
      const double expected = ExpectedFor(operation, solidA, solidB, both).volume;
      // About the offset, so that the rounding of far positions to floats
      // does not swamp the volume.
      const double volume = SignedVolume(Scaled(result, 1.0, -c.offset)) / cube;
      EXPECT_NEAR(volume, expected, 1e-4 * expected);
      const double area = SurfaceArea(result);
      EXPECT_LT(glm::length(VectorArea(result)), 1e-5 * area);
      EXPECT_LT(result.indices.size() / 3, 4 * (a.indices.size() + b.indices.size()) / 3);
    }
  }
}

TEST(BspBooleanTest, StretchedSphereInsideTheRangeKeepsEveryFace) {
  // Stretched a million times along one axis, the sphere's faces are long
  // needles; none may be taken for a degenerate triangle.
  BspModel sphere = MakeUvSphere(glm::vec3(0.0f), 1.0f, 16, 10);
  for (BspVertex& vertex : sphere.vertices) {
    vertex.position.x *= static_cast<float>(0.9 * MaxCoordinate);
  }
  const BspModel farBox = MakeBox(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(1.0f, 11.0f, 1.0f));
  const size_t triangles = sphere.indices.size() / 3;
  EXPECT_EQ(BspUnion(sphere, farBox).indices.size() / 3, triangles + 12);
  EXPECT_EQ(BspSubtract(sphere, farBox).indices.size() / 3, triangles);
}

TEST(BspBooleanTest, PositionsOutsideTheRangeAreRefused) {
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    glm::vec3 position;
    const char* shown;
  } cases[] = {{"just beyond", {0.0f, 1.01e6f, 0.0f}, "(0, 1.01e+06, 0)"},
               {"far beyond", {1e29f, 0.0f, 0.0f}, "(1e+29, 0, 0)"},
               {"infinite", {0.0f, 0.0f, -infinity}, "(0, 0, -inf)"},
               {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, "(nan, 0, 0)"}};
  const BspModel box = MakeBox(glm::vec3(0.0f), glm::vec3(1.0f));
  for (const auto& c : cases) {
    BspModel bad = box;
    bad.vertices[4].position = c.position;
    for (Operation operation : {Operation::Union, Operation::Subtract, Operation::Intersect}) {
      for (bool first : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + ": " + NameOf(operation) + (first ? ", first operand" : ", second"));
        try {
          Apply(operation, first ? bad : box, first ? box : bad);
          ADD_FAILURE() << "no error";
        } catch (const BspError& error) {
          EXPECT_EQ(std::string(error.what()), std::string("vertex 4 of a boolean operand lies at ") + c.shown +
                                                   ", outside the supported range of coordinates from -1e+06 to "
                                                   "1e+06");
        }
      }
    }
  }
}

}  // namespace
}  // namespace morvex::test
