#include <morvex/SceneItemPluginManager.h>

#include <dlfcn.h>

#include <algorithm>

#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemConverter.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/SceneItemPluginManager";

std::string LastLoaderError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

SceneItemPluginManager::SceneItemPluginManager() = default;

SceneItemPluginManager::~SceneItemPluginManager() { UnloadAll(); }

bool SceneItemPluginManager::Load(const std::string& modulePath) {
  // The loader would take an empty name for the program itself.
  if (modulePath.empty()) MORVEX_THROW("Cannot load plug-in module \"\": no path given");
  void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    MORVEX_THROW("Cannot load plug-in module \"" + modulePath + "\": " + LastLoaderError());
  }
  dlerror();
  void* entry = dlsym(module, "GetPlugin");
  if (entry == nullptr) {
    dlclose(module);
    MORVEX_THROW("Plug-in module \"" + modulePath + "\" has no entry \"GetPlugin\"");
  }
  SceneItemPlugin* plugin = reinterpret_cast<GetPluginFunction>(entry)();
  if (plugin == nullptr) {
    dlclose(module);
    MORVEX_THROW("Plug-in module \"" + modulePath + "\": \"GetPlugin\" returned no plug-in");
  }
  const bool known =
      std::any_of(entries_.begin(), entries_.end(), [plugin](const Entry& e) { return e.plugin == plugin; });
  if (known) {
    // The loader counted a second open of the same module; give it back.
    dlclose(module);
    return false;
  }
  try {
    Add(*plugin);
  } catch (...) {
    dlclose(module);
    throw;
  }
  entries_.back().module = module;
  return true;
}

void SceneItemPluginManager::Add(SceneItemPlugin& plugin) {
  for (const Entry& e : entries_) {
    if (e.plugin == &plugin) return;
  }
  SDK& sdk = SDK::GetInstance();
  Entry entry{&plugin, nullptr, {}, {}};
  try {
    plugin.Initialise();
    const int factoryCount = plugin.GetSceneItemFactoryCount();
    for (int i = 0; i < factoryCount; ++i) {
      if (AbstractSceneItemFactory* factory = plugin.GetSceneItemFactory(i)) {
        sdk.RegisterFactory(*factory);
        entry.factories.push_back(factory);
      }
    }
    const int converterCount = plugin.GetSceneItemConverterCount();
    for (int i = 0; i < converterCount; ++i) {
      if (SceneItemConverter* converter = plugin.GetSceneItemConverter(i)) {
        sdk.RegisterConverter(*converter);
        entry.converters.push_back(converter);
      }
    }
    plugin.RegisterSystems();
  } catch (...) {
    // Nothing of a plug-in that failed to start stays registered.
    for (AbstractSceneItemFactory* factory : entry.factories) sdk.GetFactoryManager().Remove(*factory);
    for (SceneItemConverter* converter : entry.converters) sdk.GetConverterManager().Remove(*converter);
    throw;
  }
  entries_.push_back(std::move(entry));
}

int SceneItemPluginManager::Count() const { return static_cast<int>(entries_.size()); }

SceneItemPlugin* SceneItemPluginManager::ItemAtIndex(int index) const {
  return index >= 0 && index < Count() ? entries_[index].plugin : nullptr;
}

void SceneItemPluginManager::UnloadAll() {
  if (entries_.empty()) return;
  SDK& sdk = SDK::GetInstance();
  // The plug-ins themselves are not asked: at process exit they may already be gone.
  while (!entries_.empty()) {
    Entry entry = std::move(entries_.back());
    entries_.pop_back();
    for (AbstractSceneItemFactory* factory : entry.factories) sdk.GetFactoryManager().Remove(*factory);
    for (SceneItemConverter* converter : entry.converters) sdk.GetConverterManager().Remove(*converter);
    if (entry.module != nullptr) dlclose(entry.module);
  }
}

}  // namespace morvex
