#include <morvexeditorlib/VantrelPluginLoader.h>

#include <morvexeditorlib/VantrelPlugin.h>

#include <morvex/Exception.h>

#include <dlfcn.h>

#include <string>

namespace {

constexpr const char* kFile = "VantrelPluginLoader.cpp";

[[noreturn]] void Fail(int line, const std::string& message) { throw morvex::Exception(kFile, line, message); }

}  // namespace

VantrelPluginLoader::VantrelPluginLoader() = default;

VantrelPluginLoader::~VantrelPluginLoader() { Unload(); }

VantrelPlugin* VantrelPluginLoader::Load(const QString& modulePath) {
  Unload();
  const std::string path = modulePath.toStdString();
  if (path.empty()) Fail(__LINE__, "Cannot load editor plug-in module \"\": no path given");
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* reason = dlerror();
    Fail(__LINE__, "Cannot load editor plug-in module \"" + path + "\": " + (reason ? reason : "unknown error"));
  }
  auto entry = reinterpret_cast<GetVantrelPluginFunction>(dlsym(module, "GetVantrelPlugin"));
  if (!entry) {
    dlclose(module);
    Fail(__LINE__, "Editor plug-in module \"" + path + "\" has no entry \"GetVantrelPlugin\"");
  }
  VantrelPlugin* plugin = entry();
  if (!plugin) {
    dlclose(module);
    Fail(__LINE__, "Editor plug-in module \"" + path + "\": \"GetVantrelPlugin\" returned no plug-in");
  }
  module_ = module;
  return plugin;
}

void VantrelPluginLoader::Unload() {
  if (module_) dlclose(module_);
  module_ = nullptr;
}
