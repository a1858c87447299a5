#include "RigidBodyObjectComponentMotionState.h"

#include <Dynamics/RigidBodyObjectComponent.h>
#include <morvex/PickableSceneItem.h>

#include <typeinfo>

#include "BulletConversions.h"

namespace morvex {

namespace {

const RigidBodyObjectComponentMotionState* Ours(const btMotionState* state) {
  return state != nullptr && typeid(*state) == typeid(RigidBodyObjectComponentMotionState)
             ? static_cast<const RigidBodyObjectComponentMotionState*>(state)
             : nullptr;
}

}  // namespace

void RigidBodyObjectComponentMotionState::PrefetchComponent(const btMotionState* state) {
  if (const auto* ours = Ours(state)) __builtin_prefetch(ours->component_);
}

void RigidBodyObjectComponentMotionState::PrefetchOwner(const btMotionState* state) {
  const auto* ours = Ours(state);
  if (ours == nullptr) return;
  if (const PickableSceneItem* owner = ours->component_->GetPickableSceneItem()) owner->PrefetchTransformFields();
}

void RigidBodyObjectComponentMotionState::getWorldTransform(btTransform& out) const {
  const Transform t = component_->GetTransform();
  out.setOrigin(ToBullet(t.Position()));
  out.setRotation(ToBullet(t.Orientation()));
}

// Bullet calls this for every active body after every step, also for bodies
// at rest that have not yet gone to sleep: an owner already where its body is
// is left alone, without a transform change for its listeners.
void RigidBodyObjectComponentMotionState::setWorldTransform(const btTransform& t) {
  PickableSceneItem* owner = component_->GetPickableSceneItem();
  if (owner == nullptr) return;
  const bool position = component_->GetUpdatePosition();
  const bool orientation = component_->GetUpdateOrientation();
  if (!position && !orientation) return;
  const Vector3 origin = FromBullet(t.getOrigin());
  const Quaternion rotation = FromBullet(t.getRotation());
  const bool moved = position && origin != owner->GetTransformPosition();
  const bool turned = orientation && rotation != owner->GetTransformOrientation();
  if (!moved && !turned) return;
  if (position && orientation) {
    owner->SetTransform(Transform(origin, rotation, owner->GetTransformScale()));
  } else if (position) {
    owner->SetTransformPosition(origin);
  } else {
    owner->SetTransformOrientation(rotation);
  }
}

}  // namespace morvex
