// The identities under which the module registers its classes.
#pragma once

namespace morvex {

inline constexpr const char* PluginId = "caa38b91-9b14-4c64-8a19-a2a78a93bd88";
inline constexpr const char* SimulationClsid = "0ECED566-5412-4E07-B726-B546ED09C660";
inline constexpr const char* PlaneClsid = "C94FF635-68CC-4870-9C01-5CA115CCC776";
inline constexpr const char* ComponentClsid = "07AD84D3-50FE-4ED5-BE98-1DE3A9A29867";
inline constexpr const char* SystemClsid = "{A1DEF33C-FA5D-4ED9-8981-FEA89DD702A9}";
inline constexpr const char* PhysicsGroup = "Physics";

}  // namespace morvex
