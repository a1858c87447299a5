#pragma once
// The core plug-in of Geometry.so: it registers the factories of the four
// primitives.

#include <morvex/PluginEntry.h>

#include <string>

namespace morvex {

class GeometryPlugin : public SceneItemPlugin {
 public:
  GeometryPlugin();
  ~GeometryPlugin() override;

  std::string GetPluginId() override;
  // Adds the four factories on every call; the manager owns them.
  void Initialise() override;
  void RegisterSystems() override;
  MORVEX_PLUGIN_FACTORIES(factories_)

 private:
  SceneItemFactoryManager factories_;
};

}  // namespace morvex
