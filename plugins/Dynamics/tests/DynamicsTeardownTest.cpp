#include <algorithm>
#include <functional>
#include <ostream>

#include <btBulletDynamicsCommon.h>

#include <morvex/BranchSceneItem.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SDK.h>

#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

AbstractComponentFactory& ComponentFactoryOfBodies() {
  return *ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
}

using TeardownTest = DynamicsTest;

struct TeardownCase {
  const char* what;
  std::function<void(TeardownTest&, BoxSceneItem&)> teardown;
};

void PrintTo(const TeardownCase& c, std::ostream* out) { *out << c.what; }

class TeardownOrderTest : public TeardownTest, public ::testing::WithParamInterface<TeardownCase> {};

// Whatever goes first, nothing is used after it is gone (the sanitizer
// build runs these too).
TEST_P(TeardownOrderTest, ItemsBodiesPairsAndTheSdkGoInAnyOrder) {
  const TeardownCase& c = GetParam();
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  BoxSceneItem* ground = MakeBox(Vector3(-5, -1, -5), Vector3(5, 1, 5), Vector3(0, -1, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0.4f, 0));
  CountingItem* counter = MakeCounter();
  for (SceneItem* item : held) branch->InsertChildAtIndex(*item, branch->GetChildCount());
  RigidBodyObjectComponent* cg = AddBody(*ground, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*box, 1.0f);
  Run(1);
  Simulation().AddCollisionPair(*cg, *cb, counter->HitSlot(), 0);
  Run(5);
  c.teardown(*this, *box);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TeardownOrderTest,
    ::testing::Values(TeardownCase{"items, then the SDK",
                                   [](TeardownTest& t, BoxSceneItem&) {
                                     t.ReleaseAll();
                                     SDK::GetInstance().ResetForTests();
                                   }},
                      TeardownCase{"the SDK, then the items",
                                   [](TeardownTest& t, BoxSceneItem& box) {
                                     auto* c = dynamic_cast<RigidBodyObjectComponent*>(box.GetComponents().at(0));
                                     SDK::GetInstance().ResetForTests();
                                     // The system took the body out of its simulation before letting it go.
                                     EXPECT_EQ(c->GetSimulation(), nullptr);
                                     EXPECT_EQ(c->GetRigidBody(), nullptr);
                                     t.ReleaseAll();
                                   }},
                      TeardownCase{"the component, after the SDK",
                                   [](TeardownTest& t, BoxSceneItem& box) {
                                     SDK::GetInstance().ResetForTests();
                                     ComponentFactoryOfBodies().Remove(box);
                                     EXPECT_TRUE(box.GetComponents().empty());
                                     t.ReleaseAll();
                                   }},
                      TeardownCase{"the scene holds the items", [](TeardownTest& t, BoxSceneItem&) {
                                     SDK::GetInstance().SetScene(t.scene);
                                     t.ReleaseAll();
                                     SDK::GetInstance().ResetForTests();
                                   }}));

TEST_F(TeardownTest, AnOwnerDestroyedWhileTheWorldStepsLeavesNoBodyBehind) {
  BoxSceneItem* ground = MakeBox(Vector3(-5, -1, -5), Vector3(5, 1, 5), Vector3(0, -1, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0.45f, 0));
  CountingItem* counter = MakeCounter();
  RigidBodyObjectComponent* cg = AddBody(*ground, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*box, 1.0f);
  Run(1);
  Simulation().AddCollisionPair(*cg, *cb, counter->HitSlot(), 0);
  // The slot drops the last reference to the falling box.
  held.erase(std::find(held.begin(), held.end(), box));
  counter->onHit = [&] {
    if (box != nullptr) box->Release();
    box = nullptr;
  };
  Run(5);
  EXPECT_EQ(box, nullptr);
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 0);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
}

}  // namespace
}  // namespace dynamicstest
