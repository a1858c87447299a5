#include "ModuleDirectory.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <morvex/ModuleHandle.h>
#include <morvex/AbstractSystem.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemConverter.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

namespace {

using namespace morvex;

const std::string SimulationClsid = "0ECED566-5412-4E07-B726-B546ED09C660";
const std::string PlaneClsid = "C94FF635-68CC-4870-9C01-5CA115CCC776";
const std::string EmitterClsid = "{A0307094-1F04-4F25-BAC4-AB7383A76C59}";
const std::string ScriptClsid = "{B7E62592-EB76-4d4a-A604-FABEFCE533ED}";
const std::string ComponentClsid = "07AD84D3-50FE-4ED5-BE98-1DE3A9A29867";

std::string ModulePath() { return morvex::testing::ModulePath("ext_Dynamics"); }

// The deliverable itself, loaded once as a host loads it: the loader may
// keep the module after it is closed, and a second Initialise of the same
// plug-in object would register a second set of factories.
class PluginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDK::GetInstance().ResetForTests();
    SDK::GetInstance().GetSceneItemPluginManager()->Load(ModulePath());
  }
  static void TearDownTestSuite() { SDK::GetInstance().ResetForTests(); }
  void SetUp() override {
    plugin = SDK::GetInstance().GetSceneItemPluginManager()->ItemAtIndex(0);
    ASSERT_NE(plugin, nullptr);
  }
  SceneItemPlugin* plugin = nullptr;
};

TEST_F(PluginTest, TheModuleHandsOutOnePluginWithItsId) {
  morvex::ModuleHandle module(ModulePath());
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  auto entry = module.Entry<GetPluginFunction>("GetPlugin");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), entry());
  EXPECT_EQ(entry(), plugin);
  EXPECT_EQ(plugin->GetPluginId(), "caa38b91-9b14-4c64-8a19-a2a78a93bd88");
}

TEST_F(PluginTest, FactoriesAreListedInOrderAndFoundByTheirExactClsid) {
  struct Row {
    std::string clsid, typeName;
    uint8_t flags;
  } rows[] = {
      {SimulationClsid, "RigidBodySimulation", 0},
      {PlaneClsid, "RigidBodyPlane", AbstractSceneItemFactory::IsPickableSceneItem},
      {EmitterClsid, "RigidBodyMeshEmitter", AbstractSceneItemFactory::IsPickableSceneItem},
      {ScriptClsid, "RigidBodyScript", 0},
  };
  ASSERT_EQ(plugin->GetSceneItemFactoryCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(i);
    EXPECT_NE(factory, nullptr) << i;
    if (factory == nullptr) continue;
    EXPECT_EQ(factory->GetCLSID(), row.clsid);
    EXPECT_EQ(factory->GetType(), SceneItemType::Extension);
    EXPECT_EQ(factory->GetTypeName(), row.typeName);
    EXPECT_EQ(factory->GetGroupName(), "Physics");
    EXPECT_EQ(factory->GetFlags(), row.flags) << row.typeName;
    EXPECT_EQ(plugin->GetSceneItemFactory(row.clsid), factory);

    SceneItem* item = SDK::GetInstance().CreateSceneItem(row.clsid);
    EXPECT_NE(item, nullptr) << row.typeName;
    if (item == nullptr) continue;
    EXPECT_EQ(item->GetTypeName(), row.typeName);
    item->Destroy();
  }
  struct Case {
    std::string clsid;
    bool found;
  } cases[] = {
      {"{" + SimulationClsid + "}", false},
      {"0eced566-5412-4e07-b726-b546ed09c660", false},
      {"{" + PlaneClsid + "}", false},
      {"c94ff635-68cc-4870-9c01-5ca115ccc776", false},
      {"A0307094-1F04-4F25-BAC4-AB7383A76C59", false},
      {"{A0307094-1F04-4f25-bac4-ab7383a76c59}", false},
      {"B7E62592-EB76-4d4a-A604-FABEFCE533ED", false},
      {"{B7E62592-EB76-4D4A-A604-FABEFCE533ED}", false},
  };
  for (const Case& c : cases) EXPECT_EQ(plugin->GetSceneItemFactory(c.clsid) != nullptr, c.found) << c.clsid;
}

TEST_F(PluginTest, TheOneConverterTurnsPlanesIntoRigidBodyPlanes) {
  ASSERT_EQ(plugin->GetSceneItemConverterCount(), 1);
  SceneItemConverter* converter = plugin->GetSceneItemConverter(0);
  ASSERT_NE(converter, nullptr);
  EXPECT_EQ(converter->GetDestinationFactoryName(), "RigidBodyPlane");
  SceneItem* source = SDK::GetInstance().CreateSceneItem(SceneItemType::Plane);
  ASSERT_NE(source, nullptr);
  source->AddRef();
  ASSERT_TRUE(converter->CanConvert(*source));
  SceneItem* made = converter->Convert(*source);
  ASSERT_NE(made, nullptr);
  made->AddRef();
  EXPECT_EQ(made->GetTypeName(), "RigidBodyPlane");
  made->Release();
  source->Release();
}

TEST_F(PluginTest, TheComponentFactoryAndTheSystemAreRegistered) {
  AbstractComponentFactory* factory = ComponentFactoryManager::GetInstance().ItemWithCLSID(ComponentClsid);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->GetName(), "RigidBodyObject");
  EXPECT_EQ(factory->GetGroupName(), "Physics");
  EXPECT_EQ(ComponentFactoryManager::GetInstance().ItemWithCLSID("{" + ComponentClsid + "}"), nullptr);

  ASSERT_EQ(SDK::GetInstance().GetSystems().size(), 1u);
  AbstractSystem* system = SDK::GetInstance().GetSystems()[0];
  EXPECT_EQ(system->GetName(), "Physics");
  EXPECT_EQ(system->GetCLSID(), "{A1DEF33C-FA5D-4ED9-8981-FEA89DD702A9}");
}

TEST_F(PluginTest, ABoxWithTheComponentFallsThroughTheLoadedModule) {
  auto* box = dynamic_cast<BoxSceneItem*>(SDK::GetInstance().CreateSceneItem(SceneItemType::BoxSceneItem));
  box->AddRef();
  AbstractComponentFactory* factory = ComponentFactoryManager::GetInstance().ItemWithCLSID(ComponentClsid);
  AbstractComponent* component = factory->Create(*box);
  ASSERT_NE(component, nullptr);
  EXPECT_TRUE(component->SetPropertyValueByName("Mass", 1.0f));
  int shape = -1;
  EXPECT_TRUE(component->GetPropertyValueByName("Collision Shape", shape));
  EXPECT_EQ(shape, 1);

  SceneItem* scene = SDK::GetInstance().CreateSceneItem(SceneItemType::Group);
  scene->AddRef();
  for (int i = 1; i <= 31; ++i) SDK::GetInstance().Update(*scene, 1000.0 + i * 1000.0 / 60.0);
  // Half a second of free fall: about 1.25 units at g = 10.
  EXPECT_NEAR(box->GetTransformPosition().y, -1.25f, 0.1f);
  box->Release();
  scene->Release();
  EXPECT_TRUE(SDK::GetInstance().GetSystems().size() == 1u);
}

TEST(PluginUnload, DestroyingTheSdkDropsTheSystem) {
  SDK::GetInstance().ResetForTests();
  SDK::GetInstance().GetSceneItemPluginManager()->Load(ModulePath());
  ASSERT_EQ(SDK::GetInstance().GetSystems().size(), 1u);
  SDK::GetInstance().Destroy();
  EXPECT_TRUE(SDK::GetInstance().GetSystems().empty());
  EXPECT_EQ(SDK::GetInstance().GetFactoryManager().ItemWithCLSID(SimulationClsid), nullptr);
}

}  // namespace
