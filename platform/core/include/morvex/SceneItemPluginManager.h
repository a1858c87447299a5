// Loads core plug-in modules and registers what they contribute with the SDK.
//
// Load(path) opens the module, looks up its "GetPlugin" entry and adds the
// plug-in it returns. A module that cannot be opened, has no "GetPlugin" or
// returns no plug-in raises a morvex::Exception naming the path (and the
// entry); a module whose plug-in is already added gives false.
//
// Add(plugin) runs Initialise, registers the plug-in's factories and
// converters with the SDK, then runs RegisterSystems, so a system can create
// items of its own plug-in. UnloadAll takes every plug-in's factories and
// converters out of the SDK before it closes the modules.
#pragma once

#include <string>
#include <vector>

namespace morvex {

class AbstractSceneItemFactory;
class SceneItemConverter;
class SceneItemPlugin;

class SceneItemPluginManager {
 public:
  SceneItemPluginManager();
  SceneItemPluginManager(const SceneItemPluginManager&) = delete;
  SceneItemPluginManager& operator=(const SceneItemPluginManager&) = delete;
  ~SceneItemPluginManager();  // UnloadAll
  bool Load(const std::string& modulePath);
  void Add(SceneItemPlugin&);  // the same plug-in twice: added once
  int Count() const;
  SceneItemPlugin* ItemAtIndex(int) const;  // bad index: null
  void UnloadAll();

 private:
  struct Entry {
    SceneItemPlugin* plugin;
    void* module;  // null for plug-ins added directly
    std::vector<AbstractSceneItemFactory*> factories;
    std::vector<SceneItemConverter*> converters;
  };
  std::vector<Entry> entries_;
};

}  // namespace morvex
