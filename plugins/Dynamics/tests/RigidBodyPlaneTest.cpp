#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <btBulletDynamicsCommon.h>

#include <Dynamics/PlaneToRigidBodyPlaneConverter.h>
#include <Dynamics/RigidBodyPlane.h>
#include <morvex/BranchSceneItem.h>
#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include "BulletConversions.h"
#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

const std::string PlaneClsid = "C94FF635-68CC-4870-9C01-5CA115CCC776";

class PlaneTest : public DynamicsTest {
 protected:
  void TearDown() override {
    DynamicsTest::TearDown();
    std::remove(path.c_str());
  }
  RigidBodyPlane* MakePlane(const Vector3& position) {
    auto* plane = dynamic_cast<RigidBodyPlane*>(SDK::GetInstance().CreateSceneItem(PlaneClsid));
    if (plane == nullptr) throw std::logic_error("no RigidBodyPlane factory");
    plane->AddRef();
    held.push_back(plane);
    plane->SetTransformPosition(position);
    return plane;
  }
  // What drawing does first: any pending mesh rebuild, and with it the body.
  static void Build(RigidBodyPlane& plane) { plane.GetBoundedObject(); }
  static const btStaticPlaneShape& Shape(const RigidBodyPlane& plane) {
    return *static_cast<const btStaticPlaneShape*>(plane.GetRigidBody()->getCollisionShape());
  }
  SceneItemConverter& Converter() {
    SceneItemPlugin* plugin = SDK::GetInstance().GetSceneItemPluginManager()->ItemAtIndex(0);
    return *plugin->GetSceneItemConverter(0);
  }
  std::string path = "/tmp/dynamics-plane-" + std::to_string(getpid()) + ".scene";
};

TEST_F(PlaneTest, ANewPlaneGetsOneStaticBodyAtItsFirstMeshBuild) {
  RigidBodyPlane* plane = MakePlane(Vector3(0, -5, 0));
  EXPECT_EQ(plane->GetRigidBody(), nullptr);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 0);
  Build(*plane);
  ASSERT_NE(plane->GetRigidBody(), nullptr);
  ASSERT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
  EXPECT_EQ(Simulation().GetWorld()->getCollisionObjectArray()[0], plane->GetRigidBody());
  EXPECT_TRUE(plane->GetRigidBody()->isStaticObject());
  EXPECT_EQ(plane->GetRigidBodyId(), plane->GetId());
  EXPECT_EQ(plane->GetRigidBodySceneItem(), plane);
  EXPECT_FALSE(plane->IsCompoundRigidBody());
  // A second build replaces the body rather than adding one.
  plane->Rebuild();
  Build(*plane);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
}

struct RestCase {
  Vector3 position;
  Vector3 normal;
  float distance;
  float restY;
};

// Each case in a fresh world.
class PlaneRestTest : public PlaneTest, public ::testing::WithParamInterface<RestCase> {};

// The body's plane is the item's plane moved by the item's position only.
TEST_P(PlaneRestTest, ABoxDroppedOnThePlaneRestsOnIt) {
  const RestCase& c = GetParam();
  RigidBodyPlane* plane = MakePlane(c.position);
  plane->SetNormal(c.normal);
  plane->SetDistance(c.distance);
  Build(*plane);
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 3, 0));
  AddBody(*box, 1.0f)->SetRestitution(0.0f);
  Run(300);
  EXPECT_NEAR(box->GetTransformPosition().y, c.restY, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Planes, PlaneRestTest,
                         ::testing::Values(RestCase{Vector3(0, -5, 0), Vector3(0, 1, 0), 0.0f, -4.5f},
                                           RestCase{Vector3(3, 1, -2), Vector3(0, 1, 0), -2.0f, -0.5f}));

TEST_F(PlaneTest, MovingOrTiltingThePlaneMovesItsBodyButTurningTheItemDoesNot) {
  RigidBodyPlane* plane = MakePlane(Vector3(0, 0, 0));
  Build(*plane);
  plane->SetTransformPosition(Vector3(1, -2, 3));
  Build(*plane);
  const btVector3 origin = plane->GetRigidBody()->getWorldTransform().getOrigin();
  EXPECT_EQ(FromBullet(origin), Vector3(1, -2, 3));

  plane->SetNormal(Vector3(1, 1, 0));
  Build(*plane);
  const Vector3 tilted = glm::normalize(Vector3(1, 1, 0));
  EXPECT_NEAR(Shape(*plane).getPlaneNormal().x(), tilted.x, 1e-5f);
  EXPECT_NEAR(Shape(*plane).getPlaneNormal().y(), tilted.y, 1e-5f);

  plane->SetNormal(Vector3(0, 1, 0));
  plane->SetTransformOrientation(glm::angleAxis(0.7f, Vector3(1, 0, 0)));
  Build(*plane);
  EXPECT_EQ(FromBullet(Shape(*plane).getPlaneNormal()), Vector3(0, 1, 0));
  EXPECT_EQ(FromBullet(plane->GetRigidBody()->getWorldTransform().getRotation().getAxis() *
                       plane->GetRigidBody()->getWorldTransform().getRotation().getAngle()),
            Vector3(0, 0, 0));
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
}

TEST_F(PlaneTest, ARebuildAfterAMoveDropsThePairsNamingThePlane) {
  RigidBodyPlane* plane = MakePlane(Vector3(0, 0, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0.5f, 0));
  RigidBodyObjectComponent* body = AddBody(*box, 1.0f);
  CountingItem* counter = MakeCounter();
  // Added before the first build: building the first body replaces none.
  Simulation().AddCollisionPair(*plane, *body, counter->HitSlot(), 0);
  Build(*plane);
  Run(10);
  EXPECT_GT(counter->hits, 0);
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  plane->SetTransformPosition(Vector3(0, -1, 0));
  Build(*plane);
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 0);
}

TEST_F(PlaneTest, WithoutASimulationThePlaneBuildsOnlyItsMesh) {
  RigidBodyPlane* plane = MakePlane(Vector3(0, 0, 0));
  Build(*plane);
  plane->SetSimulation(nullptr);
  EXPECT_EQ(plane->GetRigidBody(), nullptr);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 0);
  Build(*plane);
  EXPECT_EQ(plane->GetRigidBody(), nullptr);
  EXPECT_NE(plane->GetMesh(), nullptr);
  plane->SetSimulation(&Simulation());
  Build(*plane);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
}

// A mesh over the generated mesh budget is reported and not drawn, but the
// plane stays solid: its body does not depend on the segments.
TEST_F(PlaneTest, AMeshOverTheBudgetDrawsNothingAndThePlaneKeepsItsBody) {
  RigidBodyPlane* plane = MakePlane(Vector3(0, 0, 0));
  plane->SetWidthSegments(60000);
  plane->SetDepthSegments(60000);
  ::testing::internal::CaptureStderr();
  Build(*plane);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "RigidBodyPlane " + std::to_string(plane->GetId()) +
                " \"\": a plane of 60000 x 60000 segments needs 60001 rows of 60001 vertices, more than the budget of "
                "2097152 vertices of a generated mesh; it draws nothing\n");
  EXPECT_EQ(plane->GetMesh(), nullptr);
  ASSERT_NE(plane->GetRigidBody(), nullptr);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
}

// The plane holds its simulation, so the SDK may go first and the plane
// still takes its body out of a live world.
TEST_F(PlaneTest, APlaneOutlivingTheSdkLeavesItsBodyCleanly) {
  RigidBodyPlane* plane = MakePlane(Vector3(0, 0, 0));
  Build(*plane);
  RigidBodySimulation* simulation = plane->GetSimulation();
  ASSERT_EQ(simulation, &Simulation());
  // Held here as well, so its world can be looked at once the plane is gone.
  simulation->AddRef();
  held.clear();
  SDK::GetInstance().ResetForTests();
  EXPECT_EQ(plane->GetSimulation(), simulation);
  EXPECT_EQ(simulation->ReferenceCount(), 2) << "the plane and this test keep the simulation";
  EXPECT_EQ(simulation->GetWorld()->getNumCollisionObjects(), 1);
  plane->Release();
  EXPECT_EQ(simulation->GetWorld()->getNumCollisionObjects(), 0);
  simulation->Release();
}

TEST_F(PlaneTest, AssignmentCopiesThePlaneButNotTheBody) {
  RigidBodyPlane* a = MakePlane(Vector3(0, 0, 0));
  RigidBodyPlane* b = MakePlane(Vector3(0, 0, 0));
  a->SetWidth(7.0f);
  a->SetDistance(2.0f);
  Build(*a);
  Build(*b);
  static_cast<SceneItem&>(*b) = static_cast<const SceneItem&>(*a);
  EXPECT_EQ(b->GetWidth(), 7.0f);
  EXPECT_NE(b->GetRigidBody(), a->GetRigidBody());
  Build(*b);
  EXPECT_FLOAT_EQ(Shape(*b).getPlaneConstant(), 2.0f);
  *b = *b;
  EXPECT_EQ(b->GetWidth(), 7.0f);
}

TEST_F(PlaneTest, TheConverterMakesARigidBodyPlaneWithTheSourcesPlaneSizeAndPlace) {
  auto* source = dynamic_cast<PlaneSceneItem*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Plane));
  ASSERT_NE(source, nullptr);
  source->AddRef();
  held.push_back(source);
  source->SetNormal(Vector3(0, 0, 1));
  source->SetDistance(-3.0f);
  source->SetWidth(20.0f);
  source->SetWidthSegments(4);
  source->SetPlaneDepth(6.0f);
  source->SetDepthSegments(3);
  source->SetTransformPosition(Vector3(1, 2, 3));
  source->SetTransformScale(Vector3(2, 2, 2));

  SceneItemConverter& converter = Converter();
  EXPECT_EQ(converter.GetDestinationFactoryName(), "RigidBodyPlane");
  EXPECT_TRUE(converter.CanConvert(*source));
  SceneItem* made = converter.Convert(*source);
  auto* plane = dynamic_cast<RigidBodyPlane*>(made);
  ASSERT_NE(plane, nullptr);
  plane->AddRef();
  held.push_back(plane);
  EXPECT_EQ(plane->GetNormal(), Vector3(0, 0, 1));
  EXPECT_EQ(plane->GetDistance(), -3.0f);
  EXPECT_EQ(plane->GetWidth(), 20.0f);
  EXPECT_EQ(plane->GetWidthSegments(), 4);
  EXPECT_EQ(plane->GetPlaneDepth(), 6.0f);
  EXPECT_EQ(plane->GetDepthSegments(), 3);
  // Put in the source's place, the converted plane must not jump elsewhere.
  EXPECT_EQ(plane->GetTransformPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(plane->GetTransformScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(converter.CanConvert(*plane));
  EXPECT_EQ(source->GetWidth(), 20.0f);

  BoxSceneItem* box = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  EXPECT_FALSE(converter.CanConvert(*box));
  EXPECT_EQ(converter.Convert(*box), nullptr);
}

TEST_F(PlaneTest, ConvertingWithoutARegisteredPlaneFactoryIsAClearError) {
  const std::string unknown = "{D0D0D0D0-0000-4000-8000-000000000002}";
  SceneItemFactory<RigidBodyPlane> unregistered(SceneItemType::Extension, unknown, "RigidBodyPlane", "Physics",
                                                AbstractSceneItemFactory::IsPickableSceneItem);
  PlaneToRigidBodyPlaneConverter converter(unregistered);
  auto* source = dynamic_cast<PlaneSceneItem*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Plane));
  ASSERT_NE(source, nullptr);
  source->AddRef();
  held.push_back(source);
  try {
    converter.Convert(*source);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(unknown), std::string::npos) << e.what();
  }
}

TEST_F(PlaneTest, ASavedPlaneLoadsWithItsPlaneAndPairsAndHoldsBodiesAgain) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  ASSERT_NE(branch, nullptr);
  RigidBodyPlane* plane = MakePlane(Vector3(0, -5, 0));
  plane->SetInstanceName("Floor");
  plane->SetWidth(30.0f);
  plane->SetDistance(1.0f);
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0, 0));
  box->SetInstanceName("Box");
  CountingItem* counter = MakeCounter();
  counter->SetInstanceName("Counter");
  for (SceneItem* item : held) branch->InsertChildAtIndex(*item, branch->GetChildCount());
  RigidBodyObjectComponent* body = AddBody(*box, 1.0f);
  body->SetRestitution(0.0f);
  Build(*plane);
  Run(1);
  Simulation().AddCollisionPair(*plane, *body, counter->HitSlot(), 0);
  ASSERT_TRUE(SDK::GetInstance().Save(*scene, path));

  DynamicsTest::TearDown();
  DynamicsTest::SetUp();
  scene->Release();
  scene = SDK::GetInstance().Load(path);
  ASSERT_NE(scene, nullptr);
  scene->AddRef();
  auto* loaded = dynamic_cast<RigidBodyPlane*>(scene->Find("Floor", true));
  auto* counter2 = dynamic_cast<CountingItem*>(scene->Find("Counter", true));
  ASSERT_TRUE(loaded && counter2);
  EXPECT_EQ(loaded->GetWidth(), 30.0f);
  EXPECT_EQ(loaded->GetDistance(), 1.0f);
  EXPECT_EQ(loaded->GetTransformPosition(), Vector3(0, -5, 0));
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  EXPECT_EQ(Simulation().GetCollisionPairAtIndex(0).GetObject1(), loaded);
  // The loaded plane's first body keeps the pair that was read with it.
  Build(*loaded);
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  Run(240);
  auto* box2 = dynamic_cast<BoxSceneItem*>(scene->Find("Box", true));
  ASSERT_NE(box2, nullptr);
  EXPECT_NEAR(box2->GetTransformPosition().y, -3.5f, 0.05f);
  EXPECT_GT(counter2->hits, 0);
}

}  // namespace
}  // namespace dynamicstest
