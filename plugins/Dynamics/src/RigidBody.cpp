#include <Dynamics/RigidBody.h>

namespace morvex {

RigidBody::~RigidBody() = default;
bool RigidBody::IsCompoundRigidBody() { return false; }
int RigidBody::GetCompoundRigidBodyCount() { return 0; }
btRigidBody* RigidBody::GetRigidBodyAtIndex(int) { return GetRigidBody(); }

}  // namespace morvex
