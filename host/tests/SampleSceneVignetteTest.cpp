// The demo's sample scene with the screen-effects plug-in loaded as the host
// loads it: its vignette comes first, is linked, and the scene reaches the
// window through it, darker towards the corners than in the middle.
#include "ModuleDirectory.h"
#include "RendererGLTest.h"
#include "SampleScene.h"

#include <PostProcessing/PostProcess.h>

#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPluginManager.h>

#include <gtest/gtest.h>

namespace {

class SampleVignetteTest : public RendererGLTest {
 protected:
  void SetUp() override {
    RendererGLTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        morvex::SDK::GetInstance().GetSceneItemPluginManager()->Load(morvex::testing::ModulePath("ext_ScreenEffects")));
  }

  // One frame of the SDK with the item as the scene, finished.
  void DrawFrame(morvex::SceneItem& scene) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    morvex::SDK::GetInstance().Update(scene, 0.0);
    glFinish();
  }
};

int Brightness(const Rgba& c) { return c.r + c.g + c.b; }

TEST_F(SampleVignetteTest, TheSampleSceneIsDrawnThroughTheVignette) {
  static morvex::SceneItemFactory<morvex::Group> groups(morvex::SceneItemType::Group,
                                                        "{0d6f3a52-7c1e-4b8a-9e2d-5f4c3b2a1e09}", "Group", "Tests",
                                                        morvex::AbstractSceneItemFactory::IsBranch);
  morvex::RCPtr<morvex::SceneItem> root(groups.Create());
  root->EnsureMaps();
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  ASSERT_GT(morvexhost::BuildSampleScene(sdk, *root), 1);
  auto* vignette = dynamic_cast<morvex::PostProcess*>(root->GetChildAtIndex(0));
  ASSERT_NE(vignette, nullptr);
  EXPECT_EQ(vignette->GetInstanceName(), "SampleVignette");
  EXPECT_EQ(vignette->GetShader().GetState(), morvex::IShaderProgram::Linked);
  float strength = 0.0f;
  EXPECT_TRUE(vignette->GetPropertyValueByName("Strength", strength));
  EXPECT_GT(strength, 0.0f);

  // The caption is an overlay drawn after every post-render pass, on top of the effect.
  root->Remove("SampleText", true, true);
  sdk.SetScene(root.get());
  sdk.OnSize(Width(), Height());
  auto frameWithStrength = [&](float s) {
    vignette->SetPropertyValueByName("Strength", s);
    DrawFrame(*root);
    return Frame();
  };
  const std::vector<Rgba> plain = frameWithStrength(0.0f);
  const std::vector<Rgba> demo = frameWithStrength(strength);
  const std::vector<Rgba> strong = frameWithStrength(4.0f);
  EXPECT_EQ(GetInteger(GL_FRAMEBUFFER_BINDING), 0);
  // The middle keeps its colour in the demo's setting; lit pixels away
  // from it darken under a strong vignette, and none brightens.
  int darkened = 0, lit = 0, brightened = 0;
  long middlePlain = 0, middleDemo = 0;
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      const int i = y * Width() + x;
      if (Brightness(demo[i]) > Brightness(plain[i]) + 3) ++brightened;
      const float dx = (x + 0.5f) / Width() - 0.5f, dy = (y + 0.5f) / Height() - 0.5f;
      if (dx * dx + dy * dy < 0.01f) {
        middlePlain += Brightness(plain[i]);
        middleDemo += Brightness(demo[i]);
      }
      if (dx * dx + dy * dy < 0.04f || Brightness(plain[i]) < 60) continue;
      ++lit;
      if (Brightness(strong[i]) * 10 < Brightness(plain[i]) * 8) ++darkened;
    }
  }
  EXPECT_EQ(brightened, 0);
  ASSERT_GT(middlePlain, 0) << "the scene should cover the middle";
  EXPECT_GT(middleDemo * 100, middlePlain * 95);
  ASSERT_GT(lit, 0) << "nothing lit away from the middle to darken";
  EXPECT_EQ(darkened, lit);
}

}  // namespace
