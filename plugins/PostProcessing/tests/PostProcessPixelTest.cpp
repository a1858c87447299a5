// What a PostProcess puts on the window, read back from real GL: the scene
// captured and drawn through the user's shader pair, the pair's uniforms as
// the item's properties, sizes, saved scenes and shaders that fail.
#include "gl/EffectScene.h"

#include <PostProcessing/PostProcess.h>

#include <morvex/Exception.h>
#include <morvex/SDK.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace screeneffectstest;

namespace {

const Rgba Red = Rgba::FromFloats(1, 0, 0);
const Rgba Cyan = Rgba::FromFloats(0, 1, 1);
const Rgba White = Rgba::FromFloats(1, 1, 1);
const Rgba Black = Rgba::FromFloats(0, 0, 0);
const Rgba Grey = Rgba::FromFloats(0.5f, 0.5f, 0.5f);

const char* const kMixingFragmentShader =
    "#version 120\n"
    "uniform sampler2D fbo_texture;\n"
    "uniform float amount;\n"
    "varying vec2 f_texcoord;\n"
    "void main() {\n"
    "  vec4 c = texture2D(fbo_texture, f_texcoord);\n"
    "  gl_FragColor = vec4(mix(c.rgb, 1.0 - c.rgb, amount), 1.0);\n"
    "}\n";

class PostProcessPixelTest : public EffectScene {
 protected:
  // Every pixel of the left half is `left` and every one of the right half
  // `right`: the image covers the window exactly.
  void ExpectHalves(const Rgba& left, const Rgba& right) {
    const int half = Width() / 2;
    EXPECT_EQ(CountPixelsIn(0, 0, half, Height(), left, 2), half * Height())
        << "left half, at (1, 1): " << PixelAt(1, 1);
    EXPECT_EQ(CountPixelsIn(half, 0, Width() - half, Height(), right, 2), (Width() - half) * Height())
        << "right half, at (" << Width() - 2 << ", 1): " << PixelAt(Width() - 2, 1);
  }
};

TEST_F(PostProcessPixelTest, TheSceneReachesTheWindowThroughTheFragmentShader) {
  auto effect = MakeEffect(kInvertingFragmentShader);
  Build(*effect);
  EXPECT_EQ(effect->GetShader().GetState(), morvex::IShaderProgram::Linked);
  DrawFrame(*effect);
  ExpectHalves(Cyan, White);
  EXPECT_EQ(BoundFrameBuffer(), 0);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
  EXPECT_TRUE(TakeGLErrors().empty());
  // The next frame captures anew.
  DrawFrame(*effect);
  ExpectHalves(Cyan, White);
}

TEST_F(PostProcessPixelTest, EnableSwitchesBetweenTheEffectAndThePlainScene) {
  auto effect = MakeEffect(kInvertingFragmentShader);
  Build(*effect);
  struct Step {
    const char* label;
    std::function<void(morvex::PostProcess&)> act;
    Rgba left, right;
  };
  const std::vector<Step> steps = {
      {"Disable", [](morvex::PostProcess& p) { p.Disable(); }, Red, Grey},
      {"Enable slot", [](morvex::PostProcess& p) { p.InvokeVoidSlot("Enable"); }, Cyan, White},
      {"Enable property", [](morvex::PostProcess& p) { p.SetPropertyValueByName("Enable", false); }, Red, Grey},
      {"ToggleEnableDisable", [](morvex::PostProcess& p) { p.ToggleEnableDisable(); }, Cyan, White},
      {"RenderToScreen off", [](morvex::PostProcess& p) { p.SetRenderToScreen(false); }, Red, Grey},
      {"RenderToScreen on", [](morvex::PostProcess& p) { p.SetRenderToScreen(true); }, Cyan, White},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    step.act(*effect);
    DrawFrame(*effect);
    ExpectHalves(step.left, step.right);
    EXPECT_EQ(BoundFrameBuffer(), 0);
  }
}

TEST_F(PostProcessPixelTest, UniformsOfTheShaderBecomeTheItemsPropertiesAndSlots) {
  auto effect = MakeEffect(kMixingFragmentShader);
  Build(*effect);
  morvex::AbstractProperty* amount = effect->GetPropertyByName("amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->GetType(), morvex::AbstractProperty::FLOAT);
  EXPECT_EQ(amount, effect->GetShader().GetProgram()->GetPropertyByName("amount"));
  EXPECT_NE(effect->GetSlotByName("amount(float)"), nullptr);
  EXPECT_EQ(effect->GetPropertyByName("Name"), nullptr);
  int linkSlots = 0;
  for (morvex::AbstractSlot* slot : effect->GetSlots()) {
    if (slot->GetName() == "Link(void)") {
      ++linkSlots;
      auto* own = dynamic_cast<morvex::AbstractSceneItemSlot*>(slot);
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(own->GetSceneItem(), effect.get());
    }
  }
  EXPECT_EQ(linkSlots, 1);

  struct Case {
    float amount;
    Rgba left, right;
  };
  for (const Case& c : {Case{0.0f, Red, Black}, Case{1.0f, Cyan, White}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_TRUE(effect->SetPropertyValueByName("amount", c.amount));
    float read = -1.0f;
    EXPECT_TRUE(effect->GetPropertyValueByName("amount", read));
    EXPECT_EQ(read, c.amount);
    DrawFrame(*effect);
    ExpectHalves(c.left, c.right);
  }
  effect->InvokeFloatSlot("amount", 0.0f);
  DrawFrame(*effect);
  ExpectHalves(Red, Black);
}

TEST_F(PostProcessPixelTest, LinkingAgainListsEachUniformOnce) {
  auto effect = MakeEffect(kMixingFragmentShader);
  Build(*effect);
  const int properties = effect->GetCountOfProperties();
  const int slots = effect->GetSlotCount();
  effect->Link();  // nothing new: the linked program stays as it is
  effect->GetShader().GetProgram()->Use();
  effect->Link();  // no longer in state 2: linked again
  EXPECT_EQ(effect->GetCountOfProperties(), properties);
  EXPECT_EQ(effect->GetSlotCount(), slots);

  // New sources replace the listed uniforms when compiled and linked.
  std::string tinted = kMixingFragmentShader;
  tinted.replace(tinted.find("uniform float amount;"), 21, "uniform float amount;\nuniform float tint;");
  tinted.replace(tinted.find("amount), 1.0)"), 13, "amount) * tint, 1.0)");
  effect->SetFragmentShader(tinted);
  Build(*effect);
  EXPECT_NE(effect->GetPropertyByName("tint"), nullptr);
  EXPECT_EQ(effect->GetCountOfProperties(), properties + 1);
  EXPECT_TRUE(effect->SetPropertyValueByName("amount", 1.0f));
  EXPECT_TRUE(effect->SetPropertyValueByName("tint", 1.0f));
  DrawFrame(*effect);
  ExpectHalves(Cyan, White);
}

TEST_F(PostProcessPixelTest, WithoutRenderToScreenCompileAndLinkDoNothing) {
  auto effect = MakeEffect(kInvertingFragmentShader);
  effect->SetRenderToScreen(false);
  Build(*effect);
  EXPECT_EQ(effect->GetShader().GetProgram(), nullptr);
  EXPECT_EQ(effect->GetPositionAttribute(), -1);
  EXPECT_EQ(effect->GetTextureUniform(), -1);
  EXPECT_EQ(effect->GetCountOfProperties(), 4);
}

// The pass finds its attribute and sampler by name. Without "v_coord" the
// quad still reaches a shader reading gl_Vertex (attribute 0); without
// "fbo_texture" the pass must not write unit 0 into whatever uniform sits at
// location 0.
TEST_F(PostProcessPixelTest, APairWithoutThePassesNamesStillDrawsRight) {
  const std::string vertexFromGlVertex =
      "#version 120\n"
      "varying vec2 f_texcoord;\n"
      "void main() {\n"
      "  gl_Position = gl_Vertex;\n"
      "  f_texcoord = (gl_Vertex.xy + 1.0) / 2.0;\n"
      "}\n";
  {
    SCOPED_TRACE("no v_coord");
    auto effect = MakeEffect(kInvertingFragmentShader);
    effect->SetVertexShader(vertexFromGlVertex);
    Build(*effect);
    EXPECT_EQ(effect->GetPositionAttribute(), 0);
    DrawFrame(*effect);
    ExpectHalves(Cyan, White);
  }
  {
    SCOPED_TRACE("no fbo_texture");
    auto effect = MakeEffect(
        "#version 120\n"
        "uniform int mode;\n"
        "void main() { gl_FragColor = mode == 1 ? vec4(0.0, 0.0, 1.0, 1.0) : vec4(1.0, 1.0, 0.0, 1.0); }\n");
    Build(*effect);
    EXPECT_EQ(effect->GetTextureUniform(), -1);
    ASSERT_TRUE(effect->SetPropertyValueByName("mode", 1));
    DrawFrame(*effect);
    const Rgba blue = Rgba::FromFloats(0, 0, 1);
    ExpectHalves(blue, blue);
    EXPECT_TRUE(TakeGLErrors().empty());
  }
}

TEST_F(PostProcessPixelTest, ResizingKeepsTheImageOverTheWholeWindow) {
  auto effect = MakeEffect(kInvertingFragmentShader);
  Build(*effect);
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.SetScene(effect.get());
  for (int size : {16, 100, Width()}) {
    SCOPED_TRACE(size);
    sdk.OnSize(size, size);
    if (size != Width()) continue;
    DrawFrame(*effect);
    ExpectHalves(Cyan, White);
  }
}

TEST_F(PostProcessPixelTest, ASavedSceneComesBackWithItsShadersAndFlag) {
  char path[] = "/tmp/screeneffects-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_NE(fd, -1);
  close(fd);
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  for (bool renderToScreen : {true, false}) {
    SCOPED_TRACE(renderToScreen);
    {
      auto effect = MakeEffect(kMixingFragmentShader);
      Build(*effect);
      ASSERT_TRUE(effect->SetPropertyValueByName("amount", 1.0f));
      effect->SetRenderToScreen(renderToScreen);
      ASSERT_TRUE(sdk.Save(*effect, path));
    }
    morvex::RCPtr<morvex::SceneItem> root(sdk.Load(path));
    auto* loaded = dynamic_cast<morvex::PostProcess*>(root.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetVertexShader(), kPassThroughVertexShader);
    EXPECT_EQ(loaded->GetFragmentShader(), kMixingFragmentShader);
    EXPECT_EQ(loaded->GetRenderToScreen(), renderToScreen);
    loaded->OnSize(Width(), Height());
    DrawFrame(*loaded);
    if (renderToScreen) {
      float amount = 0.0f;
      EXPECT_TRUE(loaded->GetPropertyValueByName("amount", amount));
      EXPECT_EQ(amount, 1.0f);
      ExpectHalves(Cyan, White);
    } else {
      ExpectHalves(Red, Grey);
      loaded->SetRenderToScreen(true);
      Build(*loaded);
      DrawFrame(*loaded);
      ExpectHalves(Cyan, White);
    }
  }
  std::remove(path);
}

std::string InfoLogOf(GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, &log[0]);
  glDeleteShader(shader);
  return log.c_str();
}

TEST_F(PostProcessPixelTest, AShaderThatFailsSaysWhyAndTheSceneStillRenders) {
  const std::string broken = "#version 120\nvoid main() { gl_FragColor = undeclared; }\n";
  auto effect = MakeEffect(broken);
  const std::string log = InfoLogOf(GL_FRAGMENT_SHADER, broken);
  ASSERT_FALSE(log.empty());
  try {
    effect->Compile();
    FAIL() << "a broken fragment shader compiled";
  } catch (const morvex::Exception& e) {
    EXPECT_EQ(e.GetMessage(), log);
  }
  EXPECT_EQ(effect->GetPositionAttribute(), -1);
  DrawFrame(*effect);
  ExpectHalves(Red, Grey);

  // One that compiles but cannot link leaves the item as it was.
  effect->SetFragmentShader("#version 120\nvec4 nowhere();\nvoid main() { gl_FragColor = nowhere(); }\n");
  effect->Compile();
  EXPECT_THROW(effect->Link(), morvex::Exception);
  EXPECT_EQ(effect->GetCountOfProperties(), 4);
  DrawFrame(*effect);
  ExpectHalves(Red, Grey);

  // Mended, the pair links and draws.
  effect->SetFragmentShader(kInvertingFragmentShader);
  Build(*effect);
  DrawFrame(*effect);
  ExpectHalves(Cyan, White);

  // A working effect whose new pair fails to link has no program left to
  // draw with: the plain scene shows until a pair links again.
  effect->SetFragmentShader("#version 120\nvec4 nowhere();\nvoid main() { gl_FragColor = nowhere(); }\n");
  effect->Compile();
  EXPECT_THROW(effect->Link(), morvex::Exception);
  DrawFrame(*effect);
  ExpectHalves(Red, Grey);
  effect->SetFragmentShader(kInvertingFragmentShader);
  Build(*effect);
  DrawFrame(*effect);
  ExpectHalves(Cyan, White);
  TakeGLErrors();
}

}  // namespace
