// ext_ScreenEffects' row of the plug-in contract: the PostProcess branch,
// registered once the GL extensions load, so on a current context.
#include "PluginContract.h"

#include <morvex/SceneItemFactory.h>

MORVEX_PLUGIN_CONTRACT(ScreenEffects, {"ext_ScreenEffects",
                                       "f7c7a259-e428-4afd-a3fa-4845781abb8b",
                                       {
                                           {SceneItemType::Extension, "{064153e8-3c73-45cc-a486-ea354e795ee8}",
                                            "PostProcess", "PostProcessing", AbstractSceneItemFactory::IsBranch},
                                       },
                                       true})
