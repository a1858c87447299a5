// The core plug-in of ext_Dynamics: its scene-item factories and converters,
// the rigid-body component factory, and the entity system.
#pragma once

#include <vector>

#include <morvex/SceneItemConverter.h>
#include <morvex/PluginEntry.h>

namespace morvex {

class RigidBodyPhysicsPlugin : public SceneItemPlugin {
 public:
  RigidBodyPhysicsPlugin();
  ~RigidBodyPhysicsPlugin() override;
  std::string GetPluginId() override;
  void Initialise() override;
  void RegisterSystems() override;
  MORVEX_PLUGIN_FACTORIES(factories_)
  int GetSceneItemConverterCount() const override;
  SceneItemConverter* GetSceneItemConverter(int index) override;

 private:
  SceneItemFactoryManager factories_;
  std::vector<SceneItemConverter*> converters_;
};

}  // namespace morvex
