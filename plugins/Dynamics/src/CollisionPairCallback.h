// Records whether Bullet's contact-pair test reported any contact point
// between two bodies.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace morvex {

class CollisionPairCallback : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    touched_ = true;
    return 0;
  }
  bool Touched() const { return touched_; }

 private:
  bool touched_ = false;
};

}  // namespace morvex
