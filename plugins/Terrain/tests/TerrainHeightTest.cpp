// Ground heights under points: at vertices, inside cells on both sides of the
// diagonal, on the last row and column, off the grid, and through the
// item's transform.
#include "support/TerrainTestKit.h"

#include <morvex/Mesh.h>
#include <morvex/VertexIterator.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace morvex {
namespace {

using testkit::TerrainHandle;
using testkit::TerrainTest;

class TerrainHeightTest : public TerrainTest {};

struct HeightCase {
  const char* what;
  float x, z;
  float expected;
};

TEST_F(TerrainHeightTest, InvalidHeightIsTheSmallestNormalFloat) {
  uint32_t bits;
  std::memcpy(&bits, &Terrain::InvalidHeight, sizeof bits);
  EXPECT_EQ(bits, 0x00800000u);
}

TEST_F(TerrainHeightTest, RampHeightsAtVerticesInsideCellsAndOnTheLastRowAndColumn) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  // Over the ramp y = x + 1.5 everywhere on the grid.
  const HeightCase cases[] = {
      {"first corner", -1.5f, -1.5f, 0.0f}, {"inner vertex", -0.5f, 0.5f, 1.0f}, {"mid-cell", 0.25f, -0.9f, 1.75f},
      {"last column", 1.5f, 0.2f, 3.0f},    {"last row", -0.5f, 1.5f, 1.0f},     {"last corner", 1.5f, 1.5f, 3.0f},
  };
  for (const HeightCase& c : cases) {
    EXPECT_NEAR(terrain->GetHeightAt(Vector3(c.x, 50.0f, c.z)), c.expected, 1e-5f) << c.what;
  }
}

TEST_F(TerrainHeightTest, EachSideOfTheDiagonalUsesItsOwnTriangle) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Bump4x4());
  // Cell (0, 0) spans x -1.5..-0.5 and z -1.5..-0.5; its corner p10 is the bump.
  const HeightCase cases[] = {
      {"dx 0.75 dz 0.25: triangle p00 p10 p11", -0.75f, -1.25f, 0.5f},
      {"dx 0.25 dz 0.75: triangle p00 p11 p01 (bilinear would give 0.1875)", -1.25f, -0.75f, 0.0f},
      {"on the diagonal", -1.0f, -1.0f, 0.0f},
      {"the bump itself", -0.5f, -1.5f, 1.0f},
      {"next cell, dx 0.5 dz 0.25: falls away from the bump", 0.0f, -1.25f, 0.5f},
  };
  for (const HeightCase& c : cases) {
    EXPECT_NEAR(terrain->GetHeightAt(Vector3(c.x, 0.0f, c.z)), c.expected, 1e-6f) << c.what;
  }
}

TEST_F(TerrainHeightTest, NoGroundOffTheGridOrWithoutAGrid) {
  TerrainHandle terrain;
  EXPECT_EQ(terrain->GetHeightAt(Vector3(0.0f)), Terrain::InvalidHeight) << "before any load";
  Vector3 point(0.3f, 7.0f, 0.2f);
  terrain->AdjustPoint(point);
  EXPECT_EQ(point, Vector3(0.3f, Terrain::InvalidHeight, 0.2f));

  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  const Vector3 outside[] = {
      Vector3(1.5001f, 0.0f, 0.0f), Vector3(-1.6f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f),
      Vector3(0.0f, 0.0f, -1.50001f), Vector3(1e30f, 0.0f, 0.0f), Vector3(std::nanf(""), 0.0f, 0.0f),
      // Over the grid, but the world matrices make such a point NaN.
      Vector3(0.0f, std::nanf(""), 0.0f), Vector3(0.0f, INFINITY, 0.0f), Vector3(0.0f, -INFINITY, 0.0f)};
  for (const Vector3& p : outside) {
    EXPECT_EQ(terrain->GetHeightAt(p), Terrain::InvalidHeight) << p.x << ", " << p.z;
  }
}

TEST_F(TerrainHeightTest, AdjustPointPutsThePointOnTheGround) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  Vector3 point(0.5f, -20.0f, 1.0f);
  terrain->AdjustPoint(point);
  EXPECT_FLOAT_EQ(point.x, 0.5f);
  EXPECT_FLOAT_EQ(point.z, 1.0f);
  EXPECT_NEAR(point.y, 2.0f, 1e-6f);
}

TEST_F(TerrainHeightTest, WorldTransformMovesAndScalesTheGround) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  terrain->SetTransformPosition(Vector3(5.0f, 10.0f, -2.0f));
  // The world point (5 + x, ., -2 + z) lies over local (x, z).
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(5.25f, 0.0f, -2.5f)), 10.0f + 1.75f, 1e-5f);
  EXPECT_EQ(terrain->GetHeightAt(Vector3(0.25f, 0.0f, -0.5f)), Terrain::InvalidHeight)
      << "the unmoved grid's x range is empty now";

  terrain->SetTransformPosition(Vector3(0.0f));
  terrain->SetTransformScale(Vector3(2.0f, 3.0f, 2.0f));
  // World x 1.0 is local 0.5: local height 2, world 6. World x 3 is the last column.
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(1.0f, 0.0f, 0.0f)), 6.0f, 1e-5f);
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(3.0f, 0.0f, 3.0f)), 9.0f, 1e-5f);
  EXPECT_EQ(terrain->GetHeightAt(Vector3(3.1f, 0.0f, 0.0f)), Terrain::InvalidHeight);
}

// A 5 x 4 grid, block scale 2, height scale 3, whose heights lie on the plane
// 0.25 c + 0.5 r: every triangle interpolates it exactly, so the ground in
// item space is y = 0.375 (x + 4) + 0.75 (z + 3) over x -4..4 and z -3..3.
std::vector<std::vector<float>> TiltedPlane5x4() {
  std::vector<std::vector<float>> rows(4, std::vector<float>(5));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) rows[r][c] = 0.25f * static_cast<float>(c) + 0.5f * static_cast<float>(r);
  }
  return rows;
}

TEST_F(TerrainHeightTest, CornersEdgesAndOffGridPointsOfTransformedTerrains) {
  enum Placement { Identity, Moved, Scaled, Turned, Tilted };
  const auto place = [](Terrain& terrain, Placement placement) {
    switch (placement) {
      case Identity:
        terrain.SetTransform(Transform());
        break;
      case Moved:
        terrain.SetTransform(Transform(Vector3(10.0f, -5.0f, 20.0f), Quaternion(1, 0, 0, 0), Vector3(1.0f)));
        break;
      case Scaled:
        terrain.SetTransform(Transform(Vector3(0.0f), Quaternion(1, 0, 0, 0), Vector3(2.0f, 0.5f, 4.0f)));
        break;
      case Turned:  // a quarter turn about y: local x runs along world -z
        terrain.SetTransform(
            Transform(Vector3(0.0f), glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)), Vector3(1.0f)));
        break;
      case Tilted:  // 30 degrees about x, lifted by 2: the cell depends on the point's height
        terrain.SetTransform(
            Transform(Vector3(0.0f, 2.0f, 0.0f), glm::angleAxis(glm::radians(30.0f), Vector3(1, 0, 0)), Vector3(1.0f)));
        break;
    }
  };
  const float Invalid = Terrain::InvalidHeight;
  const struct {
    Placement placement;
    const char* what;
    Vector3 point;
    float expected;
  } cases[] = {
      {Identity, "first corner", {-4.0f, 0.0f, -3.0f}, 0.0f},
      {Identity, "last column, first row", {4.0f, 0.0f, -3.0f}, 3.0f},
      {Identity, "first column, last row", {-4.0f, 0.0f, 3.0f}, 4.5f},
      {Identity, "last corner", {4.0f, 0.0f, 3.0f}, 7.5f},
      {Identity, "first row", {0.5f, 0.0f, -3.0f}, 1.6875f},
      {Identity, "last column", {4.0f, 0.0f, 0.25f}, 5.4375f},
      {Identity, "first column", {-4.0f, 0.0f, 1.0f}, 3.0f},
      {Identity, "last row", {1.0f, 0.0f, 3.0f}, 6.375f},
      {Identity, "inside", {0.3f, 0.0f, -1.7f}, 2.5875f},
      {Identity, "past the last column", {4.01f, 0.0f, 0.0f}, Invalid},
      {Identity, "before the first column", {-4.01f, 0.0f, 0.0f}, Invalid},
      {Identity, "past the last row", {0.0f, 0.0f, 3.01f}, Invalid},
      {Identity, "before the first row", {0.0f, 0.0f, -3.01f}, Invalid},
      {Identity, "far off", {-1e20f, 0.0f, -2e20f}, Invalid},
      {Moved, "first corner", {6.0f, 0.0f, 17.0f}, -5.0f},
      {Moved, "last corner", {14.0f, 0.0f, 23.0f}, 2.5f},
      {Moved, "last column", {14.0f, 0.0f, 20.25f}, 0.4375f},
      {Moved, "inside", {10.3f, 0.0f, 18.3f}, -2.4125f},
      {Moved, "where the unmoved grid was", {0.0f, 0.0f, 0.0f}, Invalid},
      {Moved, "past the last column", {14.01f, 0.0f, 20.0f}, Invalid},
      {Moved, "before the first row", {10.0f, 0.0f, 16.99f}, Invalid},
      {Scaled, "first corner", {-8.0f, 0.0f, -12.0f}, 0.0f},
      {Scaled, "last corner", {8.0f, 0.0f, 12.0f}, 3.75f},
      {Scaled, "last row", {2.0f, 0.0f, 12.0f}, 3.1875f},
      {Scaled, "inside", {0.6f, 0.0f, -6.8f}, 1.29375f},
      {Scaled, "past the last column", {8.02f, 0.0f, 0.0f}, Invalid},
      {Scaled, "past the last row", {0.0f, 0.0f, 12.04f}, Invalid},
      {Turned, "near the first corner", {-2.999f, 0.0f, 3.999f}, 0.001125f},
      {Turned, "near the last corner", {2.999f, 0.0f, -3.999f}, 7.498875f},
      {Turned, "near the last column", {0.25f, 0.0f, -3.999f}, 5.437125f},
      {Turned, "inside", {-1.7f, 0.0f, -0.3f}, 2.5875f},
      {Turned, "past the last column", {0.0f, 0.0f, -4.01f}, Invalid},
      {Turned, "past the last row", {3.01f, 0.0f, 0.0f}, Invalid},
      {Tilted, "near the first corner", {-3.999f, 4.365525f, -2.09721f}, 3.500474f},
      {Tilted, "near the last corner", {3.999f, 1.366525f, 3.09721f}, 6.994716f},
      {Tilted, "near the first column", {-3.999f, 2.366025f, 1.366025f}, 4.098401f},
      {Tilted, "inside", {0.3f, 3.716025f, -0.9722432f}, 5.090841f},
      {Tilted, "inside, seen from higher up", {0.3f, 13.716025f, -0.9722432f}, Invalid},
      {Tilted, "past the last row", {0.0f, 1.361025f, 3.106736f}, Invalid},
      {Tilted, "before the first row", {0.0f, 4.371025f, -2.106736f}, Invalid},
  };
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, TiltedPlane5x4(), 2.0f, 3.0f);
  for (const auto& c : cases) {
    place(*terrain, c.placement);
    const float height = terrain->GetHeightAt(c.point);
    if (c.expected == Invalid) {
      EXPECT_EQ(height, Invalid) << c.placement << ": " << c.what;
    } else {
      EXPECT_NEAR(height, c.expected, 2e-5f) << c.placement << ": " << c.what;
    }
  }
}

TEST_F(TerrainHeightTest, AnswersFollowATransformParentAndANewGrid) {
  TerrainHandle parent, terrain;
  testkit::LoadGrid(*terrain, TiltedPlane5x4(), 2.0f, 3.0f);
  terrain->SetTransformParent(parent.get());
  parent->SetTransformPosition(Vector3(1.0f, 7.0f, -1.0f));
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(1.3f, 0.0f, -2.7f)), 7.0f + 2.5875f, 2e-5f);
  parent->SetTransformPosition(Vector3(-2.0f, 3.0f, 0.0f));
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(-1.7f, 0.0f, -1.7f)), 3.0f + 2.5875f, 2e-5f);
  EXPECT_EQ(terrain->GetHeightAt(Vector3(2.5f, 0.0f, 0.0f)), Terrain::InvalidHeight) << "beyond the moved grid";

  // The same layout with other heights: the answers are the new grid's.
  testkit::LoadGrid(*terrain, std::vector<std::vector<float>>(4, std::vector<float>(5, 1.0f)), 2.0f, 3.0f);
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(-1.7f, 0.0f, -1.7f)), 3.0f + 3.0f, 2e-5f);
}

// Where a vertical segment meets the drawn mesh is the ground height there.
TEST_F(TerrainHeightTest, AgreesWithTheMeshUnderRandomPoints) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Hills(61, 47), 0.75f, 4.0f);
  terrain->SetTransform(Transform(Vector3(3.0f, -2.0f, 5.0f), glm::angleAxis(0.4f, glm::normalize(Vector3(1, 3, 2))),
                                  Vector3(1.5f, 2.0f, 0.5f)));
  Mesh* mesh = terrain->GetMesh();
  ASSERT_NE(mesh, nullptr);
  const Matrix4& world = terrain->GetWorldMatrix();
  std::mt19937 random(99);
  std::uniform_real_distribution<float> acrossX(-22.4f, 22.4f), acrossZ(-17.2f, 17.2f);
  for (int i = 0; i < 300; ++i) {
    // A point of the item's plane y = 0, and the segment through it along the item's y axis.
    const Vector3 local(acrossX(random), 0.0f, acrossZ(random));
    Vector3 hit(0.0f);
    ASSERT_TRUE(mesh->LineTest(local + Vector3(0, 50, 0), local - Vector3(0, 50, 0), hit)) << i;
    const Vector3 worldPoint(world * Vector4(local, 1.0f));
    const Vector3 ground(world * Vector4(hit, 1.0f));
    // In item space that point lies straight above or below the ground point.
    EXPECT_NEAR(terrain->GetHeightAt(worldPoint), ground.y, 1e-4f) << i;
  }
}

TEST_F(TerrainHeightTest, DefaultGridReadsTheCellAroundTheOrigin) {
  TerrainHandle terrain;
  // The defaults: 257 x 257 samples, block scale 2, height scale 30.
  terrain->Load(testkit::Hills(257, 257));
  Mesh* mesh = terrain->GetMesh();
  ASSERT_NE(mesh, nullptr);
  Vector3 vertex;
  mesh->GetVertexIterator().PositionAtIndex(128 * 257 + 128, vertex);
  EXPECT_FLOAT_EQ(terrain->GetHeightAt(Vector3(0.0f)), vertex.y);
  mesh->GetVertexIterator().PositionAtIndex(0, vertex);
  EXPECT_FLOAT_EQ(terrain->GetHeightAt(Vector3(-256.0f, 0.0f, -256.0f)), vertex.y);
  mesh->GetVertexIterator().PositionAtIndex(257 * 257 - 1, vertex);
  EXPECT_FLOAT_EQ(terrain->GetHeightAt(Vector3(256.0f, 0.0f, 256.0f)), vertex.y);
}

TEST_F(TerrainHeightTest, AMeshChangedInPlaceIsReadAgain) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  const Vector3 point(0.25f, 0.0f, 0.5f);
  EXPECT_NEAR(terrain->GetHeightAt(point), 1.75f, 1e-6f);
  EXPECT_NEAR(terrain->GetHeightAt(point), 1.75f, 1e-6f) << "asked again";

  // Whoever holds the mesh may rewrite it: the same layout, 2 higher.
  Mesh* mesh = terrain->GetMesh();
  const std::vector<Vertex> vertices = mesh->GetVertices();
  const std::vector<Face> faces = mesh->GetFaces();
  mesh->Clear();
  for (Vertex vertex : vertices) {
    vertex.Position(vertex.Position() + Vector3(0.0f, 2.0f, 0.0f));
    mesh->Attach(vertex);
  }
  for (const Face& face : faces) mesh->Attach(face);
  EXPECT_EQ(terrain->GetHeightAt(point), Terrain::InvalidHeight) << "not compiled yet";
  mesh->Compile(true, false);
  EXPECT_NEAR(terrain->GetHeightAt(point), 3.75f, 1e-6f);
  EXPECT_NEAR(terrain->GetHeightAt(point), 3.75f, 1e-6f) << "asked again";
}

TEST_F(TerrainHeightTest, QueriesFollowTheDrawnGridUntilItIsRebuilt) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  // Not rebuilt yet: the answers still come from the 4 x 4 grid, read with
  // its own layout rather than the new width.
  terrain->SetWidth(9);
  terrain->SetBlockScale(0.25f);
  EXPECT_NEAR(terrain->GetHeightAt(Vector3(1.0f, 0.0f, 0.0f)), 2.5f, 1e-5f);
}

}  // namespace
}  // namespace morvex
