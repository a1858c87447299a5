// ext_Dynamics' row of the plug-in contract: the simulation, the pickable
// plane and emitter, and the script item.
#include "PluginContract.h"

#include <morvex/SceneItemFactory.h>

MORVEX_PLUGIN_CONTRACT(
    Dynamics,
    {"ext_Dynamics",
     "caa38b91-9b14-4c64-8a19-a2a78a93bd88",
     {
         {SceneItemType::Extension, "0ECED566-5412-4E07-B726-B546ED09C660", "RigidBodySimulation", "Physics", 0},
         {SceneItemType::Extension, "C94FF635-68CC-4870-9C01-5CA115CCC776", "RigidBodyPlane", "Physics",
          AbstractSceneItemFactory::IsPickableSceneItem},
         {SceneItemType::Extension, "{A0307094-1F04-4F25-BAC4-AB7383A76C59}", "RigidBodyMeshEmitter", "Physics",
          AbstractSceneItemFactory::IsPickableSceneItem},
         {SceneItemType::Extension, "{B7E62592-EB76-4d4a-A604-FABEFCE533ED}", "RigidBodyScript", "Physics", 0},
     }})
