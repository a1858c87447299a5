#include "ModuleDirectory.h"

#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemConverter.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using namespace morvex;

const char* const kWidgetClsid = "{5E0B7C2D-91A4-4F3B-8C6E-2D7A1B0C9E34}";

using morvex::testing::ModulePath;

// What the test module did, read through its own exported log entry.
std::string TestPluginLog(const std::string& path) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module == nullptr) return "<not loaded>";
  auto log = reinterpret_cast<const char* (*)()>(dlsym(module, "GetTestPluginLog"));
  std::string text = log != nullptr ? log() : "<no log>";
  dlclose(module);
  return text;
}

class PluginManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDK::GetInstance().ResetForTests();
    coreFactories = sdk.GetFactoryManager().Count();
  }
  void TearDown() override { SDK::GetInstance().ResetForTests(); }
  SDK& sdk = SDK::GetInstance();
  SceneItemPluginManager& plugins = *SDK::GetInstance().GetSceneItemPluginManager();
  int coreFactories = 0;  // the core's own, always listed
};

TEST_F(PluginManagerTest, LoadsAModuleByPathAndRegistersWhatItContributes) {
  const std::string path = ModulePath("core_test_plugin");
  ASSERT_TRUE(plugins.Load(path));
  ASSERT_EQ(1, plugins.Count());
  EXPECT_EQ("9b3e4f10-2c7d-4a85-b1e6-0f9d8c7b6a52", plugins.ItemAtIndex(0)->GetPluginId());
  EXPECT_EQ(nullptr, plugins.ItemAtIndex(1));
  // Factories were registered after Initialise and before RegisterSystems.
  EXPECT_EQ("Initialise;RegisterSystems(own items available);", TestPluginLog(path));

  SceneItem* widget = sdk.CreateSceneItem(kWidgetClsid);
  ASSERT_NE(nullptr, widget);
  EXPECT_EQ("Widget", widget->GetTypeName());
  widget->SetInstanceName("w1");
  ASSERT_EQ(1, sdk.GetConverterManager().Count());
  SceneItemConverter& converter = *sdk.GetConverterManager().ItemAtIndex(0);
  ASSERT_TRUE(converter.CanConvert(*widget));
  SceneItem* gadget = converter.Convert(*widget);
  ASSERT_NE(nullptr, gadget);
  EXPECT_EQ("Gadget", gadget->GetTypeName());
  EXPECT_EQ("w1", gadget->GetInstanceName());
  widget->Release();
  gadget->Release();

  // The same module again adds nothing.
  EXPECT_FALSE(plugins.Load(path));
  EXPECT_EQ(1, plugins.Count());
  EXPECT_EQ(coreFactories + 2, sdk.GetFactoryManager().Count());

  // Unloading takes the module's factories and converters out of the SDK first.
  plugins.UnloadAll();
  EXPECT_EQ(0, plugins.Count());
  EXPECT_EQ(coreFactories, sdk.GetFactoryManager().Count());
  EXPECT_EQ(0, sdk.GetConverterManager().Count());
  EXPECT_EQ(nullptr, sdk.CreateSceneItem(kWidgetClsid));
}

TEST_F(PluginManagerTest, ModulesThatAreNotPluginsGiveErrorsNamingThem) {
  struct Case {
    std::string path;
    std::string mentions;
  };
  const Case cases[] = {
      {ModulePath("no_such_plugin"), "no_such_plugin.so"},
      {"", "no path given"},
      {ModulePath("core_test_plugin_noentry"), "has no entry \"GetPlugin\""},
      {ModulePath("core_test_plugin_nullentry"), "\"GetPlugin\" returned no plug-in"},
  };
  for (const Case& c : cases) {
    try {
      plugins.Load(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const Exception& e) {
      const std::string message = e.what();
      EXPECT_NE(std::string::npos, message.find("\"" + c.path + "\"")) << message;
      EXPECT_NE(std::string::npos, message.find(c.mentions)) << message;
    }
    EXPECT_EQ(0, plugins.Count());
    EXPECT_EQ(coreFactories, sdk.GetFactoryManager().Count());
  }
}

TEST_F(PluginManagerTest, InitialiseLoadsTheConfiguredModules) {
  EXPECT_FALSE(sdk.IsInitialised());
  EXPECT_THROW(sdk.Initialise(SDK::Settings{{ModulePath("no_such_plugin")}}), Exception);
  EXPECT_FALSE(sdk.IsInitialised());
  sdk.Initialise(SDK::Settings{{ModulePath("core_test_plugin")}});
  EXPECT_TRUE(sdk.IsInitialised());
  EXPECT_EQ(1, plugins.Count());
  sdk.Destroy();
  EXPECT_FALSE(sdk.IsInitialised());
  EXPECT_EQ(0, plugins.Count());
  EXPECT_EQ(coreFactories, sdk.GetFactoryManager().Count());
  SceneItem* group = sdk.CreateSceneItem(SceneItemType::Group);  // the core's own factories stay
  ASSERT_NE(nullptr, group);
  group->Release();
}

class Thing : public SceneItem {
 public:
  using SceneItem::SceneItem;
};

// An in-process plug-in that records the order of the manager's calls.
class RecordingPlugin : public SceneItemPlugin {
 public:
  std::string GetPluginId() override { return "0a1b2c3d-0000-4000-8000-000000000001"; }
  void Initialise() override {
    log += "Initialise;";
    if (failInitialise) throw std::runtime_error("cannot start");
  }
  void RegisterSystems() override {
    log += SDK::GetInstance().GetFactoryManager().ItemWithCLSID(factory.GetCLSID()) != nullptr
               ? "RegisterSystems(factory registered);"
               : "RegisterSystems(factory missing);";
    if (failSystems) throw std::runtime_error("cannot add systems");
  }
  int GetSceneItemFactoryCount() override { return 2; }
  AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) override {
    return clsid == factory.GetCLSID() ? &factory : nullptr;
  }
  // Index 1 is a gap the manager must skip.
  AbstractSceneItemFactory* GetSceneItemFactory(int index) override { return index == 0 ? &factory : nullptr; }

  SceneItemFactory<Thing> factory{SceneItemType::Extension, "{7D2E9A10-5B3C-4E6F-8A1B-C2D3E4F5A6B7}", "Thing", "Test",
                                  0};
  std::string log;
  bool failInitialise = false;
  bool failSystems = false;
};

TEST_F(PluginManagerTest, AddInitialisesThenRegistersThenAddsSystemsOnce) {
  RecordingPlugin plugin;
  plugins.Add(plugin);
  plugins.Add(plugin);
  EXPECT_EQ("Initialise;RegisterSystems(factory registered);", plugin.log);
  EXPECT_EQ(1, plugins.Count());
  EXPECT_EQ(coreFactories + 1, sdk.GetFactoryManager().Count());
  EXPECT_EQ(0, sdk.GetConverterManager().Count());
}

TEST_F(PluginManagerTest, PluginThatFailsToStartLeavesNothingRegistered) {
  for (bool failInInitialise : {true, false}) {
    RecordingPlugin plugin;
    plugin.failInitialise = failInInitialise;
    plugin.failSystems = !failInInitialise;
    EXPECT_THROW(plugins.Add(plugin), std::runtime_error);
    EXPECT_EQ(0, plugins.Count());
    EXPECT_EQ(coreFactories, sdk.GetFactoryManager().Count());
  }
}

}  // namespace
