#pragma once
// The core plug-in of ext_ScreenEffects.so: it loads the GL extensions the
// effect needs and registers the PostProcess factory.

#include <morvex/PluginEntry.h>

#include <string>

namespace morvex {

class PostProcessingPlugin : public SceneItemPlugin {
 public:
  PostProcessingPlugin();
  ~PostProcessingPlugin() override;

  std::string GetPluginId() override;
  // Needs a current GL context; without one nothing is registered.
  void Initialise() override;
  void RegisterSystems() override;
  MORVEX_PLUGIN_FACTORIES(factories_)

 private:
  SceneItemFactoryManager factories_;
};

}  // namespace morvex
