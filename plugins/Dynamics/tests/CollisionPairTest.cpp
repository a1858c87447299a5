#include <btBulletDynamicsCommon.h>

#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SDK.h>

#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

using PairTest = DynamicsTest;

TEST(CollisionPair, CopiesStartTheirOwnClockAndAssignmentKeepsTheTargets) {
  CollisionPair made(nullptr, nullptr, nullptr, 100);
  EXPECT_EQ(made.GetPreviousTime(), 0);
  made.SetPreviousTime(500);
  CollisionPair copy(made);
  EXPECT_EQ(copy.GetFrequency(), 100);
  EXPECT_EQ(copy.GetPreviousTime(), 0);
  CollisionPair target;
  target.SetPreviousTime(42);
  target = made;
  EXPECT_EQ(target.GetFrequency(), 100);
  EXPECT_EQ(target.GetPreviousTime(), 42);
}

TEST_F(PairTest, AFrequencyLetsATestThroughOncePerInterval) {
  BoxSceneItem* a = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  BoxSceneItem* b = MakeBox(Vector3(-1), Vector3(1), Vector3(1.5f, 0, 0));
  RigidBodyObjectComponent* ca = AddBody(*a, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*b, 1.0f);
  ca->BuildObject();
  cb->BuildObject();
  CountingItem* counter = MakeCounter();
  CollisionPair pair(ca, cb, &counter->HitSlot(), 1000);
  // The overlapping boxes touch whenever the pair is let through.
  struct Step {
    double time;
    bool tested;
    double previous;
  } steps[] = {{5000, true, 5000}, {5500, false, 5000}, {6000, true, 6000}, {6999, false, 6000}, {7000, true, 7000}};
  for (const Step& s : steps) {
    EXPECT_EQ(pair.Test(*Simulation().GetWorld(), s.time), s.tested) << s.time;
    EXPECT_EQ(pair.GetPreviousTime(), s.previous) << s.time;
  }
}

TEST_F(PairTest, TouchingBodiesFireTheSlotOncePerIntervalAndApartNever) {
  BoxSceneItem* ground = MakeBox(Vector3(-10, -1, -10), Vector3(10, 1, 10), Vector3(0, -1, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0.5f, 0));
  BoxSceneItem* far = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(50, 0.5f, 0));
  RigidBodyObjectComponent* cg = AddBody(*ground, 0.0f);
  RigidBodyObjectComponent* cbox = AddBody(*box, 1.0f);
  RigidBodyObjectComponent* cfar = AddBody(*far, 0.0f);
  cbox->SetRestitution(0.0f);
  CountingItem* touching = MakeCounter();
  CountingItem* apart = MakeCounter();
  Run(1);  // builds the bodies
  Simulation().AddCollisionPair(*cg, *cbox, touching->HitSlot(), 100);
  Simulation().AddCollisionPair(*cbox, *cfar, apart->HitSlot(), 0);

  Run(60);  // one second of frames at 60 Hz
  // A box resting on the ground touches it at several points; the slot still
  // runs once per 100 ms.
  EXPECT_GE(touching->hits, 9);
  EXPECT_LE(touching->hits, 11);
  EXPECT_EQ(apart->hits, 0);
}

TEST_F(PairTest, PairsAreRemovedByTheirExactOwnersOrWithEitherBody) {
  BoxSceneItem* a = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  BoxSceneItem* b = MakeBox(Vector3(-1), Vector3(1), Vector3(5, 0, 0));
  BoxSceneItem* c = MakeBox(Vector3(-1), Vector3(1), Vector3(10, 0, 0));
  RigidBodyObjectComponent* ca = AddBody(*a, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*b, 0.0f);
  RigidBodyObjectComponent* cc = AddBody(*c, 0.0f);
  CountingItem* counter = MakeCounter();
  VoidSlotForSceneItem& slot = counter->HitSlot();
  Run(1);
  RigidBodySimulation& s = Simulation();
  s.AddCollisionPair(*ca, *cb, slot, 0);
  s.AddCollisionPair(*cb, *cc, slot, 0);
  s.AddCollisionPair(*cc, *ca, slot, 0);
  s.AddCollisionPair(*ca, *cb, slot, 0);  // duplicates are kept

  s.RemoveCollisionPair(*cb, *ca, slot);  // owners swapped: not that pair
  EXPECT_EQ(s.GetCollisionPairCount(), 4);
  s.RemoveCollisionPair(*ca, *cb, slot);  // the first match only
  ASSERT_EQ(s.GetCollisionPairCount(), 3);
  EXPECT_EQ(s.GetCollisionPairAtIndex(0).GetObject1(), cb);

  // Taking a's component away takes its body, and every pair naming it.
  ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867")->Remove(*a);
  ASSERT_EQ(s.GetCollisionPairCount(), 1);
  EXPECT_EQ(s.GetCollisionPairAtIndex(0).GetObject1(), cb);
  EXPECT_EQ(s.GetCollisionPairAtIndex(0).GetObject2(), cc);
  s.RemoveAllCollisionPairs();
  EXPECT_EQ(s.GetCollisionPairCount(), 0);
  EXPECT_TRUE(s.GetCollisionPairs().empty());
}

// The slot runs after the world's step: it may take bodies and pairs away,
// even the pair that called it and the next one in the list.
TEST_F(PairTest, ASlotMayRemoveTheBodiesOfThePairsBeingTested) {
  BoxSceneItem* ground = MakeBox(Vector3(-10, -1, -10), Vector3(10, 1, 10), Vector3(0, -1, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0.45f, 0));
  RigidBodyObjectComponent* cg = AddBody(*ground, 0.0f);
  RigidBodyObjectComponent* cbox = AddBody(*box, 1.0f);
  CountingItem* first = MakeCounter();
  CountingItem* second = MakeCounter();
  Run(1);
  Simulation().AddCollisionPair(*cg, *cbox, first->HitSlot(), 0);
  Simulation().AddCollisionPair(*cbox, *cg, second->HitSlot(), 0);
  AbstractComponentFactory* factory =
      ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
  first->onHit = [&] { factory->Remove(*box); };
  second->onHit = [&] { factory->Remove(*box); };

  Run(3);
  EXPECT_EQ(first->hits + second->hits, 1);
  EXPECT_TRUE(box->GetComponents().empty());
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 0);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1);
}

TEST_F(PairTest, SleepingBodiesAreNotTestedUntilOneIsWoken) {
  BoxSceneItem* ground = MakeBox(Vector3(-10, -1, -10), Vector3(10, 1, 10), Vector3(0, -1, 0));
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 0.5f, 0));
  RigidBodyObjectComponent* cg = AddBody(*ground, 0.0f);
  RigidBodyObjectComponent* cbox = AddBody(*box, 1.0f);
  cbox->SetRestitution(0.0f);
  CountingItem* counter = MakeCounter();
  Run(1);
  Simulation().AddCollisionPair(*cg, *cbox, counter->HitSlot(), 0);
  Run(600);  // long enough for the box to fall asleep
  ASSERT_EQ(cbox->GetRigidBody()->getActivationState(), ISLAND_SLEEPING);
  const int asleep = counter->hits;
  Run(30);
  EXPECT_EQ(counter->hits, asleep);
  cbox->InvokeVoidSlot("Activate");
  Run(1);
  EXPECT_GT(counter->hits, asleep);
}

}  // namespace
}  // namespace dynamicstest
