// Segments against the ground: hits, misses, grazes of cell edges and
// vertices, transformed terrains, and agreement with a test of every triangle.
#include "support/TerrainTestKit.h"

#include <morvex/Mesh.h>

#include <random>

namespace morvex {
namespace {

using testkit::TerrainHandle;
using testkit::TerrainTest;

class TerrainLineTest : public TerrainTest {};

const Vector3 Untouched(-777.0f, -777.0f, -777.0f);

struct SegmentCase {
  const char* what;
  Vector3 from, to;
  bool hits;
  Vector3 expected;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(TerrainLineTest, SegmentsOverTheRamp) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  // Over the ramp the ground is y = x + 1.5.
  const SegmentCase cases[] = {
      {"straight down mid-cell", {0.2f, 100.0f, 0.3f}, {0.2f, -100.0f, 0.3f}, true, {0.2f, 1.7f, 0.3f}},
      {"straight up from below", {0.2f, -100.0f, 0.3f}, {0.2f, 100.0f, 0.3f}, true, {0.2f, 1.7f, 0.3f}},
      {"down onto an inner vertex", {-0.5f, 9.0f, 0.5f}, {-0.5f, -9.0f, 0.5f}, true, {-0.5f, 1.0f, 0.5f}},
      {"down along a cell edge", {0.5f, 9.0f, -1.0f}, {0.5f, -9.0f, -1.0f}, true, {0.5f, 2.0f, -1.0f}},
      {"down onto the last corner", {1.5f, 9.0f, 1.5f}, {1.5f, -9.0f, 1.5f}, true, {1.5f, 3.0f, 1.5f}},
      {"long and shallow, into the slope", {-1.5f, 2.0f, 0.1f}, {1.5f, 1.0f, 0.1f}, true, {0.0f, 1.5f, 0.1f}},
      {"shallow along a grid line", {-1.5f, 2.0f, 0.5f}, {1.5f, 1.0f, 0.5f}, true, {0.0f, 1.5f, 0.5f}},
      {"diagonal through vertices", {-1.5f, 3.0f, -1.5f}, {1.5f, 0.0f, 1.5f}, true, {0.0f, 1.5f, 0.0f}},
      {"ends short of the ground", {0.2f, 100.0f, 0.3f}, {0.2f, 1.8f, 0.3f}, false, Untouched},
      {"runs above the ground", {-1.5f, 5.0f, 0.0f}, {1.5f, 5.0f, 0.0f}, false, Untouched},
      {"beside the grid", {2.0f, 100.0f, 0.0f}, {2.0f, -100.0f, 0.0f}, false, Untouched},
      {"comes from far outside", {-50.0f, 1.5f, 0.2f}, {1.0f, 1.5f, 0.2f}, true, {0.0f, 1.5f, 0.2f}},
      // Grid coordinates far beyond what an int holds, on either side.
      {"wholly off the grid, far before it", {-1e20f, 0.0f, 0.0f}, {-2e20f, 0.0f, 0.0f}, false, Untouched},
      {"wholly off the grid, far past it", {1e20f, 2.0f, 3e19f}, {2e20f, 0.0f, 1e20f}, false, Untouched},
      {"vertical, far beside the grid", {0.0f, 9.0f, -1e25f}, {0.0f, -9.0f, -1e25f}, false, Untouched},
  };
  for (const SegmentCase& c : cases) {
    Vector3 hit = Untouched;
    EXPECT_EQ(terrain->LineTest(c.from, c.to, hit), c.hits) << c.what;
    ExpectNear(hit, c.expected, c.what);
  }
}

TEST_F(TerrainLineTest, FlatGroundIsHitAtZero) {
  TerrainHandle terrain;
  terrain->SetWidth(5);
  terrain->SetHeight(5);
  terrain->Load(std::vector<std::vector<float>>(5, std::vector<float>(5, 0.0f)));
  Vector3 hit = Untouched;
  ASSERT_TRUE(terrain->LineTest(Vector3(0.0f, 100.0f, 0.0f), Vector3(0.0f, -100.0f, 0.0f), hit));
  ExpectNear(hit, Vector3(0.0f), "flat");
}

TEST_F(TerrainLineTest, NothingIsHitWithoutAGrid) {
  TerrainHandle terrain;
  Vector3 hit = Untouched;
  EXPECT_FALSE(terrain->LineTest(Vector3(0.0f, 100.0f, 0.0f), Vector3(0.0f, -100.0f, 0.0f), hit));
  EXPECT_EQ(hit, Untouched);
}

TEST_F(TerrainLineTest, TransformedTerrainIsHitInWorldSpace) {
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, testkit::Ramp4x4());
  terrain->SetTransformPosition(Vector3(5.0f, 10.0f, -2.0f));
  terrain->SetTransformScale(Vector3(2.0f, 3.0f, 2.0f));
  // World (6, ., -2) lies over local (0.5, 0): local ground 2, world 10 + 6.
  Vector3 hit = Untouched;
  ASSERT_TRUE(terrain->LineTest(Vector3(6.0f, 100.0f, -2.0f), Vector3(6.0f, -100.0f, -2.0f), hit));
  ExpectNear(hit, Vector3(6.0f, 16.0f, -2.0f), "moved and scaled");
  // The miss does not write the item's world origin into the caller's hit.
  hit = Untouched;
  EXPECT_FALSE(terrain->LineTest(Vector3(0.0f, 100.0f, 0.0f), Vector3(0.0f, -100.0f, 0.0f), hit));
  EXPECT_EQ(hit, Untouched);
}

// The cell walk must find what a test of every triangle finds, including on
// cell edges and at vertices where rounding decides between neighbours, and
// across the borders of the chunks whose height ranges it skips.
TEST_F(TerrainLineTest, AgreesWithATestOfEveryTriangle) {
  const struct {
    int width, height;
    float blockScale, heightScale;
  } grids[] = {{9, 7, 0.5f, 2.0f}, {40, 37, 0.25f, 1.5f}};
  // One grid per call: a failed assertion ends that grid only.
  const auto checkGrid = [&](const auto& g) {
    TerrainHandle terrain;
    testkit::LoadGrid(*terrain, testkit::Hills(g.width, g.height), g.blockScale, g.heightScale);
    Mesh* mesh = terrain->GetMesh();
    ASSERT_NE(mesh, nullptr);
    const float halfX = (g.width - 1) * g.blockScale * 0.5f, halfZ = (g.height - 1) * g.blockScale * 0.5f;
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> acrossX(-halfX * 1.5f, halfX * 1.5f);
    std::uniform_real_distribution<float> acrossZ(-halfZ * 1.5f, halfZ * 1.5f);
    std::uniform_real_distribution<float> up(-1.5f * g.heightScale, 1.5f * g.heightScale);
    // Grid lines and cell centres lie on multiples of half a block from the corner.
    std::uniform_int_distribution<int> columns(0, 2 * (g.width - 1)), rows(0, 2 * (g.height - 1));
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
      Vector3 from(acrossX(random), up(random), acrossZ(random));
      Vector3 to(acrossX(random), up(random), acrossZ(random));
      switch (i % 4) {
        case 1:  // vertical through a vertex, an edge or a cell centre
          from.x = to.x = columns(random) * 0.5f * g.blockScale - halfX;
          from.z = to.z = rows(random) * 0.5f * g.blockScale - halfZ;
          break;
        case 2:  // along a grid line
          from.z = to.z = rows(random) * 0.5f * g.blockScale - halfZ;
          break;
        case 3:  // shallow and long
          to.y = from.y + 0.1f * (to.y - from.y);
          break;
        default:
          break;
      }
      Vector3 expected = Untouched, actual = Untouched;
      const bool meshHit = mesh->LineTest(from, to, expected);
      const bool terrainHit = terrain->LineTest(from, to, actual);
      ASSERT_EQ(terrainHit, meshHit) << g.width << " x " << g.height << ", segment " << i;
      ASSERT_NEAR(actual.x, expected.x, 1e-5f) << "segment " << i;
      ASSERT_NEAR(actual.y, expected.y, 1e-5f) << "segment " << i;
      ASSERT_NEAR(actual.z, expected.z, 1e-5f) << "segment " << i;
      hits += meshHit;
    }
    EXPECT_GT(hits, 300) << "the segments must exercise hits, not only misses";
  };
  for (const auto& g : grids) checkGrid(g);
}

// The walk skips chunks of 16 x 16 cells whose heights the segment passes
// above or below; a vertex on a chunk border counts for the chunks on both
// sides, and a segment ending exactly on a peak still meets it.
TEST_F(TerrainLineTest, ChunkSkippingKeepsASpikeOnAChunkBorder) {
  std::vector<std::vector<float>> rows(33, std::vector<float>(33, 0.0f));
  rows[5][16] = 1.0f;  // column 16 is the border of the first two chunks
  TerrainHandle terrain;
  testkit::LoadGrid(*terrain, rows);
  Mesh* mesh = terrain->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // Grid point (column c, row r) lies at x = c - 16, z = r - 16.
  const float spikeX = 0.0f, spikeZ = -11.0f;
  const SegmentCase cases[] = {
      {"down beside the peak, first chunk",
       {spikeX - 0.1f, 0.9f, spikeZ + 0.1f},
       {spikeX - 0.1f, 0.5f, spikeZ + 0.1f},
       true,
       {spikeX - 0.1f, 0.8f, spikeZ + 0.1f}},
      {"down beside the peak, second chunk",
       {spikeX + 0.1f, 0.95f, spikeZ + 0.1f},
       {spikeX + 0.1f, 0.5f, spikeZ + 0.1f},
       true,
       {spikeX + 0.1f, 0.9f, spikeZ + 0.1f}},
      {"level along the peak's row",
       {-16.0f, 0.95f, spikeZ},
       {16.0f, 0.95f, spikeZ},
       true,
       {spikeX - 0.05f, 0.95f, spikeZ}},
      {"ending on the slope",
       {spikeX - 0.25f, 2.0f, spikeZ + 0.25f},
       {spikeX - 0.25f, 0.5f, spikeZ + 0.25f},
       true,
       {spikeX - 0.25f, 0.5f, spikeZ + 0.25f}},
      {"ending on the peak", {spikeX, 2.0f, spikeZ}, {spikeX, 1.0f, spikeZ}, true, {spikeX, 1.0f, spikeZ}},
  };
  for (const SegmentCase& c : cases) {
    Vector3 hit = Untouched, meshHit = Untouched;
    EXPECT_TRUE(mesh->LineTest(c.from, c.to, meshHit)) << c.what << ": the fixture must touch the ground";
    EXPECT_EQ(terrain->LineTest(c.from, c.to, hit), c.hits) << c.what;
    ExpectNear(hit, c.expected, c.what);
    ExpectNear(hit, meshHit, c.what);
  }
}

}  // namespace
}  // namespace morvex
