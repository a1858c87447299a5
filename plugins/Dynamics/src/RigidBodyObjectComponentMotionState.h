// Hands Bullet a component's owner transform as the body's start transform
// and moves the owner as the body moves.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace morvex {

class RigidBodyObjectComponent;

class RigidBodyObjectComponentMotionState : public btMotionState {
 public:
  explicit RigidBodyObjectComponentMotionState(RigidBodyObjectComponent& component) : component_(&component) {}
  void getWorldTransform(btTransform& out) const override;
  // The owner keeps its scale: Bullet knows nothing of it.
  void setWorldTransform(const btTransform& t) override;

  // For a walk over many bodies: ask for the component, then for the owner's
  // transform fields, of a state that is one of these (others are left).
  static void PrefetchComponent(const btMotionState*);
  static void PrefetchOwner(const btMotionState*);

 private:
  RigidBodyObjectComponent* component_;
};

}  // namespace morvex
