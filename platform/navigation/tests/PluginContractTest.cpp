// The navigation library's row of the plug-in contract: its meshes, crowd and agent.
#include "PluginContract.h"

#include <morvex/SceneItemFactory.h>

MORVEX_PLUGIN_CONTRACT(Pathfinding, {"libext_Pathfinding",
                                     "d4d21f4d-1dbc-4d5d-b381-867d0b4415c2",
                                     {
                                         {SceneItemType::Extension, "{DBE0A09E-AE84-41DF-879E-A5EED93947D9}", "NavMesh",
                                          "Navigation", AbstractSceneItemFactory::IsPickableSceneItem},
                                         {SceneItemType::Extension, "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}",
                                          "TiledNavMesh", "Navigation", AbstractSceneItemFactory::IsPickableSceneItem},
                                         {SceneItemType::Extension, "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}",
                                          "NavMeshCrowd", "Navigation", 0},
                                         {SceneItemType::Extension, "{A48A2F83-87F1-4E7C-B63B-F82E7242B78B}",
                                          "NavMeshAgent", "Navigation", AbstractSceneItemFactory::IsPickableSceneItem},
                                     }})
