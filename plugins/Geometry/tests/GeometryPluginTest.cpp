// The module entry and the plug-in: its id, the four factories with their
// exact descriptions, and the core loading the module by name and creating
// each primitive through the SDK.
#include "ModuleDirectory.h"

#include <Geometry/Cylinder.h>
#include <Geometry/Disk.h>
#include <morvex/ModuleHandle.h>
#include <morvex/PluginEntry.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using morvex::AbstractSceneItemFactory;
using morvex::SceneItem;
using morvex::SceneItemType;

namespace {

struct FactoryRow {
  const char* clsid;
  const char* typeName;
  std::function<bool(SceneItem*)> isOfClass;
};

const std::vector<FactoryRow>& Rows() {
  static const std::vector<FactoryRow> rows = {
      {"{832c4567-b5b9-458d-8cd2-459e9d19b508}", "Sphere2",
       [](SceneItem* i) { return dynamic_cast<Geometry::Sphere*>(i) != nullptr; }},
      {"{FF5C8E87-74B9-4E1E-8628-5CDC1AFB1D23}", "Cylinder2",
       [](SceneItem* i) { return dynamic_cast<Geometry::Cylinder*>(i) != nullptr; }},
      {"{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}", "Torus",
       [](SceneItem* i) { return dynamic_cast<Geometry::Torus*>(i) != nullptr; }},
      {"{46293804-5F6C-4302-B992-25060950EFBD}", "Disk",
       [](SceneItem* i) { return dynamic_cast<Geometry::Disk*>(i) != nullptr; }},
  };
  return rows;
}

std::string ModulePath() { return morvex::testing::ModulePath("Geometry"); }

// Runs first: the plug-in is fresh, no Initialise has run yet.
TEST(GeometryPlugin, InitialiseRegistersTheFourFactoriesEachTimeItRuns) {
  morvex::SceneItemPlugin* plugin = GetPlugin();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(GetPlugin(), plugin) << "one plug-in object per module";
  EXPECT_EQ(plugin->GetPluginId(), "6bc48e9c-a10d-48f3-b682-bdada00af2ab");
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 0) << "GetPlugin must not initialise the plug-in";

  plugin->Initialise();
  ASSERT_EQ(plugin->GetSceneItemFactoryCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const FactoryRow& row = Rows()[i];
    SCOPED_TRACE(row.typeName);
    AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(i);
    EXPECT_NE(factory, nullptr);
    if (factory == nullptr) continue;
    EXPECT_EQ(factory->GetType(), SceneItemType::Extension);
    EXPECT_EQ(factory->GetCLSID(), row.clsid);
    EXPECT_EQ(factory->GetTypeName(), row.typeName);
    EXPECT_EQ(factory->GetGroupName(), "Geometry");
    EXPECT_EQ(int(factory->GetFlags()), 2) << "IsPickableSceneItem";
    EXPECT_EQ(plugin->GetSceneItemFactory(std::string(row.clsid)), factory);

    SceneItem* item = factory->Create();
    EXPECT_TRUE(row.isOfClass(item));
    EXPECT_EQ(&item->GetFactory(), factory);
    EXPECT_EQ(item->ReferenceCount(), 0);
    delete item;
  }
  // CLSIDs are exact texts: letter case and braces count.
  EXPECT_EQ(plugin->GetSceneItemFactory(std::string("{9de338ee-aea6-4869-b9ba-e2c4951cef19}")), nullptr);
  EXPECT_EQ(plugin->GetSceneItemFactory(std::string("9DE338EE-AEA6-4869-B9BA-E2C4951CEF19")), nullptr);
  EXPECT_EQ(plugin->GetSceneItemFactory(4), nullptr);
  EXPECT_EQ(plugin->GetSceneItemConverterCount(), 0);
  EXPECT_EQ(plugin->GetSceneItemConverter(0), nullptr);

  plugin->RegisterSystems();
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 4);
  plugin->Initialise();
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 8);
  EXPECT_EQ(plugin->GetSceneItemFactory(6)->GetTypeName(), "Torus");
}

TEST(GeometryPlugin, OnlyTheEntryTheClassesAndTheCastsLeaveTheModule) {
  morvex::ModuleHandle module(ModulePath());
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  EXPECT_EQ(module.Symbol("GetPlugin"), reinterpret_cast<void*>(&GetPlugin));
  EXPECT_EQ(module.Symbol("_ZN6morvex14GeometryPluginC1Ev"), nullptr) << "the plug-in class is internal";
  for (const char* symbol :
       {"_ZN8Geometry21CastSceneItemToSphereEPN6morvex9SceneItemE",
        "_ZN8Geometry23CastSceneItemToCylinderEPN6morvex9SceneItemE",
        "_ZN8Geometry20CastSceneItemToTorusEPN6morvex9SceneItemE",
        "_ZN8Geometry19CastSceneItemToDiskEPN6morvex9SceneItemE",
        "_ZN8Geometry6SphereC1ERN6morvex24AbstractSceneItemFactoryE", "_ZN8Geometry5Torus9BuildMeshEv"}) {
    EXPECT_NE(module.Symbol(symbol), nullptr) << symbol;
  }
}

TEST(GeometryPlugin, CastsHandTheItemBackAsItsClass) {
  SceneItem* item = GetPlugin()->GetSceneItemFactory(std::string(Rows()[2].clsid))->Create();
  EXPECT_EQ(Geometry::CastSceneItemToTorus(item), dynamic_cast<Geometry::Torus*>(item));
  EXPECT_EQ(Geometry::CastSceneItemToSphere(nullptr), nullptr);
  EXPECT_EQ(Geometry::CastSceneItemToCylinder(nullptr), nullptr);
  EXPECT_EQ(Geometry::CastSceneItemToTorus(nullptr), nullptr);
  EXPECT_EQ(Geometry::CastSceneItemToDisk(nullptr), nullptr);
  delete item;
}

TEST(GeometryPlugin, TheHostLoadsTheModuleByNameAndCreatesEachPrimitive) {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.ResetForTests();
  morvex::SDK::Settings settings;
  settings.pluginModules.push_back(ModulePath());
  sdk.Initialise(settings);
  ASSERT_EQ(sdk.GetSceneItemPluginManager()->Count(), 1);
  EXPECT_EQ(sdk.GetSceneItemPluginManager()->ItemAtIndex(0)->GetPluginId(), "6bc48e9c-a10d-48f3-b682-bdada00af2ab");

  for (const FactoryRow& row : Rows()) {
    SCOPED_TRACE(row.typeName);
    SceneItem* byClsid = sdk.CreateSceneItem(std::string(row.clsid));
    ASSERT_NE(byClsid, nullptr);
    EXPECT_TRUE(row.isOfClass(byClsid));
    EXPECT_EQ(byClsid->GetTypeName(), row.typeName);
    EXPECT_EQ(byClsid->GetCLSID(), row.clsid);
    delete byClsid;

    SceneItem* byType = sdk.CreateSceneItem(SceneItemType::Extension, "Named", row.clsid);
    ASSERT_NE(byType, nullptr);
    EXPECT_TRUE(row.isOfClass(byType));
    EXPECT_EQ(byType->GetInstanceName(), "Named");
    EXPECT_EQ(byType->GetType(), SceneItemType::Extension);
    EXPECT_NE(byType->GetPropertyByName("Name"), nullptr) << "the maps are built on creation";
    delete byType;
  }
  sdk.ResetForTests();
  EXPECT_EQ(sdk.CreateSceneItem(std::string(Rows()[0].clsid)), nullptr) << "unloading leaves factories behind";
  morvex::MeshManager::GetInstance().ResetForTests();
}

}  // namespace
