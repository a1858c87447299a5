// Crowds while the mesh under them changes and their agents come and go:
// nothing keeps a freed Detour mesh or a destroyed agent (run under ASan).
#include <morvex/SDK.h>

#include "support/NavigationTestKit.h"

namespace {

using namespace navkit;

class CrowdLifetimeTest : public NavigationTest {
 protected:
  CrowdLifetimeTest() : mesh(new Mesh()) {
    AddFloor(*mesh, -10, -10, 10, 10);
    AddBox(*mesh, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
  }
  // Three agents on the near side, sent to the far side.
  void Populate(CrowdScene& scene) {
    scene.navMesh->Build();
    for (float x : {-1.0f, 0.0f, 1.0f}) ASSERT_NE(scene.crowd->CreateAgent({x, 0.0f, -6.0f}), nullptr);
    scene.crowd->SetTargetPoint({0.0f, 0.0f, 6.0f});
  }
  RCPtr<Mesh> mesh;
};

TEST_F(CrowdLifetimeTest, RebuildingOrResettingTheMeshWhileTheCrowdWalks) {
  CrowdScene scene(mesh.get());
  Populate(scene);
  scene.Frames(20);
  scene.navMesh->Build();  // a new Detour mesh: the crowd re-attaches
  scene.Frames(20);

  scene.navMesh->Reset();  // no mesh: the agents stand where they are
  std::vector<Vector3> standing;
  for (NavMeshAgent* agent : scene.Agents()) standing.push_back(agent->GetTransformPosition());
  scene.Frames(20);
  for (size_t i = 0; i < standing.size(); ++i) EXPECT_EQ(scene.Agents()[i]->GetTransformPosition(), standing[i]);
  EXPECT_EQ(scene.crowd->CreateAgent({0.0f, 0.0f, -6.0f}), nullptr);

  scene.navMesh->Build();  // and they go on to the target requested before
  EXPECT_TRUE(scene.WalkUntilArrived(30.0, 1.5f));
}

TEST_F(CrowdLifetimeTest, AnObstacleDroppedInTheWayWhileTheCrowdWalks) {
  CrowdScene scene(mesh.get());
  Populate(scene);
  scene.Frames(10);
  NavMeshObstacle obstacle{{-7.5f, 0.0f, 0.0f}, 1.0f, 2.0f};
  scene.navMesh->AddObstacle(obstacle);
  scene.Frames(10);
  scene.navMesh->RemoveObstacle(obstacle);
  EXPECT_TRUE(scene.WalkUntilArrived(30.0, 1.5f));
}

TEST_F(CrowdLifetimeTest, AnAgentDestroyedElsewhereLeavesTheCrowd) {
  CrowdScene scene(mesh.get());
  Populate(scene);
  scene.Frames(5);
  std::vector<NavMeshAgent*> agents = scene.Agents();
  agents[0]->Destroy();
  EXPECT_EQ(scene.crowd->GetEmbeddedItemCount(), 2);
  scene.Frames(5);
  delete agents[1];  // as a delete hook would
  EXPECT_EQ(scene.crowd->GetEmbeddedItemCount(), 1);
  EXPECT_EQ(scene.Agents()[0], agents[2]);
  EXPECT_TRUE(scene.WalkUntilArrived(30.0, 1.5f));
}

TEST_F(CrowdLifetimeTest, AMeshDestroyedElsewhereLeavesTheCrowdWithoutOne) {
  CrowdScene scene(mesh.get());
  Populate(scene);
  scene.Frames(5);
  scene.navMesh->Destroy();
  EXPECT_EQ(scene.crowd->GetNavMesh(), nullptr);
  scene.Frames(5);
  EXPECT_EQ(scene.crowd->CreateAgent({0.0f, 0.0f, -6.0f}), nullptr);
  EXPECT_EQ(scene.Agents().size(), 3u);
}

TEST_F(CrowdLifetimeTest, AnAgentHeldElsewhereOutlivesItsCrowdAndForgetsIt) {
  RCPtr<NavMeshAgent> kept, named;
  {
    CrowdScene scene(mesh.get());
    Populate(scene);
    kept = scene.Agents()[0];
    named = scene.Agents()[1];
    // Off the list but still naming the crowd; the reference goes to the caller.
    scene.crowd->RemoveAgent(*named, false, false);
    named->Release();
    EXPECT_EQ(named->GetCrowd(), scene.crowd);
    EXPECT_EQ(scene.crowd->GetEmbeddedItemCount(), 2);
    scene.Frames(5);
  }
  EXPECT_EQ(kept->GetCrowd(), nullptr);
  EXPECT_EQ(named->GetCrowd(), nullptr);
  {
    // Naming a crowd without joining it is just as safe.
    RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
    named->SetCrowd(crowd.get(), false);
    EXPECT_EQ(crowd->GetEmbeddedItemCount(), 0);
  }
  EXPECT_EQ(named->GetCrowd(), nullptr);
  EXPECT_EQ(kept->ReferenceCount(), 1);
  kept->SetCrowd(nullptr);
}

TEST_F(CrowdLifetimeTest, AgentsMoveBetweenCrowdsAndLeaveOnRequest) {
  CrowdScene scene(mesh.get());
  Populate(scene);
  RCPtr<NavMeshCrowd> other(Create<NavMeshCrowd>(CrowdClsid, "other"));
  other->SetNavMesh(scene.navMesh);
  NavMeshAgent* agent = scene.Agents()[0];
  agent->SetCrowd(other.get());
  EXPECT_EQ(agent->GetCrowd(), other.get());
  EXPECT_EQ(scene.crowd->GetEmbeddedItemCount(), 2);
  EXPECT_EQ(other->GetEmbeddedItemCount(), 1);
  EXPECT_EQ(agent->ReferenceCount(), 1);
  other->Render(0.0, SDK::GetInstance().GetRenderer());

  RCPtr<NavMeshAgent> keep(agent);
  agent->SetCrowd(nullptr);
  EXPECT_EQ(other->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(agent->ReferenceCount(), 1);
  scene.crowd->AddEmbeddedItem(*agent);
  EXPECT_EQ(agent->GetCrowd(), scene.crowd);
  scene.crowd->RemoveAgents();
  EXPECT_EQ(scene.crowd->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(agent->GetCrowd(), nullptr);
  EXPECT_EQ(agent->ReferenceCount(), 1);
  scene.Frames(3);
}

}  // namespace
