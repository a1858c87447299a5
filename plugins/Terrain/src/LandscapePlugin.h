#pragma once
// The core plug-in of ext_Landscape: the factories of the terrain items.

#include <Landscape/LandscapeExport.h>

#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>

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
  int GetSceneItemFactoryCount() override;
  AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) override;
  AbstractSceneItemFactory* GetSceneItemFactory(int index) override;

 private:
  SceneItemFactoryManager factories_;
};

}  // namespace morvex

extern "C" LANDSCAPE_EXPORT morvex::SceneItemPlugin* GetPlugin();
