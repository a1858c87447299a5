#include "SynchronizingDynamicsWorld.h"

#include "RigidBodyObjectComponentMotionState.h"

namespace morvex {

namespace {

// Each stage reads what the stage before asked for: the motion state, then
// its component, then the owner's transform fields. Bodies a step apart are
// a few hundred nanoseconds of work apart, about one cache miss.
constexpr int StateAhead = 6;
constexpr int ComponentAhead = 4;
constexpr int OwnerAhead = 2;

}  // namespace

void SynchronizingDynamicsWorld::synchronizeMotionStates() {
  if (getSynchronizeAllMotionStates()) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  const int count = m_nonStaticRigidBodies.size();
  if (count == 0) return;
  btRigidBody* const* bodies = &m_nonStaticRigidBodies[0];
  auto stateOf = [&](int i) { return bodies[i]->isActive() ? bodies[i]->getMotionState() : nullptr; };
  for (int i = 0; i < count; ++i) {
    if (i + StateAhead < count) __builtin_prefetch(stateOf(i + StateAhead));
    if (i + ComponentAhead < count) RigidBodyObjectComponentMotionState::PrefetchComponent(stateOf(i + ComponentAhead));
    if (i + OwnerAhead < count) RigidBodyObjectComponentMotionState::PrefetchOwner(stateOf(i + OwnerAhead));
    if (bodies[i]->isActive()) synchronizeSingleMotionState(bodies[i]);
  }
}

}  // namespace morvex
