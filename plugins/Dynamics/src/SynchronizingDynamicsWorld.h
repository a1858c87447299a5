// A discrete dynamics world whose synchronisation of motion states asks for
// what each body's owner will need a few bodies ahead: the owners of a
// simulation's bodies lie scattered over the heap, and the bodies are walked
// one after another.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace morvex {

class SynchronizingDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void synchronizeMotionStates() override;
};

}  // namespace morvex
