#include "PluginContract.h"

#include "GLWindow.h"
#include "ModuleDirectory.h"

#include <morvex/ModuleHandle.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <cctype>
#include <memory>

namespace morvex::testing {

namespace {

std::unique_ptr<GLWindow>& Window() {
  static std::unique_ptr<GLWindow> window;
  return window;
}

// The module is loaded once: the loader may keep it after it is closed, and a
// second Initialise of the same plug-in would register its factories twice.
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

SceneItemPlugin* LoadedPlugin() { return SDK::GetInstance().GetSceneItemPluginManager()->ItemAtIndex(0); }

// The CLSID as other tools might spell it: other letter case, braces added or dropped.
std::vector<std::string> Misspellings(const std::string& clsid) {
  std::string upper = clsid, lower = clsid;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool braced = !clsid.empty() && clsid.front() == '{';
  std::string rebraced = braced ? clsid.substr(1, clsid.size() - 2) : "{" + clsid + "}";
  std::vector<std::string> spellings;
  for (const std::string& s : {upper, lower, rebraced}) {
    if (s != clsid) spellings.push_back(s);
  }
  return spellings;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const PluginContract& contract) { return out << contract.module; }

void PluginContractTest::TearDownTestSuite() {
  ResetCore();
  Window().reset();
}

void PluginContractTest::SetUp() {
  if (Loaded()) return;
  const PluginContract& contract = GetParam();
  if (contract.needsGLContext) {
    try {
      Window() = std::make_unique<GLWindow>(16, 16, contract.module);
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
  }
  ResetCore();
  ASSERT_TRUE(SDK::GetInstance().GetSceneItemPluginManager()->Load(ModulePath(contract.module)));
  Loaded() = true;
}

TEST_P(PluginContractTest, TheEntryHandsOutOnePluginWithItsId) {
  ModuleHandle module(ModulePath(GetParam().module));
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  auto entry = module.Entry<GetPluginFunction>("GetPlugin");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), entry());
  EXPECT_EQ(entry(), LoadedPlugin());
  ASSERT_NE(LoadedPlugin(), nullptr);
  EXPECT_EQ(LoadedPlugin()->GetPluginId(), GetParam().pluginId);
}

TEST_P(PluginContractTest, FactoriesComeInOrderWithTheirDescriptions) {
  SceneItemPlugin* plugin = LoadedPlugin();
  ASSERT_NE(plugin, nullptr);
  const std::vector<FactoryContract>& rows = GetParam().factories;
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const FactoryContract& row = rows[i];
    SCOPED_TRACE(row.typeName);
    AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(static_cast<int>(i));
    if (factory == nullptr) {
      ADD_FAILURE() << "no factory at " << i;
      continue;
    }
    EXPECT_EQ(factory->GetType(), row.type);
    EXPECT_EQ(factory->GetCLSID(), row.clsid);
    EXPECT_EQ(factory->GetTypeName(), row.typeName);
    EXPECT_EQ(factory->GetGroupName(), row.group);
    EXPECT_EQ(int(factory->GetFlags()), int(row.flags));
  }
  EXPECT_EQ(plugin->GetSceneItemFactory(static_cast<int>(rows.size())), nullptr);
  EXPECT_EQ(plugin->GetSceneItemFactory(-1), nullptr);
}

TEST_P(PluginContractTest, EachFactoryIsFoundByItsExactClsidOnly) {
  SceneItemPlugin* plugin = LoadedPlugin();
  ASSERT_NE(plugin, nullptr);
  for (const FactoryContract& row : GetParam().factories) {
    SCOPED_TRACE(row.typeName);
    AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(row.clsid);
    EXPECT_NE(factory, nullptr);
    if (factory != nullptr) {
      EXPECT_EQ(factory->GetTypeName(), row.typeName);
    }
    for (const std::string& spelling : Misspellings(row.clsid)) {
      EXPECT_EQ(plugin->GetSceneItemFactory(spelling), nullptr) << spelling;
    }
  }
}

TEST_P(PluginContractTest, TheSdkMakesEachItemThroughItsFactory) {
  for (const FactoryContract& row : GetParam().factories) {
    SCOPED_TRACE(row.typeName);
    SceneItem* item = SDK::GetInstance().CreateSceneItem(row.clsid);
    if (!row.makesItems) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    if (item == nullptr) {
      ADD_FAILURE() << "no item made";
      continue;
    }
    item->AddRef();
    EXPECT_EQ(item->GetTypeName(), row.typeName);
    EXPECT_EQ(item->GetCLSID(), row.clsid);
    EXPECT_EQ(item->GetType(), row.type);
    item->Release();
  }
}

}  // namespace morvex::testing
