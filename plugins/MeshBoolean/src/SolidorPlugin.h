#pragma once
// The core plug-in of ext_MeshBoolean. It registers nothing: the module's
// work is its exported boolean functions.

#include <morvex/PluginEntry.h>

#include <string>

namespace morvex {

class SolidorPlugin : public SceneItemPlugin {
 public:
  SolidorPlugin();
  ~SolidorPlugin() override;

  std::string GetPluginId() override;
  void Initialise() override;
  void RegisterSystems() override;
  MORVEX_PLUGIN_FACTORIES(factories_)

 private:
  SceneItemFactoryManager factories_;  // stays empty
};

}  // namespace morvex
