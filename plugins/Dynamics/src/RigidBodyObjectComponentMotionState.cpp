#include "RigidBodyObjectComponentMotionState.h"

#include <Dynamics/RigidBodyObjectComponent.h>
#include <morvex/PickableSceneItem.h>

#include "BulletConversions.h"

namespace morvex {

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
