#include "SolidorPlugin.h"

namespace morvex {

SolidorPlugin::SolidorPlugin() = default;

SolidorPlugin::~SolidorPlugin() = default;

std::string SolidorPlugin::GetPluginId() { return "22ea2371-bff7-41ea-8bbd-e7fc984a347c"; }

void SolidorPlugin::Initialise() {}

void SolidorPlugin::RegisterSystems() {}

}  // namespace morvex

MORVEX_PLUGIN_ENTRY(morvex::SolidorPlugin)
