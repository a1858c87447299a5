#include <morvexeditorlib/VantrelPluginLoader.h>

#include <morvexeditorlib/VantrelPlugin.h>

#include <morvex/Exception.h>
#include <morvex/ModuleHandle.h>

#include <string>
#include <utility>

namespace {

const char* const kSourceFile = "VantrelPluginLoader.cpp";

[[noreturn]] void Fail(int line, const std::string& message) { throw morvex::Exception(kSourceFile, line, message); }

}  // namespace

VantrelPluginLoader::VantrelPluginLoader() = default;

VantrelPluginLoader::~VantrelPluginLoader() { Unload(); }

VantrelPlugin* VantrelPluginLoader::Load(const QString& modulePath) {
  Unload();
  const std::string path = modulePath.toStdString();
  if (path.empty()) Fail(__LINE__, "Cannot load editor plug-in module \"\": no path given");
  morvex::ModuleHandle module(path);
  if (!module.IsOpen()) Fail(__LINE__, "Cannot load editor plug-in module \"" + path + "\": " + module.Error());
  auto entry = module.Entry<GetVantrelPluginFunction>("GetVantrelPlugin");
  if (!entry) Fail(__LINE__, "Editor plug-in module \"" + path + "\" has no entry \"GetVantrelPlugin\"");
  VantrelPlugin* plugin = entry();
  if (!plugin) Fail(__LINE__, "Editor plug-in module \"" + path + "\": \"GetVantrelPlugin\" returned no plug-in");
  module_ = std::move(module);
  return plugin;
}

void VantrelPluginLoader::Unload() { module_.Close(); }
