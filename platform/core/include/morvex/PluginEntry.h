// What every core plug-in module writes the same way: its exported GetPlugin
// entry, which hands out the module's one plug-in object (made on the first
// call), and the factory overrides of a plug-in that keeps its factories in a
// SceneItemFactoryManager.
#pragma once

#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>

#include <string>

#define MORVEX_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// The entry the core binds by name when it loads the module. Declared here so
// that tests and benchmarks linking a module can call it directly.
MORVEX_MODULE_ENTRY morvex::SceneItemPlugin* GetPlugin();

// Defines GetPlugin for the plug-in class; one use per module, at namespace scope.
#define MORVEX_PLUGIN_ENTRY(PluginClass)                     \
  MORVEX_MODULE_ENTRY morvex::SceneItemPlugin* GetPlugin() { \
    static PluginClass plugin;                               \
    return &plugin;                                          \
  }

// Inside the plug-in class: the three factory overrides, answered from the
// SceneItemFactoryManager member `manager`.
#define MORVEX_PLUGIN_FACTORIES(manager)                                                                              \
  int GetSceneItemFactoryCount() override { return manager.Count(); }                                                 \
  morvex::AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) override { return manager[clsid]; } \
  morvex::AbstractSceneItemFactory* GetSceneItemFactory(int index) override { return manager[index]; }
