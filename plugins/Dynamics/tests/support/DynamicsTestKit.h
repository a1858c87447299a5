// Shared fixture of the dynamics tests: a fresh SDK with the plug-in added,
// boxes with or without a rigid-body component, and an item whose void slot
// counts its calls.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <Dynamics/RigidBodyObjectComponent.h>
#include <Dynamics/RigidBodySimulation.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Slot.h>

namespace dynamicstest {

// Counts the calls of its "Hit(void)" slot; OnHit, when set, runs in the call.
class CountingItem : public morvex::SceneItem {
 public:
  explicit CountingItem(morvex::AbstractSceneItemFactory& f) : SceneItem(f) {}
  void ExtendSlotMap() override;
  void Hit();
  morvex::VoidSlotForSceneItem& HitSlot();
  int hits = 0;
  std::function<void()> onHit;
};

class DynamicsTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A box item from min to max at a position, held by the test.
  morvex::BoxSceneItem* MakeBox(const morvex::Vector3& min, const morvex::Vector3& max,
                                const morvex::Vector3& position);
  // The same with a rigid-body component of that mass.
  morvex::RigidBodyObjectComponent* AddBody(
      morvex::BoxSceneItem& item, float mass,
      morvex::RigidBodyObjectComponent::CollisionShape shape = morvex::RigidBodyObjectComponent::Box);
  CountingItem* MakeCounter();
  morvex::RigidBodySimulation& Simulation();
  // Runs the systems over `frames` frames of `stepMs` each, from the current time.
  void Run(int frames, double stepMs = 1000.0 / 60.0);
  // Drops the test's references, in creation order.
  void ReleaseAll();

  double now = 10000.0;
  morvex::SceneItem* scene = nullptr;
  std::vector<morvex::SceneItem*> held;
  static morvex::SceneItemFactory<CountingItem> counterFactory;
};

}  // namespace dynamicstest
