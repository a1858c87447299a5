#include <Dynamics/CollisionPair.h>

#include <Dynamics/RigidBody.h>

#include "CollisionPairCallback.h"

namespace morvex {

namespace {

bool Asleep(const btCollisionObject& body) {
  const int state = body.getActivationState();
  return state == ISLAND_SLEEPING || state == DISABLE_SIMULATION;
}

// Two sleeping bodies cannot have started touching since they fell asleep.
void TestBodies(btDynamicsWorld& world, btRigidBody& a, btRigidBody& b, CollisionPairCallback& callback) {
  if (Asleep(a) && Asleep(b)) return;
  world.contactPairTest(&a, &b, callback);
}

}  // namespace

CollisionPair::CollisionPair(RigidBody* object1, RigidBody* object2, VoidSlotForSceneItem* slot, double frequency)
    : object1_(object1), object2_(object2), slot_(slot), frequency_(frequency) {}

CollisionPair::CollisionPair(const CollisionPair& other)
    : object1_(other.object1_), object2_(other.object2_), slot_(other.slot_), frequency_(other.frequency_) {}

CollisionPair& CollisionPair::operator=(const CollisionPair& other) {
  if (&other != this) {
    object1_ = other.object1_;
    object2_ = other.object2_;
    slot_ = other.slot_;
    frequency_ = other.frequency_;
  }
  return *this;
}

CollisionPair::~CollisionPair() = default;

bool CollisionPair::Test(btDynamicsWorld& world, double time) {
  if (frequency_ > time - previousTime_) return false;
  previousTime_ = time;
  if (object1_ == nullptr || object2_ == nullptr || slot_ == nullptr) return false;
  const bool compound1 = object1_->IsCompoundRigidBody();
  const bool compound2 = object2_->IsCompoundRigidBody();
  if (compound1 && compound2) return TestCompound(world, *object1_, *object2_);
  if (compound1) {
    btRigidBody* body = object2_->GetRigidBody();
    return body != nullptr && TestSingleCompound(world, *body, *object1_);
  }
  if (compound2) {
    btRigidBody* body = object1_->GetRigidBody();
    return body != nullptr && TestSingleCompound(world, *body, *object2_);
  }
  btRigidBody* a = object1_->GetRigidBody();
  btRigidBody* b = object2_->GetRigidBody();
  return a != nullptr && b != nullptr && TestSingle(world, *a, *b);
}

bool CollisionPair::TestSingle(btDynamicsWorld& world, btRigidBody& a, btRigidBody& b) {
  CollisionPairCallback callback;
  TestBodies(world, a, b, callback);
  return callback.Touched();
}

bool CollisionPair::TestCompound(btDynamicsWorld& world, RigidBody& a, RigidBody& b) {
  CollisionPairCallback callback;
  const int countA = a.GetCompoundRigidBodyCount();
  const int countB = b.GetCompoundRigidBodyCount();
  for (int i = 0; i < countA; ++i) {
    btRigidBody* bodyA = a.GetRigidBodyAtIndex(i);
    if (bodyA == nullptr) continue;
    for (int j = 0; j < countB; ++j) {
      if (btRigidBody* bodyB = b.GetRigidBodyAtIndex(j)) TestBodies(world, *bodyA, *bodyB, callback);
    }
  }
  return callback.Touched();
}

bool CollisionPair::TestSingleCompound(btDynamicsWorld& world, btRigidBody& single, RigidBody& compound) {
  CollisionPairCallback callback;
  const int count = compound.GetCompoundRigidBodyCount();
  for (int i = 0; i < count; ++i) {
    if (btRigidBody* body = compound.GetRigidBodyAtIndex(i)) TestBodies(world, single, *body, callback);
  }
  return callback.Touched();
}

}  // namespace morvex
