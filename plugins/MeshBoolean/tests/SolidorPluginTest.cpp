#include "ModuleDirectory.h"

#include <morvex/ModuleHandle.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace morvex {
namespace {

std::string ModulePath() { return morvex::testing::ModulePath("ext_MeshBoolean"); }

TEST(SolidorPluginTest, ModuleHandsOutOneEmptyPlugin) {
  morvex::ModuleHandle module(ModulePath());
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  const auto getPlugin = module.Entry<GetPluginFunction>("GetPlugin");
  ASSERT_NE(getPlugin, nullptr);
  SceneItemPlugin* plugin = getPlugin();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(getPlugin(), plugin);
  EXPECT_EQ(plugin->GetPluginId(), "22ea2371-bff7-41ea-8bbd-e7fc984a347c");
  plugin->Initialise();
  plugin->RegisterSystems();
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 0);
  EXPECT_EQ(plugin->GetSceneItemFactory(0), nullptr);
  EXPECT_EQ(plugin->GetSceneItemFactory(std::string("{22ea2371-bff7-41ea-8bbd-e7fc984a347c}")), nullptr);
  EXPECT_EQ(plugin->GetSceneItemConverterCount(), 0);
  EXPECT_EQ(plugin->GetSceneItemConverter(0), nullptr);
  // Only the entry and the boolean functions leave the module.
  EXPECT_EQ(module.Symbol("_ZN6morvex13SolidorPluginC1Ev"), nullptr);
  EXPECT_NE(module.Symbol("_ZN6morvex3FooEv"), nullptr);
}

TEST(SolidorPluginTest, CoreLoadsTheModule) {
  SceneItemPluginManager manager;
  EXPECT_TRUE(manager.Load(ModulePath()));
  ASSERT_EQ(manager.Count(), 1);
  EXPECT_EQ(manager.ItemAtIndex(0)->GetPluginId(), "22ea2371-bff7-41ea-8bbd-e7fc984a347c");
  EXPECT_EQ(manager.ItemAtIndex(0)->GetSceneItemFactoryCount(), 0);
}

}  // namespace
}  // namespace morvex
