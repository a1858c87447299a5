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

void RigidBodyObjectComponentMotionState::setWorldTransform(const btTransform& t) {
  PickableSceneItem* owner = component_->GetPickableSceneItem();
  if (owner == nullptr) return;
  const bool position = component_->GetUpdatePosition();
  const bool orientation = component_->GetUpdateOrientation();
  if (position && orientation) {
    owner->SetTransform(Transform(FromBullet(t.getOrigin()), FromBullet(t.getRotation()), owner->GetTransformScale()));
  } else if (position) {
    owner->SetTransformPosition(FromBullet(t.getOrigin()));
  } else if (orientation) {
    owner->SetTransformOrientation(FromBullet(t.getRotation()));
  }
}

}  // namespace morvex
