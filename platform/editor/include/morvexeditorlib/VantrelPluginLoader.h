// Opens an editor plug-in module by path and finds its plug-in object; the
// module stays loaded until Unload or the loader's end.
#pragma once

#include <morvex/ModuleHandle.h>

#include <QString>

class VantrelPlugin;

class VantrelPluginLoader {
 public:
  VantrelPluginLoader();
  ~VantrelPluginLoader();
  VantrelPluginLoader(const VantrelPluginLoader&) = delete;
  VantrelPluginLoader& operator=(const VantrelPluginLoader&) = delete;

  // Throws morvex::Exception naming the path, and the entry when it is the
  // entry that is missing or gives no plug-in. Loading a second module
  // unloads the first.
  VantrelPlugin* Load(const QString& modulePath);
  // Unloads the module; its plug-in object is gone afterwards.
  void Unload();

 private:
  morvex::ModuleHandle module_;
};
