// The identities under which the module registers its classes.
#pragma once

#include <Dynamics/DynamicsClsids.h>

namespace morvex {

inline constexpr const char* PluginId = "caa38b91-9b14-4c64-8a19-a2a78a93bd88";
inline constexpr const char* SimulationClsid = RigidBodySimulationClsid;
inline constexpr const char* PlaneClsid = RigidBodyPlaneClsid;
inline constexpr const char* ComponentClsid = RigidBodyObjectComponentClsid;
inline constexpr const char* SystemClsid = "{A1DEF33C-FA5D-4ED9-8981-FEA89DD702A9}";
inline constexpr const char* PhysicsGroup = "Physics";

}  // namespace morvex
