#include "SolidorPlugin.h"

namespace morvex {

SolidorPlugin::SolidorPlugin() = default;

SolidorPlugin::~SolidorPlugin() = default;

std::string SolidorPlugin::GetPluginId() { return "22ea2371-bff7-41ea-8bbd-e7fc984a347c"; }

void SolidorPlugin::Initialise() {}

void SolidorPlugin::RegisterSystems() {}

int SolidorPlugin::GetSceneItemFactoryCount() { return factories_.Count(); }

AbstractSceneItemFactory* SolidorPlugin::GetSceneItemFactory(const std::string& clsid) { return factories_[clsid]; }

AbstractSceneItemFactory* SolidorPlugin::GetSceneItemFactory(int index) { return factories_[index]; }

}  // namespace morvex

extern "C" morvex::SceneItemPlugin* GetPlugin() {
  static morvex::SolidorPlugin plugin;
  return &plugin;
}
