// Finds the rigid-body owner that stands behind a scene item: the item itself
// when it owns bodies, else its rigid-body component.
#pragma once

namespace morvex {

class RigidBody;
class SceneItem;

RigidBody* FindRigidBody(SceneItem* item);

}  // namespace morvex
