// What the navigation items draw, all of it through the renderer interface:
// the draw modes of a mesh, a tiled mesh's polygons on request, and agents as
// a ring and a line in their material where they stand.
#include <morvex/Material.h>

#include <recastnavigation/DetourNavMesh.h>

#include "RecordingRenderer.h"
#include "support/NavigationTestKit.h"

namespace {

using namespace navkit;

class NavigationDrawingTest : public NavigationTest {};

// Triangles in the built mesh: fans of the polygons, or the detail triangles.
int TriangleCount(const dtNavMesh& mesh, bool detail) {
  int count = 0;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i)
      count += detail ? tile->detailMeshes[i].triCount : tile->polys[i].vertCount - 2;
  }
  return count;
}

TEST_F(NavigationDrawingTest, TheDrawModeChoosesWhatANavMeshDraws) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -10, 10, 10);
  AddBox(*mesh, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  nav->SetMesh(mesh.get());
  EXPECT_EQ(nav->GetDrawMode(), NavMesh::DrawMode_NavMesh);
  RecordingRenderer before;
  nav->RenderPickable(0.0, before, false);  // nothing built yet
  EXPECT_TRUE(before.renderedMeshes.empty());
  nav->Build();

  struct Case {
    NavMesh::DrawMode mode;
    int faces;  // -1: the input mesh itself; 0: nothing drawn
  };
  for (const Case& c :
       {Case{NavMesh::DrawMode_InputMesh, -1}, Case{NavMesh::DrawMode_NavMesh, TriangleCount(*nav->GetHandle(), false)},
        Case{NavMesh::DrawMode_NavMeshDetail, TriangleCount(*nav->GetHandle(), true)},
        Case{NavMesh::DrawMode_None, 0}}) {
    SCOPED_TRACE(c.mode);
    nav->SetDrawMode(c.mode);
    RecordingRenderer renderer;
    nav->RenderPickable(0.0, renderer, false);
    if (c.faces == 0) {
      EXPECT_TRUE(renderer.renderedMeshes.empty());
      continue;
    }
    ASSERT_EQ(renderer.renderedMeshes.size(), 1u);
    if (c.faces < 0) {
      EXPECT_EQ(renderer.renderedMeshes[0], mesh.get());
    } else {
      EXPECT_EQ(renderer.renderedMeshes[0]->GetFaceCount(), c.faces);
    }
  }
}

TEST_F(NavigationDrawingTest, ATiledMeshShowsItsPolygonsOnlyWhenAskedTo) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -10, 10, 10);
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  RecordingRenderer hidden;
  scene.navMesh->RenderPickable(0.0, hidden, false);
  scene.navMesh->SetShowNavMesh(true);
  RecordingRenderer shown;
  scene.navMesh->RenderPickable(0.0, shown, false);
  ASSERT_EQ(shown.renderedMeshes.size(), hidden.renderedMeshes.size() + 1);
  EXPECT_EQ(shown.renderedMeshes.back(), scene.navMesh->GetMesh());
  EXPECT_EQ(shown.renderedMeshes.back()->GetFaceCount(), TriangleCount(*scene.navMesh->GetHandle(), true));
}

TEST_F(NavigationDrawingTest, AgentsAreDrawnWhereTheyStandInTheCrowdsAgentMaterial) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -10, 10, 10);
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  RCPtr<Material> material(dynamic_cast<Material*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Material)));
  ASSERT_TRUE(material);
  scene.crowd->SetAgentMaterial(material.get());
  EXPECT_TRUE(scene.crowd->RendersEmbeddedItems());
  for (float x : {-3.0f, 3.0f}) ASSERT_NE(scene.crowd->CreateAgent({x, 0.0f, 0.0f}), nullptr);

  RecordingRenderer renderer;
  scene.crowd->Render(0.0, renderer);
  EXPECT_EQ(renderer.Count("Render(circle)"), 2);
  EXPECT_EQ(renderer.Count("Render(line)"), 2);
  EXPECT_EQ(renderer.MatrixDepth(), 0);
  ASSERT_EQ(renderer.pushedMaterials.size(), 2u);
  EXPECT_EQ(renderer.pushedMaterials[0], material.get());
  ASSERT_EQ(renderer.multipliedMatrices.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Vector3 at(renderer.multipliedMatrices[i][3]);
    EXPECT_EQ(at, scene.Agents()[i]->GetTransformPosition());
  }
}

}  // namespace
