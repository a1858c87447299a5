// Building navigation meshes with real Recast/Detour: what each setting
// does to the mesh, and the errors of bad input, after which the item is
// as it was.
#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Exception.h>
#include <morvex/HeightMap.h>
#include <morvex/SceneItemFactory.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <limits>
#include <memory>

#include "support/NavigationTestKit.h"

namespace {

using namespace navkit;

class NavMeshBuildTest : public NavigationTest {};

// The polygons of every tile, as vertex lists.
std::vector<std::vector<Vector3>> Polygons(const dtNavMesh& mesh) {
  std::vector<std::vector<Vector3>> polygons;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      std::vector<Vector3>& out = polygons.emplace_back();
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* p = &tile->verts[poly.verts[v] * 3];
        out.emplace_back(p[0], p[1], p[2]);
      }
    }
  }
  return polygons;
}

// Whether a path leads from a to b (the path's end is b's polygon).
bool Reachable(const dtNavMesh& mesh, const Vector3& a, const Vector3& b) {
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
  EXPECT_TRUE(dtStatusSucceed(query->init(&mesh, 2048)));
  dtQueryFilter filter;
  const float extents[3] = {0.5f, 1.0f, 0.5f};
  dtPolyRef from = 0, to = 0;
  float pa[3], pb[3];
  query->findNearestPoly(&a.x, extents, &filter, &from, pa);
  query->findNearestPoly(&b.x, extents, &filter, &to, pb);
  if (!from || !to) return false;
  dtPolyRef path[256];
  int count = 0;
  query->findPath(from, to, pa, pb, &filter, path, &count, 256);
  return count > 0 && path[count - 1] == to;
}

RCPtr<Mesh> FloorWithBox(float half = 10.0f) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -half, -half, half, half);
  AddBox(*mesh, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
  return mesh;
}

TEST_F(NavMeshBuildTest, EveryPartitionGivesAMeshThatLeadsRoundTheWall) {
  RCPtr<Mesh> mesh = FloorWithBox();
  for (NavMesh::PartitionType partition : {NavMesh::Watershed, NavMesh::Monotone, NavMesh::Layers}) {
    SCOPED_TRACE(partition);
    RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid, "floor"));
    nav->SetMesh(mesh.get());
    nav->SetPartitionType(partition);
    nav->Build();
    ASSERT_NE(nav->GetHandle(), nullptr);
    EXPECT_TRUE(Reachable(*nav->GetHandle(), {0, 0, -6}, {0, 0, 6}));
    for (const auto& polygon : Polygons(*nav->GetHandle()))
      for (const Vector3& p : polygon)
        EXPECT_FALSE(std::fabs(p.x) < 6.5f && std::fabs(p.z) < 1.0f && p.y < 1.0f) << p.x << ", " << p.z;
  }
}

TEST_F(NavMeshBuildTest, VerticesPerPolygonBoundsThePolygons) {
  RCPtr<Mesh> mesh = FloorWithBox();
  std::vector<size_t> counts;
  for (int limit : {3, 6}) {
    RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid, "floor"));
    nav->SetMesh(mesh.get());
    nav->SetVerticesPerPolygon(limit);
    nav->Build();
    size_t largest = 0;
    for (const auto& polygon : Polygons(*nav->GetHandle())) largest = std::max(largest, polygon.size());
    EXPECT_LE(largest, static_cast<size_t>(limit));
    EXPECT_GE(largest, 3u);
    counts.push_back(Polygons(*nav->GetHandle()).size());
  }
  EXPECT_GT(counts[0], counts[1]);  // triangles only take more polygons
}

TEST_F(NavMeshBuildTest, TheAgentRadiusKeepsTheMeshThatFarFromTheEdge) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -5, -5, 5, 5);
  for (float radius : {0.3f, 0.6f, 1.5f}) {
    RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid, "floor"));
    nav->SetMesh(mesh.get());
    nav->SetAgentRadius(radius);
    nav->Build();
    float outermost = 0.0f;
    for (const auto& polygon : Polygons(*nav->GetHandle()))
      for (const Vector3& p : polygon) outermost = std::max({outermost, std::fabs(p.x), std::fabs(p.z)});
    // The eroded edge lies the radius in, rounded out to whole cells, and a cell more.
    EXPECT_LE(outermost, 5.0f - radius + 0.01f);
    EXPECT_GE(outermost, 5.0f - radius - 2.0f * nav->GetCellSize());
  }
}

TEST_F(NavMeshBuildTest, AgentHeightAndClimbDecideWhereAnAgentGoes) {
  // A table at 1.5 over the floor's left half, and a 0.5 step up to the right half.
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -5, 0, 5);
  AddBox(*mesh, {-8.0f, 1.5f, -2.0f}, {-2.0f, 1.7f, 2.0f});
  AddBox(*mesh, {0.0f, 0.0f, -5.0f}, {10.0f, 0.5f, 5.0f});
  struct Case {
    float height, climb;
    bool underTable, upTheStep;
  };
  for (const Case& c : {Case{2.0f, 0.9f, false, true}, Case{1.0f, 0.9f, true, true}, Case{2.0f, 0.2f, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.height << " " << c.climb);
    RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid, "floor"));
    nav->SetMesh(mesh.get());
    nav->SetAgentHeight(c.height);
    nav->SetAgentMaxClimb(c.climb);
    nav->Build();
    EXPECT_EQ(Reachable(*nav->GetHandle(), {-9, 0, 4}, {-5, 0, 0}), c.underTable);
    EXPECT_EQ(Reachable(*nav->GetHandle(), {-9, 0, 4}, {5, 0.5f, 0}), c.upTheStep);
  }
}

TEST_F(NavMeshBuildTest, ATiledMeshBuildsTilesFromItsVisualInLocalSpace) {
  RCPtr<Mesh> mesh = FloorWithBox(30.0f);
  CrowdScene scene(mesh.get());
  scene.navMesh->SetTransformPosition({50.0f, 0.0f, 0.0f});
  EXPECT_EQ(scene.navMesh->GetMesh(), mesh.get());  // not built: the visual's mesh
  EXPECT_EQ(scene.navMesh->GetHandle(), nullptr);
  EXPECT_EQ(scene.navMesh->GetChunkyTriMesh(), nullptr);
  scene.navMesh->Build();
  const dtNavMesh* handle = scene.navMesh->GetHandle();
  ASSERT_NE(handle, nullptr);
  int tiles = 0;
  for (int t = 0; t < handle->getMaxTiles(); ++t)
    if (handle->getTile(t)->header) ++tiles;
  EXPECT_GT(tiles, 1);
  EXPECT_TRUE(Reachable(*handle, {0, 0, -6}, {0, 0, 6}));
  ASSERT_NE(scene.navMesh->GetChunkyTriMesh(), nullptr);

  // The built mesh answers ray tests in local space, on the floor and not in the wall.
  Mesh* built = scene.navMesh->GetMesh();
  ASSERT_NE(built, mesh.get());
  Vector3 hit(-1.0f);
  EXPECT_TRUE(built->LineTest({3.0f, 5.0f, -5.0f}, {3.0f, -5.0f, -5.0f}, hit));
  EXPECT_NEAR(hit.y, 0.0f, 0.3f);
  EXPECT_FALSE(built->LineTest({3.0f, 5.0f, 0.0f}, {3.0f, -5.0f, 0.0f}, hit));

  scene.navMesh->Reset();
  EXPECT_EQ(scene.navMesh->GetHandle(), nullptr);
  EXPECT_EQ(scene.navMesh->GetMesh(), mesh.get());
}

// A terrain as the library sees one: a pickable item with a height map, and no AbstractMeshSceneItem.
class HeightField : public PickableSceneItem, public HeightMap {
 public:
  using PickableSceneItem::PickableSceneItem;
  Mesh* GetMesh() const override { return mesh.get(); }
  void SetWidth(int) override {}
  int GetWidth() const override { return 0; }
  void SetHeight(int) override {}
  int GetHeight() const override { return 0; }
  void SetHeightScale(float) override {}
  float GetHeightScale() const override { return 1.0f; }
  void SetBlockScale(float) override {}
  float GetBlockScale() const override { return 1.0f; }
  RCPtr<Mesh> mesh;
};

TEST_F(NavMeshBuildTest, ATiledMeshBuildsOnATerrainsHeightMap) {
  SceneItemFactory<HeightField> factory(SceneItemType::Extension, "", "HeightField", "", 2);
  RCPtr<HeightField> terrain(new HeightField(factory));
  terrain->mesh = FloorWithBox();
  RCPtr<TiledNavMesh> nav(Create<TiledNavMesh>(TiledNavMeshClsid, "nav"));
  nav->SetVisual(terrain.get());
  EXPECT_EQ(nav->GetMesh(), terrain->mesh.get());
  nav->Build();
  ASSERT_NE(nav->GetHandle(), nullptr);
  EXPECT_TRUE(Reachable(*nav->GetHandle(), {0, 0, -6}, {0, 0, 6}));
}

struct BadSetting {
  const char* setting;
  float value;
  const char* error;  // after "<Class> '<name>': "
};

const BadSetting BadSettings[] = {
    {"CellSize", 0.0f, "CellSize must be greater than 0, got 0"},
    {"CellSize", -0.5f, "CellSize must be greater than 0, got -0.5"},
    {"CellSize", std::numeric_limits<float>::quiet_NaN(), "CellSize must be greater than 0, got nan"},
    {"CellHeight", 0.0f, "CellHeight must be greater than 0, got 0"},
    {"CellHeight", std::numeric_limits<float>::infinity(), "CellHeight must be greater than 0, got inf"},
    {"AgentHeight", 0.0f, "AgentHeight must be greater than 0, got 0"},
    {"AgentHeight", -2.0f, "AgentHeight must be greater than 0, got -2"},
    {"VerticesPerPolygon", 2.0f, "VerticesPerPolygon must be between 3 and 6, got 2"},
    {"VerticesPerPolygon", 7.0f, "VerticesPerPolygon must be between 3 and 6, got 7"},
    {"AgentRadius", -1.0f, "AgentRadius must be 0 or more, got -1"},
    {"SampleError", std::numeric_limits<float>::quiet_NaN(), "SampleError must be 0 or more, got nan"},
    {"CellSize", 0.0001f,
     "CellSize 0.0001 gives a grid of 200000 x 200000 cells, more than a build can hold (65535 a side, 16777216 in "
     "all)"},
};

template <class M>
void Set(M& nav, const std::string& setting, float value) {
  if (setting == "CellSize") nav.SetCellSize(value);
  if (setting == "CellHeight") nav.SetCellHeight(value);
  if (setting == "AgentHeight") nav.SetAgentHeight(value);
  if (setting == "AgentRadius") nav.SetAgentRadius(value);
  if (setting == "SampleError") nav.SetSampleError(value);
  if (setting == "VerticesPerPolygon") nav.SetVerticesPerPolygon(static_cast<int>(value));
}

template <class M>
std::string BuildError(M& nav) {
  try {
    nav.Build();
  } catch (const Exception& e) {
    return e.GetMessage();
  }
  return "(built)";
}

TEST_F(NavMeshBuildTest, BadSettingsAreRefusedByNameAndAGoodBuildFollows) {
  RCPtr<Mesh> mesh = FloorWithBox();
  for (const BadSetting& bad : BadSettings) {
    SCOPED_TRACE(bad.error);
    RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid, "floor"));
    nav->SetMesh(mesh.get());
    Set(*nav, bad.setting, bad.value);
    EXPECT_EQ(BuildError(*nav), std::string("NavMesh 'floor': ") + bad.error);
    EXPECT_EQ(nav->GetHandle(), nullptr);
    Set(*nav, bad.setting, bad.setting == std::string("VerticesPerPolygon") ? 6.0f : 0.3f);
    nav->Build();
    EXPECT_NE(nav->GetHandle(), nullptr);

    CrowdScene scene(mesh.get());
    Set(*scene.navMesh, bad.setting, bad.value);
    EXPECT_EQ(BuildError(*scene.navMesh), std::string("TiledNavMesh 'nav': ") + bad.error);
    EXPECT_EQ(scene.navMesh->GetHandle(), nullptr);
    Set(*scene.navMesh, bad.setting, bad.setting == std::string("VerticesPerPolygon") ? 6.0f : 0.3f);
    scene.navMesh->Build();
    EXPECT_NE(scene.navMesh->GetHandle(), nullptr);
  }
}

TEST_F(NavMeshBuildTest, BadInputIsRefusedAndABuiltMeshStaysAsItWas) {
  RCPtr<Mesh> empty(new Mesh());
  RCPtr<Mesh> wall(new Mesh());  // upright only: nothing to stand on
  wall->Attach(Vertex(VTX_XYZ, {0, 0, 0}, {}, {}, {}));
  wall->Attach(Vertex(VTX_XYZ, {0, 3, 0}, {}, {}, {}));
  wall->Attach(Vertex(VTX_XYZ, {4, 0, 0}, {}, {}, {}));
  wall->Attach(Face(0, 1, 2));
  RCPtr<Mesh> floor = FloorWithBox();

  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid, "floor"));
  EXPECT_EQ(BuildError(*nav), "NavMesh 'floor': Mesh is not set");
  nav->SetMesh(empty.get());
  EXPECT_EQ(BuildError(*nav), "NavMesh 'floor': Mesh has no triangles");
  nav->SetMesh(wall.get());
  EXPECT_EQ(BuildError(*nav), "NavMesh 'floor': Recast found nothing walkable in the Mesh");
  nav->SetMesh(floor.get());
  nav->SetAgentMaxSlope(0.0f);
  EXPECT_EQ(BuildError(*nav), "NavMesh 'floor': Recast found nothing walkable in the Mesh");
  EXPECT_EQ(nav->GetHandle(), nullptr);
  nav->SetAgentMaxSlope(45.0f);
  nav->Build();
  dtNavMesh* built = nav->GetHandle();
  ASSERT_NE(built, nullptr);
  nav->SetCellSize(0.0f);
  EXPECT_EQ(BuildError(*nav), "NavMesh 'floor': CellSize must be greater than 0, got 0");
  EXPECT_EQ(nav->GetHandle(), built);

  CrowdScene scene(floor.get());
  scene.navMesh->SetVisual(nullptr);
  EXPECT_EQ(BuildError(*scene.navMesh), "TiledNavMesh 'nav': Visual is not set");
  scene.navMesh->SetVisual(scene.visual);
  scene.visual->SetMesh(nullptr);
  EXPECT_EQ(BuildError(*scene.navMesh), "TiledNavMesh 'nav': Visual has no mesh");
  scene.visual->SetMesh(empty.get());
  EXPECT_EQ(BuildError(*scene.navMesh), "TiledNavMesh 'nav': Visual's mesh has no triangles");
  EXPECT_EQ(scene.navMesh->GetHandle(), nullptr);
  scene.visual->SetMesh(floor.get());
  scene.navMesh->Build();
  dtNavMesh* tiled = scene.navMesh->GetHandle();
  ASSERT_NE(tiled, nullptr);
  scene.visual->SetMesh(empty.get());
  EXPECT_EQ(BuildError(*scene.navMesh), "TiledNavMesh 'nav': Visual's mesh has no triangles");
  EXPECT_EQ(scene.navMesh->GetHandle(), tiled);

  RCPtr<Mesh> tall = FloorWithBox();
  tall->Attach(Vertex(VTX_XYZ, {0, 100000, 0}, {}, {}, {}));
  tall->Attach(Face(0, 1, static_cast<unsigned>(tall->GetVertexCount() - 1)));
  nav->SetCellSize(0.3f);
  nav->SetCellHeight(0.25f);
  nav->SetMesh(tall.get());
  EXPECT_EQ(BuildError(*nav),
            "NavMesh 'floor': CellHeight 0.25 gives 400000 cells from the lowest point to the highest, more than a "
            "build can hold (65535)");
  EXPECT_EQ(nav->GetHandle(), built);
}

TEST_F(NavMeshBuildTest, ObstaclesAndConnectionsThatRecastCannotTakeAreRefused) {
  RCPtr<Mesh> floor = FloorWithBox();
  CrowdScene scene(floor.get());
  scene.navMesh->Build();
  dtNavMesh* built = scene.navMesh->GetHandle();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    NavMeshObstacle obstacle;
    const char* error;
  };
  const Case cases[] = {
      {{{nan, 0, 0}, 1, 2}, "got (nan, 0, 0), 1, 2"},
      {{{0, 0, 0}, -1, 2}, "got (0, 0, 0), -1, 2"},
      {{{0, 0, 0}, 1, inf}, "got (0, 0, 0), 1, inf"},
      {{{0, 0, 0}, 2e6f, 2}, "got (0, 0, 0), 2e+06, 2"},
  };
  for (const Case& c : cases) {
    NavMeshObstacle obstacle = c.obstacle;
    try {
      scene.navMesh->AddObstacle(obstacle);
      ADD_FAILURE() << c.error;
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage(),
                std::string("TiledNavMesh 'nav': an obstacle needs a finite position and a radius and height from 0 "
                            "to 1000000, ") +
                    c.error);
    }
  }
  try {
    scene.navMesh->AddOffMeshConnection({0, 0, -5}, {inf, 0, 0});
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetMessage(),
              "TiledNavMesh 'nav': an off-mesh connection's end must be a finite point, got (inf, 0, 0)");
  }
  // Far away but finite: no tile holds it, and nothing overflows.
  NavMeshObstacle far{{1e30f, 0, -1e30f}, 1, 2};
  scene.navMesh->AddObstacle(far);
  scene.navMesh->AddOffMeshConnection({1e30f, 0, 0}, {0, 0, 0});
  EXPECT_EQ(scene.navMesh->GetHandle(), built);
  NavMeshAgent* agent = scene.crowd->CreateAgent({3.0f, 0.0f, -5.0f});
  ASSERT_NE(agent, nullptr);
  scene.crowd->SetTargetPoint({nan, 0.0f, 0.0f});
  scene.Frames(5);
  EXPECT_NEAR(agent->GetTransformPosition().x, 3.0f, 0.3f);
  EXPECT_EQ(scene.crowd->CreateAgent({nan, 0.0f, 0.0f}), nullptr);
}

}  // namespace
