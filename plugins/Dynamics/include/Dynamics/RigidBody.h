// The interface of everything that owns rigid bodies: one body, or a set of
// them (a compound), and the scene item that stands for them.
#pragma once

#include <Dynamics/DynamicsExport.h>
#include <morvex/Types.h>

class btRigidBody;

namespace morvex {

class MORVEX_DYNAMICS_API RigidBody {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody&) {}
  RigidBody& operator=(const RigidBody&) { return *this; }
  virtual ~RigidBody();
  virtual bool IsCompoundRigidBody();             // false
  virtual int GetCompoundRigidBodyCount();        // 0
  virtual btRigidBody* GetRigidBodyAtIndex(int);  // the single body, whatever the index
  virtual btRigidBody* GetRigidBody() const = 0;  // null while there is none
  virtual int GetRigidBodyId() const = 0;         // the id saved in collision-pair records
  virtual SceneItem* GetRigidBodySceneItem() = 0;
};

}  // namespace morvex
