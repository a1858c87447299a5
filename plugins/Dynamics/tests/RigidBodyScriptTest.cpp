#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>

#include <Dynamics/DynamicsClsids.h>
#include <Dynamics/RigidBodyScript.h>
#include <morvex/BranchSceneItem.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactoryManager.h>

#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

const std::string ErrorPrefix = "RigidBodyScript::Execute() encountered an error. Error is: ";

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Sets the search paths that a new Lua state reads, for as long as it lives.
class LuaSearchPaths {
 public:
  LuaSearchPaths(const std::string& path, const std::string& cpath) {
    Keep("LUA_PATH_5_3", path);
    Keep("LUA_CPATH_5_3", cpath);
  }
  ~LuaSearchPaths() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void Keep(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string BuildModules() { return FromEnvironment("MORVEX_LIB_DIR") + "/?.so"; }
std::string StandIns() { return FromEnvironment("MORVEX_SOURCE_DIR") + "/platform/lua/?.lua"; }

class ScriptTest : public DynamicsTest {
 protected:
  void TearDown() override {
    DynamicsTest::TearDown();
    std::remove(path.c_str());
  }
  RigidBodyScript* MakeScript(const std::string& text) {
    auto* script = dynamic_cast<RigidBodyScript*>(SDK::GetInstance().CreateSceneItem(RigidBodyScriptClsid));
    script->AddRef();
    held.push_back(script);
    script->SetScript(text);
    return script;
  }
  // What one run writes to standard output.
  static std::string Execute(RigidBodyScript& script) {
    ::testing::internal::CaptureStdout();
    script.Execute();
    return ::testing::internal::GetCapturedStdout();
  }
  static void ExpectOneReport(const std::string& output, const std::string& message, const std::string& what) {
    EXPECT_EQ(output.rfind(ErrorPrefix, 0), 0u) << what << ": " << output;
    EXPECT_EQ(output.find(ErrorPrefix, 1), std::string::npos) << what << ": " << output;
    EXPECT_NE(output.find(message), std::string::npos) << what << ": " << output;
    EXPECT_EQ(output.back(), '\n') << what;
  }
  std::string path = "/tmp/dynamics-script-" + std::to_string(getpid()) + ".scene";
};

TEST_F(ScriptTest, ANewItemCarriesTheDefaultScriptAndOnlyItsOwnMaps) {
  const char* lines[] = {
      "require('ext_Dynamics')",
      "require('ext_DynamicsScript')",
      "sdk   = morvexscript.SDK_GetInstance()",
      "scene = sdk:GetScene()",
      "scene:Remove('TestBox', false, true)",
      "root  = scene:Find('MyScene')",
      "pos   = morvexscript.Vector3()",
      "xForm = morvexscript.Transform()",
      "for count = 1,100 do",
      "    randomX = math.random(0, 100) -50",
      "    randomY = math.random(0, 100)",
      "    randomZ = math.random(0, 100) * -1",
      "    pos:Init(randomX, randomY, randomZ)",
      "    item = sdk:CreateSceneItem(morvexscript.SceneItemType_BoxSceneItem, 'TestBox')",
      "    xForm:Position(pos)",
      "    item:SetPropertyValueByName('Transform', xForm)",
      "    root:InsertChildAtIndex(item)",
      "end",
      "xform = nil",
      "pos   = nil",
  };
  std::string expected;
  for (const char* line : lines) expected += (expected.empty() ? "" : "\r\n") + std::string(line);
  auto* script = dynamic_cast<RigidBodyScript*>(SDK::GetInstance().CreateSceneItem(RigidBodyScriptClsid));
  script->AddRef();
  held.push_back(script);
  EXPECT_EQ(script->GetScript(), expected);
  std::string property;
  EXPECT_TRUE(script->GetPropertyValueByName("Script", property));
  EXPECT_EQ(property, expected);
  ASSERT_EQ(script->GetCountOfProperties(), 1);
  EXPECT_EQ(script->GetPropertyAtIndex(0)->GetType(), AbstractProperty::STRING);
  ASSERT_EQ(script->GetSlotCount(), 1);
  EXPECT_EQ(script->GetSlotAtIndex(0)->GetName(), "Execute(void)");
  EXPECT_FALSE(script->GetSlotAtIndex(0)->GetIsSystemSlot());
}

TEST_F(ScriptTest, RunsKeepTheirGlobalsInTheItemsOwnState) {
  RigidBodyScript* script = MakeScript("counter = (counter or 0) + 1");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Execute(*script), "");
  script->SetScript("print(string.format('counter %d', counter))");
  EXPECT_EQ(Execute(*script), "counter 3\n");
  RigidBodyScript* other = MakeScript("print(counter)");
  EXPECT_EQ(Execute(*other), "nil\n") << "each item has a state of its own";
  RigidBodyScript* empty = MakeScript("");
  EXPECT_EQ(Execute(*empty), "");
  empty->InvokeVoidSlot("Execute(void)");
}

TEST_F(ScriptTest, EachFailureIsReportedOnceAndTheItemWorksAfterwards) {
  struct Case {
    const char* what;
    const char* script;
    const char* message;
  } cases[] = {
      {"syntax", "x = = 1", "[string \"x = = 1\"]:1: unexpected symbol near '='"},
      {"run time", "local t = nil\nreturn t.field", "[string \"local t = nil...\"]:2: attempt to index a nil value"},
      {"error value", "error('out of boxes', 0)", "out of boxes"},
      {"require", "require('no_such_dynamics_module')", "module 'no_such_dynamics_module' not found"},
  };
  for (const Case& c : cases) {
    RigidBodyScript* script = MakeScript(c.script);
    ExpectOneReport(Execute(*script), c.message, c.what);
    script->SetScript("print('still here')");
    EXPECT_EQ(Execute(*script), "still here\n") << c.what;
  }
  RigidBodyScript* script = MakeScript("error({})");
  EXPECT_EQ(Execute(*script), ErrorPrefix + "\n") << "an error value without a text form";
}

// Every run's results and error values are dropped once it is over.
TEST_F(ScriptTest, ManyRunsWithManyResultsDoNotFillTheStack) {
  RigidBodyScript* script = MakeScript(
      "if not values then values = {} for i = 1, 1000 do values[i] = i end end\n"
      "return table.unpack(values)");
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 1100; ++i) script->Execute();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  script->SetScript("error('again')");
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 1100; ++i) script->Execute();
  const std::string output = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(output.find("stack overflow"), std::string::npos);
  script->SetScript("print('done')");
  EXPECT_EQ(Execute(*script), "done\n");
}

TEST_F(ScriptTest, SavingKeepsTheTextAndAssignmentDoesNot) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  const std::string text = "-- a script\r\nprint('loaded')";
  RigidBodyScript* script = MakeScript(text);
  script->SetInstanceName("Script");
  branch->InsertChildAtIndex(*script, 0);
  RigidBodyScript* empty = MakeScript("");
  empty->SetInstanceName("Empty");
  branch->InsertChildAtIndex(*empty, 1);
  ASSERT_TRUE(SDK::GetInstance().Save(*scene, path));
  scene->Release();
  ReleaseAll();
  scene = SDK::GetInstance().Load(path);
  ASSERT_NE(scene, nullptr);
  scene->AddRef();
  auto* loaded = dynamic_cast<RigidBodyScript*>(scene->Find("Script", true));
  auto* loadedEmpty = dynamic_cast<RigidBodyScript*>(scene->Find("Empty", true));
  ASSERT_TRUE(loaded && loadedEmpty);
  EXPECT_EQ(loaded->GetScript(), text);
  EXPECT_EQ(loadedEmpty->GetScript(), "");

  RigidBodyScript* target = MakeScript("print('mine')");
  SceneItem& asItem = *target;
  asItem = *loaded;
  EXPECT_EQ(target->GetScript(), "print('mine')");
  EXPECT_EQ(target->GetInstanceName(), "Script");
}

TEST_F(ScriptTest, TheDefaultScriptPassesItsRequiresWithTheStandIns) {
  const std::regex failingLine("\\]:(\\d+):");
  struct Case {
    bool standIns;
    const char* message;
    int line;
  } cases[] = {
      {false, "module 'ext_Dynamics' not found", 1},
      // The core module binds no Vector3 constructor: the script stops at
      // the first piece the bindings do not offer.
      {true, "attempt to", 3},
  };
  for (const Case& c : cases) {
    LuaSearchPaths paths(c.standIns ? StandIns() : "/nonexistent/?.lua",
                         c.standIns ? BuildModules() : "/nonexistent/?.so");
    auto* script = dynamic_cast<RigidBodyScript*>(SDK::GetInstance().CreateSceneItem(RigidBodyScriptClsid));
    script->AddRef();
    held.push_back(script);
    const std::string output = Execute(*script);
    ExpectOneReport(output, c.message, c.standIns ? "with the stand-ins" : "without them");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(output, match, failingLine)) << output;
    if (c.standIns) {
      EXPECT_GE(std::stoi(match[1]), c.line) << output;
      EXPECT_EQ(output.find("not found"), std::string::npos) << output;
    } else {
      EXPECT_EQ(std::stoi(match[1]), c.line) << output;
    }
  }
}

TEST_F(ScriptTest, TheCoreModuleSharesTheProcesssSdk) {
  LuaSearchPaths paths(StandIns(), BuildModules());
  RigidBodyScript* script = MakeScript(
      "local m = require('morvexscript')\n"
      "print(string.format('%d', m.SDK_GetInstance():GetFactoryManager():Count()))");
  EXPECT_EQ(Execute(*script), std::to_string(SDK::GetInstance().GetFactoryManager().Count()) + "\n");
}

TEST_F(ScriptTest, AScriptThatReleasesItsOwnItemFinishesFirst) {
  LuaSearchPaths paths(StandIns(), BuildModules());
  CountingItem* watcher = MakeCounter();
  auto* script = dynamic_cast<RigidBodyScript*>(SDK::GetInstance().CreateSceneItem(RigidBodyScriptClsid));
  script->AddRef();
  SDK::GetInstance().RegisterSceneItem(*script);
  script->onAboutToBeDestroyed_.Connect(&watcher->HitSlot());
  script->SetScript("require('dynamicsscriptprobe').release(" + std::to_string(script->GetId()) +
                    ")\n"
                    "collectgarbage()\n"
                    "print('finished')");
  EXPECT_EQ(Execute(*script), "finished\n");
  EXPECT_EQ(watcher->hits, 1) << "the script's release was the last";

  // A run leaves an item that nobody holds as it was.
  auto* loose = dynamic_cast<RigidBodyScript*>(SDK::GetInstance().CreateSceneItem(RigidBodyScriptClsid));
  loose->onAboutToBeDestroyed_.Connect(&watcher->HitSlot());
  loose->SetScript("x = 1");
  EXPECT_EQ(Execute(*loose), "");
  EXPECT_EQ(watcher->hits, 1);
  EXPECT_EQ(loose->ReferenceCount(), 0);
  loose->Destroy();
  EXPECT_EQ(watcher->hits, 2);
}

}  // namespace
}  // namespace dynamicstest
