// The module as the core sees it: one plug-in with its id and three
// factories, found by exact CLSID, and terrains created through the SDK.
#include "ModuleDirectory.h"

#include <morvex/ModuleHandle.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace morvex {
namespace {

std::string ModulePath() { return morvex::testing::ModulePath("ext_Landscape"); }

const struct {
  const char* clsid;
  const char* typeName;
  uint8_t flags;
} Factories[] = {
    {"{6ad841aa-026d-403e-8d24-180e6333a120}", "Terrain", 2},
    {"{fdc067f1-bdd3-41fe-8b1a-171ffed742ee}", "TerrainCamera", 3},
    {"{1E924DA1-BF31-44EC-874F-568B7D6D1C4B}", "TerrainFoliage", 2},
};

TEST(LandscapePluginTest, OnePluginWithThreeFactoriesInOrder) {
  morvex::ModuleHandle module(ModulePath());
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  const auto getPlugin = module.Entry<GetPluginFunction>("GetPlugin");
  ASSERT_NE(getPlugin, nullptr);
  SceneItemPlugin* plugin = getPlugin();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(getPlugin(), plugin);
  EXPECT_EQ(plugin->GetPluginId(), "01d70a76-0cf2-4642-b510-aa5a247459c5");
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 0);
  plugin->Initialise();
  plugin->RegisterSystems();
  ASSERT_EQ(plugin->GetSceneItemFactoryCount(), 3);
  for (int i = 0; i < 3; ++i) {
    AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(i);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetCLSID(), Factories[i].clsid);
    EXPECT_EQ(factory->GetType(), SceneItemType::Extension);
    EXPECT_EQ(factory->GetTypeName(), Factories[i].typeName);
    EXPECT_EQ(factory->GetGroupName(), "Terrain");
    EXPECT_EQ(factory->GetFlags(), Factories[i].flags) << Factories[i].typeName;
    EXPECT_EQ(plugin->GetSceneItemFactory(std::string(Factories[i].clsid)), factory);
  }
  EXPECT_EQ(plugin->GetSceneItemFactory(std::string("{1e924da1-bf31-44ec-874f-568b7d6d1c4b}")), nullptr)
      << "CLSIDs are exact";
  EXPECT_EQ(plugin->GetSceneItemFactory(3), nullptr);
  EXPECT_EQ(plugin->GetSceneItemConverterCount(), 0);

  SceneItem* terrain = plugin->GetSceneItemFactory(0)->Create();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(&terrain->GetFactory(), plugin->GetSceneItemFactory(0));
  EXPECT_TRUE(terrain->GetIsPickableSceneItem());
  delete terrain;

  using Cast = void* (*)(SceneItem*);
  const auto cast = module.Entry<Cast>("_ZN6morvex22CastSceneItemToTerrainEPNS_9SceneItemE");
  ASSERT_NE(cast, nullptr) << "exported for the terrain's Lua module";
  EXPECT_EQ(cast(nullptr), nullptr);
  EXPECT_NE(module.Symbol("_ZN6morvex7Terrain13InvalidHeightE"), nullptr);
  for (const char* exported : {"_ZN6morvex28CastSceneItemToTerrainCameraEPNS_9SceneItemE",
                               "_ZN6morvex29CastSceneItemToTerrainFoliageEPNS_9SceneItemE"})
    EXPECT_NE(module.Symbol(exported), nullptr) << exported;
  EXPECT_EQ(module.Symbol("_ZN6morvex15LandscapePluginC1Ev"), nullptr) << "the plug-in class stays inside";

  plugin->Initialise();
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 6) << "each Initialise registers a new set";
}

TEST(LandscapePluginTest, CoreCreatesTerrainsByCLSID) {
  SDK::GetInstance().ResetForTests();
  {
    SceneItemPluginManager manager;
    ASSERT_TRUE(manager.Load(ModulePath()));
    SceneItem* terrain = SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "ground", Factories[0].clsid);
    ASSERT_NE(terrain, nullptr);
    terrain->AddRef();
    EXPECT_EQ(terrain->GetInstanceName(), "ground");
    EXPECT_NE(terrain->GetPropertyByName("HeightScale"), nullptr);
    EXPECT_NE(terrain->GetSlotByName("Load"), nullptr);
    terrain->Release();
    // The camera walks and listens; the foliage owns its billboards and has no base maps.
    RCPtr<SceneItem> camera(SDK::GetInstance().CreateSceneItem(Factories[1].clsid));
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->GetIsCamera());
    EXPECT_NE(camera->GetPropertyByName("Height offset"), nullptr);
    RCPtr<SceneItem> foliage(SDK::GetInstance().CreateSceneItem(Factories[2].clsid));
    ASSERT_TRUE(foliage);
    EXPECT_NE(foliage->GetSlotByName("RandomFill"), nullptr);
    EXPECT_EQ(foliage->GetPropertyByName("Name"), nullptr);
  }
  SDK::GetInstance().ResetForTests();
}

}  // namespace
}  // namespace morvex
