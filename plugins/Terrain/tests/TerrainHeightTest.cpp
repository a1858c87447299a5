// Ground heights under points: at vertices, inside cells on both sides of the
// diagonal, on the last row and column, off the grid, and through the
// item's transform.
#include "support/TerrainTestKit.h"

#include <morvex/Mesh.h>
#include <morvex/VertexIterator.h>

#include <cstring>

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
  const Vector3 outside[] = {Vector3(1.5001f, 0.0f, 0.0f), Vector3(-1.6f, 0.0f, 0.0f),
                             Vector3(0.0f, 0.0f, 2.0f),    Vector3(0.0f, 0.0f, -1.50001f),
                             Vector3(1e30f, 0.0f, 0.0f),   Vector3(std::nanf(""), 0.0f, 0.0f)};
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
