// The object a core plug-in module returns from its exported GetPlugin entry.
#pragma once

#include <string>

namespace morvex {

class AbstractSceneItemFactory;
class SceneItemConverter;

class SceneItemPlugin {
 public:
  virtual ~SceneItemPlugin();
  virtual std::string GetPluginId() = 0;  // a lower-case GUID without braces
  virtual void Initialise() = 0;          // make factories, converters and component factories
  virtual void RegisterSystems() = 0;     // add entity systems
  virtual int GetSceneItemFactoryCount() = 0;
  virtual AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) = 0;
  virtual AbstractSceneItemFactory* GetSceneItemFactory(int index) = 0;
  virtual int GetSceneItemConverterCount() const;          // 0 here
  virtual SceneItemConverter* GetSceneItemConverter(int);  // null here
};

// The exported, unmangled entry of a core plug-in module.
using GetPluginFunction = SceneItemPlugin* (*)();

}  // namespace morvex
