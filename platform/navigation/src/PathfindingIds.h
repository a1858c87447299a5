// The identities under which the library registers its classes.
#pragma once

namespace morvex::navigation {

inline constexpr const char* PluginId = "d4d21f4d-1dbc-4d5d-b381-867d0b4415c2";
inline constexpr const char* NavMeshClsid = "{DBE0A09E-AE84-41DF-879E-A5EED93947D9}";
inline constexpr const char* TiledNavMeshClsid = "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}";
inline constexpr const char* CrowdClsid = "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}";
inline constexpr const char* AgentClsid = "{A48A2F83-87F1-4E7C-B63B-F82E7242B78B}";
inline constexpr const char* NavigationGroup = "Navigation";

}  // namespace morvex::navigation
