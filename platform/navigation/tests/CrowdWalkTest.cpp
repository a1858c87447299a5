// Crowds on real Recast/Detour meshes: around a wall, around an obstacle,
// and across a gap only where an off-mesh connection allows.
#include <morvex/SDK.h>

#include <cmath>

#include "support/NavigationTestKit.h"

namespace {

using namespace navkit;

class CrowdWalkTest : public NavigationTest {};

// Room for rounding only: the eroded edge is a whole number of cells out.
constexpr float Tolerance = 0.1f;

TEST_F(CrowdWalkTest, AgentsWalkRoundAWallAndNeverStandInItsGrownFootprint) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -10, 10, 10);
  AddBox(*mesh, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  for (float x : {-1.0f, 0.0f, 1.0f}) ASSERT_NE(scene.crowd->CreateAgent({x, 0.0f, -6.0f}), nullptr);
  scene.crowd->SetTargetPoint({0.0f, 0.0f, 6.0f});

  const float r = scene.crowd->GetAgentRadius();
  int insideFrames = 0;
  const bool arrived = scene.WalkUntilArrived(30.0, 1.5f, [&] {
    for (NavMeshAgent* agent : scene.Agents()) {
      const Vector3 p = agent->GetTransformPosition();
      if (std::fabs(p.x) < 6.0f + r - Tolerance && std::fabs(p.z) < 0.5f + r - Tolerance) ++insideFrames;
    }
  });
  EXPECT_TRUE(arrived);
  EXPECT_EQ(insideFrames, 0);
  for (NavMeshAgent* agent : scene.Agents()) EXPECT_NEAR(agent->GetTransformPosition().y, 0.0f, 0.3f);
}

TEST_F(CrowdWalkTest, AgentsWalkRoundAnObstacleAndNeverStandInItsGrownFootprint) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -10, 10, 10);
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  NavMeshObstacle obstacle{{0.0f, 0.0f, 0.0f}, 2.5f, 3.0f};
  scene.navMesh->AddObstacle(obstacle);
  for (float x : {-0.5f, 0.5f}) ASSERT_NE(scene.crowd->CreateAgent({x, 0.0f, -6.0f}), nullptr);
  scene.crowd->SetTargetPoint({0.0f, 0.0f, 6.0f});

  const float r = scene.crowd->GetAgentRadius();
  float closest = 100.0f;
  EXPECT_TRUE(scene.WalkUntilArrived(30.0, 1.5f, [&] {
    for (NavMeshAgent* agent : scene.Agents()) {
      const Vector3 p = agent->GetTransformPosition();
      closest = std::min(closest, std::hypot(p.x, p.z));
    }
  }));
  EXPECT_GE(closest, obstacle.radius + r - Tolerance);
}

TEST_F(CrowdWalkTest, AnObstacleIsACopyKeptUnderItsAddressAndRemovingItReopensTheWay) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -10, -10, 10, 10);
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  NavMeshObstacle obstacle{{0.0f, 0.0f, 0.0f}, 2.5f, 3.0f};
  scene.navMesh->AddObstacle(obstacle);
  obstacle.position = {100.0f, 0.0f, 0.0f};  // the copy stays where it was added
  NavMeshAgent* agent = scene.crowd->CreateAgent({0.0f, 0.0f, 0.0f});
  ASSERT_NE(agent, nullptr);
  EXPECT_GE(std::hypot(agent->GetTransformPosition().x, agent->GetTransformPosition().z), 2.5f);

  scene.navMesh->RemoveObstacle(obstacle);
  NavMeshAgent* centre = scene.crowd->CreateAgent({0.0f, 0.0f, 0.0f});
  ASSERT_NE(centre, nullptr);
  EXPECT_LT(glm::length(centre->GetTransformPosition()), 0.5f);
}

class OffMeshConnectionTest : public CrowdWalkTest {
 protected:
  // Two floors split by a two-unit gap at x = 0.
  OffMeshConnectionTest() : mesh(new Mesh()) {
    AddFloor(*mesh, -10, -5, -1, 5);
    AddFloor(*mesh, 1, -5, 10, 5);
  }
  RCPtr<Mesh> mesh;
};

TEST_F(OffMeshConnectionTest, TheGapIsCrossedOnlyOnceAConnectionSpansIt) {
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  ASSERT_NE(scene.crowd->CreateAgent({-6.0f, 0.0f, 0.0f}), nullptr);
  scene.crowd->SetTargetPoint({6.0f, 0.0f, 0.0f});
  EXPECT_FALSE(scene.WalkUntilArrived(10.0, 1.0f));
  EXPECT_LT(scene.Agents()[0]->GetTransformPosition().x, 0.0f);

  scene.navMesh->AddOffMeshConnection({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
  Vector3 point(2.2f, 0.0f, 0.1f), other;
  bool bidirectional = false;
  ASSERT_TRUE(scene.navMesh->GetOffMeshConnection(point, other, bidirectional));
  EXPECT_EQ(point, Vector3(-2.0f, 0.0f, 0.0f));
  EXPECT_EQ(other, Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_TRUE(bidirectional);
  EXPECT_TRUE(scene.WalkUntilArrived(20.0, 1.0f));
}

TEST_F(OffMeshConnectionTest, AOneWayConnectionIsNotUsedBackwards) {
  CrowdScene scene(mesh.get());
  scene.navMesh->AddOffMeshConnection({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, false);
  scene.navMesh->Build();
  ASSERT_NE(scene.crowd->CreateAgent({6.0f, 0.0f, 0.0f}), nullptr);
  scene.crowd->SetTargetPoint({-6.0f, 0.0f, 0.0f});
  EXPECT_FALSE(scene.WalkUntilArrived(15.0, 1.0f));
  EXPECT_GT(scene.Agents()[0]->GetTransformPosition().x, 0.0f);

  scene.crowd->SetTargetPoint({6.0f, 0.0f, 0.0f});
  scene.Frames(40);
  ASSERT_NE(scene.crowd->CreateAgent({-6.0f, 0.0f, 0.0f}), nullptr);
  scene.crowd->SetTargetPoint({6.0f, 0.0f, 0.0f});
  EXPECT_TRUE(scene.WalkUntilArrived(20.0, 1.5f));
}

TEST_F(OffMeshConnectionTest, RemovingTheConnectionClosesTheGapAgain) {
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  scene.navMesh->AddOffMeshConnection({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
  scene.navMesh->RemoveOffMeshConnection({-2.1f, 0.0f, 0.1f});
  Vector3 point(-2.0f, 0.0f, 0.0f), other(7.0f);
  bool bidirectional = false;
  EXPECT_FALSE(scene.navMesh->GetOffMeshConnection(point, other, bidirectional));
  EXPECT_EQ(point, Vector3(-2.0f, 0.0f, 0.0f));
  EXPECT_EQ(other, Vector3(7.0f));
  ASSERT_NE(scene.crowd->CreateAgent({-6.0f, 0.0f, 0.0f}), nullptr);
  scene.crowd->SetTargetPoint({6.0f, 0.0f, 0.0f});
  EXPECT_FALSE(scene.WalkUntilArrived(10.0, 1.0f));
}

TEST_F(CrowdWalkTest, CreateAgentGivesNullWithoutAMeshAwayFromItOrWhenTheCrowdIsFull) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -5, -5, 5, 5);
  CrowdScene scene(mesh.get());
  EXPECT_EQ(scene.crowd->CreateAgent({0.0f, 0.0f, 0.0f}), nullptr);  // not built yet
  scene.navMesh->Build();
  EXPECT_EQ(scene.crowd->CreateAgent({0.0f, 30.0f, 0.0f}), nullptr);
  EXPECT_EQ(scene.crowd->CreateAgent({40.0f, 0.0f, 0.0f}), nullptr);
  scene.crowd->SetMaxAgents(2);
  EXPECT_NE(scene.crowd->CreateAgent({-1.0f, 0.0f, 0.0f}), nullptr);
  EXPECT_NE(scene.crowd->CreateAgent({1.0f, 0.0f, 0.0f}), nullptr);
  EXPECT_EQ(scene.crowd->CreateAgent({0.0f, 0.0f, 2.0f}), nullptr);
  EXPECT_EQ(scene.Agents().size(), 2u);
}

TEST_F(CrowdWalkTest, TheTargetIsInTheMeshsLocalSpaceAndAgentsGetWorldPositions) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -5, -5, 5, 5);
  CrowdScene scene(mesh.get());
  scene.navMesh->SetTransformPosition({100.0f, 0.0f, 0.0f});
  scene.navMesh->Build();
  NavMeshAgent* agent = scene.crowd->CreateAgent({97.0f, 0.0f, 0.0f});
  ASSERT_NE(agent, nullptr);
  EXPECT_NEAR(agent->GetTransformPosition().x, 97.0f, 0.3f);
  scene.crowd->SetTargetPoint({3.0f, 0.0f, 0.0f});
  scene.Frames(100);
  EXPECT_NEAR(agent->GetTransformPosition().x, 103.0f, 0.5f);
}

TEST_F(CrowdWalkTest, TheFirstFrameAfterABuildDoesNotMoveAndLongGapsAreCapped) {
  RCPtr<Mesh> mesh(new Mesh());
  AddFloor(*mesh, -20, -2, 20, 2);
  CrowdScene scene(mesh.get());
  scene.navMesh->Build();
  NavMeshAgent* agent = scene.crowd->CreateAgent({-15.0f, 0.0f, 0.0f});
  ASSERT_NE(agent, nullptr);
  scene.crowd->SetTargetPoint({15.0f, 0.0f, 0.0f});
  const float start = agent->GetTransformPosition().x;
  scene.Frames(1, 60000.0);
  EXPECT_EQ(agent->GetTransformPosition().x, start);
  scene.Frames(1, 50.0);  // the minute before this frame counts as a tenth of a second
  EXPECT_LT(agent->GetTransformPosition().x - start, 0.1f * agent->GetMaxSpeed() + 0.01f);
}

}  // namespace
