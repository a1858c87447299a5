// Saving and loading navigation scenes: a tiled mesh with an obstacle and an
// off-mesh connection and a crowd with agents and a target come back into a
// fresh SDK with the same tiles and walk on; cut records fail loudly.
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/MeshManager.h>
#include <morvex/SceneSerialiser.h>

#include <recastnavigation/DetourNavMesh.h>

#include <map>
#include <utility>

#include "support/NavigationTestKit.h"

namespace {

using namespace navkit;

using Bytes = std::vector<unsigned char>;
using Tiles = std::map<std::pair<int, int>, std::vector<float>>;

Bytes Save(const SceneItem& root) {
  Buffer buffer;
  buffer.Open(IODevice::WriteOnly);
  Archive archive(buffer);
  SceneSerialiser().SaveScene(root, archive);
  return Bytes(buffer.GetData(), buffer.GetData() + buffer.Size());
}

SceneItem* Load(const Bytes& bytes, size_t length) {
  Buffer buffer(bytes.data(), static_cast<int>(length));
  Archive archive(buffer);
  SceneSerialiser serialiser;
  return serialiser.LoadScene(archive);
}

// What a tile was built with: vertices, polygons with their neighbours,
// detail triangles and connections; not the links Detour makes at run time,
// which follow the order tiles were added in.
std::vector<float> ShapeOf(const dtMeshTile& tile) {
  const dtMeshHeader& h = *tile.header;
  std::vector<float> shape{float(h.polyCount), float(h.vertCount), float(h.detailVertCount), float(h.detailTriCount),
                           float(h.offMeshConCount)};
  shape.insert(shape.end(), tile.verts, tile.verts + h.vertCount * 3);
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = tile.polys[i];
    shape.insert(shape.end(), {float(p.vertCount), float(p.flags), float(p.areaAndtype)});
    for (int v = 0; v < p.vertCount; ++v) shape.insert(shape.end(), {float(p.verts[v]), float(p.neis[v])});
  }
  shape.insert(shape.end(), tile.detailVerts, tile.detailVerts + h.detailVertCount * 3);
  shape.insert(shape.end(), tile.detailTris, tile.detailTris + h.detailTriCount * 4);
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const dtOffMeshConnection& c = tile.offMeshCons[i];
    shape.insert(shape.end(), c.pos, c.pos + 6);
    shape.insert(shape.end(), {c.rad, float(c.flags), float(c.side)});
  }
  return shape;
}

Tiles TilesOf(const dtNavMesh& mesh) {
  Tiles tiles;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile && tile->header) tiles[{tile->header->x, tile->header->y}] = ShapeOf(*tile);
  }
  return tiles;
}

class NavigationSceneFileTest : public NavigationTest {
 protected:
  // Two floors with a gap, a connection across it and an obstacle on the left one.
  void SetUp() override {
    NavigationTest::SetUp();
    RCPtr<Mesh> mesh(new Mesh());
    mesh->SetName("two floors");
    AddFloor(*mesh, -10, -5, -1, 5);
    AddFloor(*mesh, 1, -5, 10, 5);
    MeshManager::GetInstance().Add(mesh.get());
    CrowdScene scene(mesh.get());
    scene.navMesh->Build();
    scene.navMesh->AddObstacle(obstacle);
    scene.navMesh->AddOffMeshConnection({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, false);
    ASSERT_NE(scene.crowd->CreateAgent({-8.0f, 0.0f, 3.0f}), nullptr);
    ASSERT_NE(scene.crowd->CreateAgent({-8.0f, 0.0f, -3.0f}), nullptr);
    scene.crowd->SetTargetPoint({6.0f, 0.0f, 0.0f});
    scene.Frames(10);
    tiles = TilesOf(*scene.navMesh->GetHandle());
    ASSERT_FALSE(tiles.empty());
    ASSERT_EQ(tiles.begin()->second[4], 1.0f);  // the connection is in
    for (NavMeshAgent* agent : scene.Agents()) positions.push_back(agent->GetTransformPosition());
    saved = Save(*scene.root);
  }

  // Into an SDK that has forgotten everything but the mesh resources.
  SceneItem* LoadFresh(size_t length) {
    SDK::GetInstance().ResetForTests();
    RegisterPlugin();
    return Load(saved, length);
  }

  NavMeshObstacle obstacle{{-5.0f, 0.0f, 0.0f}, 1.0f, 2.0f};
  Tiles tiles;
  std::vector<Vector3> positions;
  Bytes saved;
};

TEST_F(NavigationSceneFileTest, TheMeshAndTheCrowdComeBackWithTheSameTilesAndWalkOn) {
  RCPtr<SceneItem> root(LoadFresh(saved.size()));
  ASSERT_EQ(root->GetChildCount(), 3);
  auto* visual = dynamic_cast<MeshInstance*>(root->GetChildAtIndex(0));
  TiledNavMesh* navMesh = CastSceneItemToTiledNavMesh(root->GetChildAtIndex(1));
  NavMeshCrowd* crowd = CastSceneItemToNavMeshCrowd(root->GetChildAtIndex(2));
  ASSERT_TRUE(visual && navMesh && crowd);
  EXPECT_EQ(navMesh->GetVisual(), visual);
  EXPECT_EQ(crowd->GetNavMesh(), navMesh);
  ASSERT_NE(navMesh->GetHandle(), nullptr);
  EXPECT_EQ(TilesOf(*navMesh->GetHandle()), tiles);
  Vector3 point(-2.0f, 0.0f, 0.0f), other;
  bool bidirectional = true;
  ASSERT_TRUE(navMesh->GetOffMeshConnection(point, other, bidirectional));
  EXPECT_EQ(other, Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_FALSE(bidirectional);
  EXPECT_EQ(crowd->GetTargetPoint(), Vector3(6.0f, 0.0f, 0.0f));
  ASSERT_EQ(crowd->GetEmbeddedItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* agent = CastSceneItemToNavMeshAgent(crowd->GetEmbeddedItemAtIndex(i));
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetCrowd(), crowd);
    EXPECT_EQ(agent->GetTransformPosition(), positions[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(Save(*root), saved);

  // Both agents walk on, over the one-way connection, to the target.
  double time = 0.0;
  for (int frame = 0; frame < 600; ++frame, time += 50.0) crowd->Render(time, SDK::GetInstance().GetRenderer());
  for (int i = 0; i < 2; ++i) {
    const Vector3 p = dynamic_cast<PickableSceneItem*>(crowd->GetEmbeddedItemAtIndex(i))->GetTransformPosition();
    EXPECT_LT(glm::distance(p, Vector3(6.0f, 0.0f, 0.0f)), 1.5f) << p.x << ", " << p.z;
  }
}

TEST_F(NavigationSceneFileTest, ACutRecordGivesTheArchivesErrorAndLeavesNothingBehind) {
  // Every cut inside the navigation records (the visual's record comes first).
  for (size_t length = saved.size() - 1; length > saved.size() / 3; length -= 7) {
    SCOPED_TRACE(length);
    try {
      RCPtr<SceneItem> root(LoadFresh(length));
      ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage().rfind("Archive: ", 0), 0u) << e.GetMessage();
    }
  }
}

TEST_F(NavigationSceneFileTest, ABuiltNavMeshComesBackBuiltFromItsNamedMesh) {
  RCPtr<Mesh> mesh(new Mesh());
  mesh->SetName("floor");
  AddFloor(*mesh, -10, -10, 10, 10);
  AddBox(*mesh, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
  MeshManager::GetInstance().Add(mesh.get());
  Tiles built;
  {
    RCPtr<SceneItem> root(SDK::GetInstance().CreateSceneItem(SceneItemType::Group));
    auto* nav = Create<NavMesh>(NavMeshClsid, "nav");
    root->InsertChildAtIndex(*nav, 0);
    nav->SetMesh(mesh.get());
    nav->SetPartitionType(NavMesh::Monotone);
    nav->SetDrawMode(NavMesh::DrawMode_NavMeshDetail);
    nav->Build();
    built = TilesOf(*nav->GetHandle());
    saved = Save(*root);
  }
  RCPtr<SceneItem> root(LoadFresh(saved.size()));
  NavMesh* nav = CastSceneItemToNavMesh(root->GetChildAtIndex(0));
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->GetMesh(), mesh.get());
  EXPECT_EQ(nav->GetPartitionType(), NavMesh::Monotone);
  EXPECT_EQ(nav->GetDrawMode(), NavMesh::DrawMode_NavMeshDetail);
  ASSERT_NE(nav->GetHandle(), nullptr);
  EXPECT_EQ(TilesOf(*nav->GetHandle()), built);
  EXPECT_EQ(Save(*root), saved);
}

}  // namespace
