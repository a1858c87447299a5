// The CLSIDs under which ext_Dynamics registers its scene items and its
// component, exactly as the factories hold them: the core compares CLSIDs as
// exact strings, braces and case included, so searches must use these texts.
#pragma once

namespace morvex {

inline constexpr const char* RigidBodySimulationClsid = "0ECED566-5412-4E07-B726-B546ED09C660";
inline constexpr const char* RigidBodyPlaneClsid = "C94FF635-68CC-4870-9C01-5CA115CCC776";
inline constexpr const char* RigidBodyMeshEmitterClsid = "{A0307094-1F04-4F25-BAC4-AB7383A76C59}";
inline constexpr const char* RigidBodyScriptClsid = "{B7E62592-EB76-4d4a-A604-FABEFCE533ED}";
inline constexpr const char* RigidBodyObjectComponentClsid = "07AD84D3-50FE-4ED5-BE98-1DE3A9A29867";

}  // namespace morvex
