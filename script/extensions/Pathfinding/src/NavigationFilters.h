// The class identities that the maps' item properties offer items of.
#pragma once

namespace morvex::navigation::filters {

inline constexpr const char* TiledNavMeshClsid = "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}";
inline constexpr const char* CrowdClsid = "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}";
inline constexpr const char* MaterialClsid = "{9281AEBB-E2CF-4adf-AB4B-60187B395414}";

}  // namespace morvex::navigation::filters
