#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <morvex/BranchSceneItem.h>
#include <morvex/SDK.h>

#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SceneFileTest : public DynamicsTest {
 protected:
  void TearDown() override {
    DynamicsTest::TearDown();
    std::remove(first.c_str());
    std::remove(second.c_str());
  }
  // A fresh SDK with the plug-in, and the scene of the file.
  SceneItem* LoadFresh(const std::string& path) {
    DynamicsTest::TearDown();
    DynamicsTest::SetUp();
    scene->Release();
    scene = SDK::GetInstance().Load(path);
    scene->AddRef();
    return scene;
  }
  std::string first = "/tmp/dynamics-scene-" + std::to_string(getpid()) + "-1.scene";
  std::string second = "/tmp/dynamics-scene-" + std::to_string(getpid()) + "-2.scene";
};

TEST_F(SceneFileTest, ASavedSimulationWithBodiesAndPairsLoadsIntoAFreshSdkAndFiresAgain) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  ASSERT_NE(branch, nullptr);
  BoxSceneItem* ground = MakeBox(Vector3(-10, -1, -10), Vector3(10, 1, 10), Vector3(0, -1, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 2, 0));
  CountingItem* counter = MakeCounter();
  ground->SetInstanceName("Ground");
  box->SetInstanceName("Box");
  counter->SetInstanceName("Counter");
  for (SceneItem* item : held) branch->InsertChildAtIndex(*item, branch->GetChildCount());
  RigidBodyObjectComponent* cg = AddBody(*ground, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*box, 2.0f);
  cb->SetFriction(0.25f);
  cb->SetRestitution(0.0f);
  cb->SetLinearVelocity(Vector3(0, -1, 0));
  cb->SetResetOnLoad(true);
  Simulation().SetSubSteps(5);
  Simulation().SetGravity(Vector3(0, -9, 0));
  Run(1);
  Simulation().AddCollisionPair(*cg, *cb, counter->HitSlot(), 100);
  Run(90);
  EXPECT_GT(counter->hits, 0);
  // Where it rests is where the loaded box is to be put.
  cb->SetCurrentTransformAsInitialTransform();
  const Transform rest = box->GetTransform();
  box->SetTransformPosition(Vector3(0, 7, 0));
  ASSERT_TRUE(SDK::GetInstance().Save(*scene, first));
  box->SetTransform(rest);

  SceneItem* loaded = LoadFresh(first);
  auto* ground2 = dynamic_cast<BoxSceneItem*>(loaded->Find("Ground", true));
  auto* box2 = dynamic_cast<BoxSceneItem*>(loaded->Find("Box", true));
  auto* counter2 = dynamic_cast<CountingItem*>(loaded->Find("Counter", true));
  ASSERT_TRUE(ground2 && box2 && counter2);
  ASSERT_EQ(box2->GetComponents().size(), 1u);
  auto* cb2 = dynamic_cast<RigidBodyObjectComponent*>(box2->GetComponents()[0]);
  ASSERT_NE(cb2, nullptr);
  EXPECT_EQ(cb2->GetMass(), 2.0f);
  EXPECT_EQ(cb2->GetFriction(), 0.25f);
  EXPECT_EQ(cb2->GetLinearVelocity(), Vector3(0, -1, 0));
  EXPECT_EQ(cb2->GetPickableSceneItem(), box2);
  // Put back at its initial transform on load.
  EXPECT_EQ(box2->GetTransformPosition(), rest.Position());
  EXPECT_EQ(box2->GetTransformOrientation(), rest.Orientation());
  EXPECT_EQ(Simulation().GetSubSteps(), 5);
  EXPECT_EQ(Simulation().GetGravity(), Vector3(0, -9, 0));

  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  const CollisionPair& pair = Simulation().GetCollisionPairAtIndex(0);
  EXPECT_EQ(pair.GetObject1()->GetRigidBodySceneItem(), ground2);
  EXPECT_EQ(pair.GetObject2(), cb2);
  EXPECT_EQ(pair.GetSlot(), &counter2->HitSlot());
  EXPECT_EQ(pair.GetFrequency(), 100);

  // The same records again, byte for byte, but for the box's position.
  box2->SetTransformPosition(Vector3(0, 7, 0));
  ASSERT_TRUE(SDK::GetInstance().Save(*loaded, second));
  EXPECT_EQ(ReadAll(first), ReadAll(second));
  box2->SetTransform(rest);

  Run(90);
  EXPECT_GT(counter2->hits, 0);
  EXPECT_NEAR(box2->GetTransformPosition().y, 0.5f, 0.05f);
}

// Records whose bodies or slot name no loaded item are dropped, not turned
// into pairs of null references.
TEST_F(SceneFileTest, PairRecordsThatDoNotResolveAreDropped) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  BoxSceneItem* a = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  BoxSceneItem* b = MakeBox(Vector3(-1), Vector3(1), Vector3(0, 5, 0));
  CountingItem* counter = MakeCounter();
  BoxSceneItem* loose = MakeBox(Vector3(-1), Vector3(1), Vector3(9, 0, 0));  // not in the saved tree
  CountingItem* looseCounter = MakeCounter();
  for (SceneItem* item : {static_cast<SceneItem*>(a), static_cast<SceneItem*>(b), static_cast<SceneItem*>(counter)}) {
    branch->InsertChildAtIndex(*item, branch->GetChildCount());
  }
  RigidBodyObjectComponent* ca = AddBody(*a, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*b, 1.0f);
  RigidBodyObjectComponent* cl = AddBody(*loose, 0.0f);
  Run(1);
  Simulation().AddCollisionPair(*ca, *cl, counter->HitSlot(), 0);       // a body outside the scene
  Simulation().AddCollisionPair(*ca, *cb, looseCounter->HitSlot(), 0);  // a slot outside the scene
  Simulation().AddCollisionPair(*ca, *cb, counter->HitSlot(), 0);
  ASSERT_TRUE(SDK::GetInstance().Save(*scene, first));
  const int counterId = counter->GetId();

  SceneItem* loaded = LoadFresh(first);
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  const CollisionPair& pair = Simulation().GetCollisionPairAtIndex(0);
  EXPECT_NE(pair.GetObject1(), nullptr);
  EXPECT_NE(pair.GetObject2(), nullptr);
  EXPECT_EQ(pair.GetSlot()->GetSceneItem(), loaded->Find(counterId));
  Run(30);
}

}  // namespace
}  // namespace dynamicstest
