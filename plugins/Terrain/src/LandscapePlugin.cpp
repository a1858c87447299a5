#include "LandscapePlugin.h"

#include <Landscape/Terrain.h>
#include <Landscape/TerrainCamera.h>
#include <Landscape/TerrainFoliage.h>

namespace morvex {

LandscapePlugin::LandscapePlugin() = default;

LandscapePlugin::~LandscapePlugin() = default;

std::string LandscapePlugin::GetPluginId() { return "01d70a76-0cf2-4642-b510-aa5a247459c5"; }

void LandscapePlugin::Initialise() {
  factories_.Add(*new SceneItemFactory<Terrain>(SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}",
                                                "Terrain", "Terrain", AbstractSceneItemFactory::IsPickableSceneItem));
  factories_.Add(*new SceneItemFactory<TerrainCamera>(
      SceneItemType::Extension, "{fdc067f1-bdd3-41fe-8b1a-171ffed742ee}", "TerrainCamera", "Terrain",
      AbstractSceneItemFactory::IsBranch | AbstractSceneItemFactory::IsPickableSceneItem));
  factories_.Add(*new SceneItemFactory<TerrainFoliage>(SceneItemType::Extension,
                                                       "{1E924DA1-BF31-44EC-874F-568B7D6D1C4B}", "TerrainFoliage",
                                                       "Terrain", AbstractSceneItemFactory::IsPickableSceneItem));
}

void LandscapePlugin::RegisterSystems() {}

}  // namespace morvex

MORVEX_PLUGIN_ENTRY(morvex::LandscapePlugin)
