#pragma once
// The core plug-in of ext_MeshBoolean. It registers nothing: the module's
// work is its exported boolean functions.

#include <MeshBoolean/MeshBooleanExport.h>

#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>

#include <string>

namespace morvex {

class SolidorPlugin : public SceneItemPlugin {
 public:
  SolidorPlugin();
  ~SolidorPlugin() override;

  std::string GetPluginId() override;
  void Initialise() override;
  void RegisterSystems() override;
  int GetSceneItemFactoryCount() override;
  AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) override;
  AbstractSceneItemFactory* GetSceneItemFactory(int index) override;

 private:
  SceneItemFactoryManager factories_;  // stays empty
};

}  // namespace morvex

extern "C" MESHBOOLEAN_EXPORT morvex::SceneItemPlugin* GetPlugin();
