#pragma once
// The core plug-in of ext_Landscape: the factories of the terrain items.

#include <morvex/PluginEntry.h>

#include <string>

namespace morvex {

class LandscapePlugin : public SceneItemPlugin {
 public:
  LandscapePlugin();
  ~LandscapePlugin() override;

  std::string GetPluginId() override;
  // Each call registers a new set of the three factories.
  void Initialise() override;
  void RegisterSystems() override;
  MORVEX_PLUGIN_FACTORIES(factories_)

 private:
  SceneItemFactoryManager factories_;
};

}  // namespace morvex
