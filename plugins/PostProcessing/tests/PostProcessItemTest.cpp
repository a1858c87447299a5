// The PostProcess item without GL: its properties and slots, the enable state
// it shares with its shader, its post-render registration, assignment and
// saved records.
#include "support/ScreenEffectsTestKit.h"

#include <PostProcessing/PostProcess.h>

#include <RecordingRenderer.h>

#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/ShaderManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace screeneffectstest;
using morvex::AbstractProperty;
using morvex::PostProcess;

namespace {

class PostProcessItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLocalFactory();
    morvex::SDK::GetInstance().SetRenderer(&renderer_);
  }
  void TearDown() override { morvex::SDK::GetInstance().SetRenderer(nullptr); }

  // One frame with the item as the scene; how often the window's
  // framebuffer was bound in it, which only the post-render callback does.
  int DefaultBindsInAFrame(PostProcess& item) {
    renderer_.Reset();
    morvex::SDK::GetInstance().Update(item, 0.0);
    return renderer_.Count("BindFrameBufferDefault");
  }

  morvex::RecordingRenderer renderer_;
};

TEST_F(PostProcessItemTest, ListsItsOwnPropertiesAndSlotsOnly) {
  auto item = MakePostProcess();
  const std::vector<std::pair<std::string, AbstractProperty::Type>> properties = {
      {"Enable", AbstractProperty::BOOL},
      {"Vertex shader", AbstractProperty::STRING},
      {"Fragment shader", AbstractProperty::STRING},
      {"RenderToScreen", AbstractProperty::BOOL},
  };
  ASSERT_EQ(item->GetCountOfProperties(), static_cast<int>(properties.size()));
  for (int i = 0; i < item->GetCountOfProperties(); ++i) {
    EXPECT_EQ(item->GetPropertyAtIndex(i)->GetName(), properties[i].first);
    EXPECT_EQ(item->GetPropertyAtIndex(i)->GetType(), properties[i].second) << properties[i].first;
  }
  const std::vector<std::string> slots = {"Enable(void)", "Disable(void)", "ToggleEnableDisable(void)", "Compile(void)",
                                          "Link(void)"};
  ASSERT_EQ(item->GetSlotCount(), static_cast<int>(slots.size()));
  for (int i = 0; i < item->GetSlotCount(); ++i) {
    EXPECT_EQ(item->GetSlotAtIndex(i)->GetName(), slots[i]);
    EXPECT_EQ(item->GetSlotAtIndex(i)->GetType(), AbstractProperty::Void);
    EXPECT_FALSE(item->GetSlotAtIndex(i)->GetIsSystemSlot());
  }
  EXPECT_EQ(item->GetSignalCount(), 0);
  EXPECT_EQ(item->GetCurrentVersion(), 2);
  EXPECT_TRUE(item->GetIsWindowListener());
  EXPECT_TRUE(item->GetIsBranch());
}

TEST_F(PostProcessItemTest, EnableStateIsTheOwnedShaders) {
  struct Case {
    const char* label;
    bool start;
    std::function<void(PostProcess&)> act;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"SetEnabled(false)", true, [](PostProcess& p) { p.SetEnabled(false); }, false},
      {"Disable", true, [](PostProcess& p) { p.Disable(); }, false},
      {"Enable", false, [](PostProcess& p) { p.Enable(); }, true},
      {"ToggleEnableDisable from on", true, [](PostProcess& p) { p.ToggleEnableDisable(); }, false},
      {"ToggleEnableDisable from off", false, [](PostProcess& p) { p.ToggleEnableDisable(); }, true},
      {"Disable slot", true, [](PostProcess& p) { p.InvokeVoidSlot("Disable"); }, false},
      {"ToggleEnableDisable slot", false, [](PostProcess& p) { p.InvokeVoidSlot("ToggleEnableDisable(void)"); }, true},
      {"Enable property", false, [](PostProcess& p) { EXPECT_TRUE(p.SetPropertyValueByName("Enable", true)); }, true},
      {"shader's own Disable", true, [](PostProcess& p) { p.GetShader().Disable(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto item = MakePostProcess();
    item->GetShader().SetEnabled(c.start);
    c.act(*item);
    EXPECT_EQ(item->GetEnabled(), c.expected);
    EXPECT_EQ(item->GetShader().GetEnabled(), c.expected);
    bool property = !c.expected;
    EXPECT_TRUE(item->GetPropertyValueByName("Enable", property));
    EXPECT_EQ(property, c.expected);
  }
}

TEST_F(PostProcessItemTest, OwnsAShaderThatNoRegistryLists) {
  const int before = morvex::ShaderManager::GetInstance().Size();
  auto item = MakePostProcess();
  EXPECT_EQ(morvex::ShaderManager::GetInstance().Size(), before);
  EXPECT_EQ(item->GetShader().GetType(), morvex::SceneItemType::SimpleShader);

  item->SetVertexShader("vertex text");
  EXPECT_TRUE(item->SetPropertyValueByName("Fragment shader", std::string("fragment text")));
  EXPECT_EQ(item->GetShader().GetVertexShader(), "vertex text");
  EXPECT_EQ(item->GetFragmentShader(), "fragment text");
  // Setting a text compiles nothing.
  EXPECT_EQ(item->GetShader().GetProgram(), nullptr);
  std::string text;
  EXPECT_TRUE(item->GetPropertyValueByName("Vertex shader", text));
  EXPECT_EQ(text, "vertex text");
}

TEST_F(PostProcessItemTest, ByNameAccessorsRefuseNamesTheItemDoesNotList) {
  auto item = MakePostProcess();
  float f = 7.0f;
  morvex::Vector2 v2(7.0f);
  morvex::Vector3 v3(7.0f);
  morvex::Vector4 v4(7.0f);
  std::string s = "kept";
  for (const char* name : {"Name", "amount", "", "Enable(void)"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(item->GetPropertyValueByName(name, f));
    EXPECT_FALSE(item->GetPropertyValueByName(name, v2));
    EXPECT_FALSE(item->GetPropertyValueByName(name, v3));
    EXPECT_FALSE(item->GetPropertyValueByName(name, v4));
    EXPECT_FALSE(item->GetPropertyValueByName(name, s));
    EXPECT_FALSE(item->SetPropertyValueByName(name, 1.0f));
    EXPECT_FALSE(item->SetPropertyValueByName(name, morvex::Vector2(1.0f)));
    EXPECT_FALSE(item->SetPropertyValueByName(name, morvex::Vector3(1.0f)));
    EXPECT_FALSE(item->SetPropertyValueByName(name, morvex::Vector4(1.0f)));
    EXPECT_FALSE(item->SetPropertyValueByName(name, std::string("x")));
  }
  EXPECT_FALSE(item->GetPropertyValueByName(static_cast<const char*>(nullptr), f));
  EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(item->GetVertexShader(), "");
}

// Only the callback binds the window's framebuffer; an unlinked item
// captures nothing, so its render pass binds no framebuffer at all.
TEST_F(PostProcessItemTest, TheCallbackRunsExactlyWhileRenderToScreenIsSet) {
  auto item = MakePostProcess();
  EXPECT_EQ(DefaultBindsInAFrame(*item), 1);
  EXPECT_EQ(renderer_.Count("BindFrameBuffer"), 0);

  item->SetRenderToScreen(false);
  EXPECT_EQ(DefaultBindsInAFrame(*item), 0);
  item->SetRenderToScreen(false);
  EXPECT_EQ(DefaultBindsInAFrame(*item), 0);
  item->SetRenderToScreen(true);
  item->SetRenderToScreen(true);
  EXPECT_EQ(DefaultBindsInAFrame(*item), 1);
  // Through the property too.
  EXPECT_TRUE(item->SetPropertyValueByName("RenderToScreen", false));
  EXPECT_FALSE(item->GetRenderToScreen());
  EXPECT_EQ(DefaultBindsInAFrame(*item), 0);

  item->SetRenderToScreen(true);
  item->Disable();
  EXPECT_EQ(DefaultBindsInAFrame(*item), 0);
}

TEST_F(PostProcessItemTest, AnItemGoneFromTheSceneIsNoLongerCalledBack) {
  auto scene = MakePostProcess();
  {
    auto item = MakePostProcess();
    EXPECT_EQ(DefaultBindsInAFrame(*scene), 2);
  }
  EXPECT_EQ(DefaultBindsInAFrame(*scene), 1);
}

TEST_F(PostProcessItemTest, AssignmentCopiesTheBranchPartOnly) {
  auto target = MakePostProcess();
  target->SetInstanceName("target");
  target->SetVertexShader("target vertex");
  auto source = MakePostProcess();
  source->SetInstanceName("source");
  source->SetVertexShader("source vertex");
  source->SetRenderToScreen(false);

  morvex::SceneItem& asItem = *target;
  asItem = *source;
  EXPECT_EQ(target->GetInstanceName(), "source");
  EXPECT_EQ(target->GetVertexShader(), "target vertex");
  EXPECT_TRUE(target->GetRenderToScreen());

  asItem = *target;
  EXPECT_EQ(target->GetInstanceName(), "source");

  morvex::RCPtr<morvex::SceneItem> group(morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group));
  ASSERT_TRUE(group);
  try {
    asItem = *group;
    FAIL() << "assigning a group gave no exception";
  } catch (const morvex::Exception& e) {
    EXPECT_EQ(e.GetMessage(), "Invalid Cast");
    EXPECT_EQ(e.GetFile(), "plugins\\PostProcessing\\PostProcess");
    EXPECT_EQ(e.GetLine(), 89);
  }
  EXPECT_EQ(target->GetInstanceName(), "source");
}

TEST_F(PostProcessItemTest, RecordsKeepTheShaderPairAndTheRenderToScreenFlag) {
  struct Case {
    const char* label;
    bool renderToScreen;
    bool enabled;
  };
  for (const Case& c : {Case{"drawing", true, true}, Case{"off screen", false, true}, Case{"disabled", true, false}}) {
    SCOPED_TRACE(c.label);
    auto item = MakePostProcess();
    item->SetInstanceName("effect");
    item->SetVertexShader("attribute vec2 v_coord;\nvoid main() {}\n");
    item->SetFragmentShader("uniform float amount;\nvoid main() {}\n");
    item->SetRenderToScreen(c.renderToScreen);
    item->SetEnabled(c.enabled);
    const std::vector<unsigned char> record = SaveRecord(*item);
    EXPECT_EQ(record.back(), c.renderToScreen ? 1 : 0);

    auto loaded = LoadRecord(record);
    EXPECT_EQ(loaded->GetInstanceName(), "effect");
    EXPECT_EQ(loaded->GetVertexShader(), item->GetVertexShader());
    EXPECT_EQ(loaded->GetFragmentShader(), item->GetFragmentShader());
    EXPECT_EQ(loaded->GetRenderToScreen(), c.renderToScreen);
    EXPECT_EQ(loaded->GetEnabled(), c.enabled);
    // The callback follows the loaded flag, so a loaded item that does
    // not draw never holds the window's framebuffer binding either.
    item = nullptr;
    EXPECT_EQ(DefaultBindsInAFrame(*loaded), c.renderToScreen && c.enabled ? 1 : 0);
    EXPECT_EQ(SaveRecord(*loaded), record);
  }
}

TEST_F(PostProcessItemTest, AVersionOneRecordEndsAfterTheShader) {
  auto item = MakePostProcess();
  item->SetFragmentShader("fragment");
  item->SetRenderToScreen(false);
  std::vector<unsigned char> record = SaveRecord(*item);
  record.pop_back();
  record[VersionOffset()] = 1;

  auto loaded = LoadRecord(record);
  EXPECT_EQ(loaded->GetFragmentShader(), "fragment");
  EXPECT_TRUE(loaded->GetRenderToScreen());
  EXPECT_EQ(loaded->GetVersion(), 1);
  EXPECT_EQ(DefaultBindsInAFrame(*loaded), 1);
}

TEST_F(PostProcessItemTest, DamagedRecordsAreRefused) {
  auto item = MakePostProcess();
  item->SetVertexShader("vertex");
  const std::vector<unsigned char> record = SaveRecord(*item);
  std::vector<unsigned char> badFlag = record;
  badFlag.back() = 2;
  std::vector<unsigned char> cut(record.begin(), record.end() - 1);
  std::vector<unsigned char> cutInShader(record.begin(), record.end() - 8);
  for (const std::vector<unsigned char>* bad : {&badFlag, &cut, &cutInShader}) {
    EXPECT_THROW(LoadRecord(*bad), morvex::Exception);
  }
}

}  // namespace
