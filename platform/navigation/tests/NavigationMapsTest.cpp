// The hooks through which a maps module replaces the library's base maps,
// and the library's checked casts.
#include <ext_Pathfinding/NavigationMapHooks.h>
#include <morvex/Property.h>

#include <cmath>

#include "support/NavigationTestKit.h"

namespace {

using namespace navkit;

class NavigationMapsTest : public NavigationTest {
 protected:
  void TearDown() override {
    NavigationMapHooks::Uninstall();
    NavigationTest::TearDown();
  }
};

template <class T>
std::vector<std::string> PropertyNames(T& item) {
  std::vector<std::string> names;
  for (AbstractProperty* p : item.GetProperties()) names.push_back(p->GetName());
  return names;
}

TEST_F(NavigationMapsTest, InstalledMapsServeItemsWhoseMapsAreBuiltAfterwards) {
  RCPtr<NavMesh> before(Create<NavMesh>(NavMeshClsid));
  const std::vector<std::string> base = PropertyNames(*before);
  ASSERT_FALSE(base.empty());

  NavigationMaps maps;
  maps.navMeshProperties = [](NavMesh& mesh) {
    mesh.PickableSceneItem::ExtendPropertyMap();
    mesh.properties_->push_back(
        new TypedProperty<float>("Marker", {&mesh, &NavMesh::GetCellSize}, {&mesh, &NavMesh::SetCellSize}));
  };
  maps.crowdSlots = [](NavMeshCrowd& crowd) {
    crowd.slots_->push_back(new VoidSlotForSceneItem(&crowd, "RemoveAgents", {&crowd, &NavMeshCrowd::RemoveAgents}));
  };
  NavigationMapHooks::Install(maps);
  RCPtr<NavMesh> after(Create<NavMesh>(NavMeshClsid));
  std::vector<std::string> extended = base;
  extended.push_back("Marker");
  EXPECT_EQ(PropertyNames(*after), extended);
  EXPECT_EQ(PropertyNames(*before), base);
  RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
  ASSERT_EQ(crowd->GetSlotCount(), 1);
  EXPECT_EQ(crowd->GetSlotAtIndex(0)->GetName(), "RemoveAgents(void)");
  EXPECT_TRUE(crowd->GetProperties().empty());  // not installed: still the empty base map

  NavigationMapHooks::Uninstall();
  RCPtr<NavMesh> later(Create<NavMesh>(NavMeshClsid));
  EXPECT_EQ(PropertyNames(*later), base);
}

TEST_F(NavigationMapsTest, EachCastGivesOnlyItsOwnClass) {
  RCPtr<SceneItem> items[] = {
      RCPtr<SceneItem>(Create<NavMesh>(NavMeshClsid)), RCPtr<SceneItem>(Create<TiledNavMesh>(TiledNavMeshClsid)),
      RCPtr<SceneItem>(Create<NavMeshCrowd>(CrowdClsid)), RCPtr<SceneItem>(Create<NavMeshAgent>(AgentClsid)),
      RCPtr<SceneItem>(SDK::GetInstance().CreateSceneItem(SceneItemType::Group))};
  for (int i = 0; i < 5; ++i) {
    SceneItem* item = items[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CastSceneItemToNavMesh(item) != nullptr, i == 0);
    EXPECT_EQ(CastSceneItemToTiledNavMesh(item) != nullptr, i == 1);
    EXPECT_EQ(CastSceneItemToNavMeshCrowd(item) != nullptr, i == 2);
    EXPECT_EQ(CastSceneItemToNavMeshAgent(item) != nullptr, i == 3);
  }
  EXPECT_EQ(CastSceneItemToNavMesh(nullptr), nullptr);
  EXPECT_EQ(CastSceneItemToTiledNavMesh(nullptr), nullptr);
  EXPECT_EQ(CastSceneItemToNavMeshCrowd(nullptr), nullptr);
  EXPECT_EQ(CastSceneItemToNavMeshAgent(nullptr), nullptr);
}

TEST_F(NavigationMapsTest, AnAgentsParametersFollowItsSettings) {
  RCPtr<NavMeshAgent> agent(Create<NavMeshAgent>(AgentClsid));
  agent->SetRadius(0.5f);
  agent->SetMaxSpeed(2.0f);
  agent->SetMaxAcceleration(4.0f);
  agent->SetCollisionQueryRangeFactor(10.0f);
  agent->SetPathOptimisationRangeFactor(20.0f);
  agent->SetSeparationWeight(1.5f);
  agent->SetAnticipateTurns(false);
  agent->SetSeparation(true);
  struct Case {
    float quality;
    unsigned char type;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{1.7f, 1}, Case{2.0f, 2}, Case{3.0f, 3}, Case{9.0f, 3}, Case{-1.0f, 0},
                        Case{std::nanf(""), 0}}) {
    agent->SetAvoidanceQuality(c.quality);
    const dtCrowdAgentParams& p = agent->GetParameters();
    EXPECT_EQ(p.obstacleAvoidanceType, c.type) << c.quality;
    EXPECT_EQ(p.radius, 0.5f);
    EXPECT_EQ(p.maxSpeed, 2.0f);
    EXPECT_EQ(p.maxAcceleration, 4.0f);
    EXPECT_EQ(p.collisionQueryRange, 5.0f);
    EXPECT_EQ(p.pathOptimizationRange, 10.0f);
    EXPECT_EQ(p.separationWeight, 1.5f);
    EXPECT_EQ(p.updateFlags,
              DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
    EXPECT_EQ(p.userData, agent.get());
  }
}

}  // namespace
