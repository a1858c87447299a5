// Two rigid-body owners tied to a void slot: when the two touch, the slot is
// called, no more often than the pair's frequency (milliseconds) allows.
// The pair owns nothing.
#pragma once

#include <Dynamics/DynamicsExport.h>

class btDynamicsWorld;
class btRigidBody;

namespace morvex {

class RigidBody;
class VoidSlotForSceneItem;

class MORVEX_DYNAMICS_API CollisionPair {
 public:
  CollisionPair(RigidBody* object1 = nullptr, RigidBody* object2 = nullptr, VoidSlotForSceneItem* slot = nullptr,
                double frequency = 0);
  CollisionPair(const CollisionPair&);             // previous time 0
  CollisionPair& operator=(const CollisionPair&);  // keeps the target's previous time
  ~CollisionPair();

  RigidBody* GetObject1() const { return object1_; }
  RigidBody* GetObject2() const { return object2_; }
  void SetObject1(RigidBody* o) { object1_ = o; }
  void SetObject2(RigidBody* o) { object2_ = o; }
  VoidSlotForSceneItem* GetSlot() const { return slot_; }
  void SetSlot(VoidSlotForSceneItem* s) { slot_ = s; }
  double GetFrequency() const { return frequency_; }
  void SetFrequency(double f) { frequency_ = f; }
  double GetPreviousTime() const { return previousTime_; }
  void SetPreviousTime(double t) { previousTime_ = t; }

  // Tests the pair when its frequency allows it at `time`. Returns whether
  // the two owners touch; the caller calls the slot (see RigidBodySimulation).
  bool Test(btDynamicsWorld& world, double time);
  bool TestSingle(btDynamicsWorld& world, btRigidBody& a, btRigidBody& b);
  bool TestCompound(btDynamicsWorld& world, RigidBody& a, RigidBody& b);
  bool TestSingleCompound(btDynamicsWorld& world, btRigidBody& single, RigidBody& compound);

 private:
  RigidBody* object1_;
  RigidBody* object2_;
  VoidSlotForSceneItem* slot_;
  double frequency_;
  double previousTime_ = 0;
};

}  // namespace morvex
