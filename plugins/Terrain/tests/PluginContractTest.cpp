// ext_Landscape's row of the plug-in contract: the terrain, its camera (a
// branch) and its foliage.
#include "PluginContract.h"

#include <morvex/SceneItemFactory.h>

MORVEX_PLUGIN_CONTRACT(
    Terrain, {"ext_Landscape",
              "01d70a76-0cf2-4642-b510-aa5a247459c5",
              {
                  {SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}", "Terrain", "Terrain",
                   AbstractSceneItemFactory::IsPickableSceneItem},
                  {SceneItemType::Extension, "{fdc067f1-bdd3-41fe-8b1a-171ffed742ee}", "TerrainCamera", "Terrain",
                   std::uint8_t(AbstractSceneItemFactory::IsBranch | AbstractSceneItemFactory::IsPickableSceneItem)},
                  {SceneItemType::Extension, "{1E924DA1-BF31-44EC-874F-568B7D6D1C4B}", "TerrainFoliage", "Terrain",
                   AbstractSceneItemFactory::IsPickableSceneItem},
              }})
