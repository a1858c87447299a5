// The script item: its text from a file, when rendering runs it, and the
// signal it emits after each run.
#include <morvex/NullRenderer.h>
#include <morvex/Script.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Slot.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace morvex;

namespace {

SceneItemFactory<Script>& Factory() {
  static SceneItemFactory<Script> factory(SceneItemType::Script, "{test-script}", "Script", "Tests", 0);
  return factory;
}

struct Runs {
  int executed = 0;
  int signalled = 0;
  void OnExecuted() { ++signalled; }
};

Runs* current = nullptr;

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    current = &runs;
    Script::SetExecutor([](Script&) { ++current->executed; });
  }
  void TearDown() override { Script::SetExecutor(nullptr); }
  Runs runs;
};

TEST_F(ScriptTest, RenderRunsByMode) {
  const struct {
    Script::RunMode mode;
    int afterThreeFrames;
  } cases[] = {{Script::RunOnce, 1}, {Script::RunAlways, 3}, {Script::Manual, 0}};
  NullRenderer renderer;
  for (const auto& c : cases) {
    Script script(Factory());
    script.SetRunMode(c.mode);
    runs = Runs();
    for (int frame = 0; frame < 3; ++frame) script.Render(frame, renderer);
    EXPECT_EQ(runs.executed, c.afterThreeFrames) << "mode " << c.mode;
  }
}

TEST_F(ScriptTest, EachRunEmitsExecuted) {
  Script script(Factory());
  VoidSlot slot("count", Delegate0<>(&runs, &Runs::OnExecuted));
  script.onExecuted_.Connect(&slot);
  script.Execute();
  script.Execute();
  EXPECT_EQ(runs.executed, 2);
  EXPECT_EQ(runs.signalled, 2);
  EXPECT_EQ(script.onExecuted_.GetSceneItem(), &script);
  script.ExtendSignalMap();
  script.ExtendSlotMap();
  EXPECT_EQ(script.GetSignalByName("Executed"), &script.onExecuted_);
  script.InvokeVoidSlot("Execute");
  EXPECT_EQ(runs.executed, 3);
}

TEST_F(ScriptTest, TextFromAFileKeepsEveryByte) {
  const std::string path = ::testing::TempDir() + "script_test.lua";
  const std::string text("print('a')\n\0tail", 16);
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  Script script(Factory());
  script.SetScriptFromFile(path);
  EXPECT_EQ(script.GetScript(), text);
  std::remove(path.c_str());
  // Nothing to read leaves the text as it was.
  for (const std::string& unreadable : {path, ::testing::TempDir(), std::string("/dev/zero")}) {
    script.SetScriptFromFile(unreadable);
    EXPECT_EQ(script.GetScript(), text) << unreadable;
  }
}

}  // namespace
