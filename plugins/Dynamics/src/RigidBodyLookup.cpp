#include "RigidBodyLookup.h"

#include <Dynamics/RigidBodyObjectComponent.h>
#include <morvex/SceneItem.h>

namespace morvex {

RigidBody* FindRigidBody(SceneItem* item) {
  if (item == nullptr) return nullptr;
  if (auto* body = dynamic_cast<RigidBody*>(item)) return body;
  for (AbstractComponent* component : item->GetComponents()) {
    if (auto* body = dynamic_cast<RigidBodyObjectComponent*>(component)) return body;
  }
  return nullptr;
}

}  // namespace morvex
