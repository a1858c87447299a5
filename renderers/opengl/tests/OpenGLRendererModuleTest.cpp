// The module as the host uses it: entries loaded by name, construction, Init,
// factories, light indices, information strings and the exceptions' texts.
#include "ModuleDirectory.h"
#include "RendererTestKit.h"

#include "HardwareVertexBufferGL.h"
#include "SoftwareVertexBufferGL.h"

#include <morvex/Exception.h>
#include <morvex/Light.h>
#include <morvex/ModuleHandle.h>
#include <morvex/Texture.h>

#include <GL/glx.h>

#include <set>

namespace morvexgltest {
namespace {

using EntryFunction = bool (*)(morvex::IRenderer**);

class OpenGLRendererModuleTest : public RendererTest {};

TEST_F(OpenGLRendererModuleTest, EntriesLoadedByNameMakeAndDeleteOneRenderer) {
  morvex::ModuleHandle module(morvex::testing::ModulePath("morvexgl"));
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  auto create = module.Entry<EntryFunction>("CreateInstance");
  auto destroy = module.Entry<EntryFunction>("DeleteInstance");
  ASSERT_NE(create, nullptr);
  ASSERT_NE(destroy, nullptr);

  morvex::IRenderer* made = nullptr;
  EXPECT_FALSE(destroy(&made));
  ASSERT_TRUE(create(&made));
  ASSERT_NE(made, nullptr);
  morvex::IRenderer* first = made;
  EXPECT_FALSE(create(&made));
  EXPECT_EQ(made, first);
  made->Init(nullptr, morvex::Rectangle{0, 0, 32, 16});
  EXPECT_EQ(GetInteger4(GL_VIEWPORT), (std::array<GLint, 4>{0, 0, 32, 16}));
  EXPECT_TRUE(destroy(&made));
  EXPECT_EQ(made, first);
}

TEST_F(OpenGLRendererModuleTest, FactoriesFollowTheTableInOrder) {
  const struct {
    morvex::SceneItemType type;
    const char* typeName;
    const char* clsid;
    const char* group;
  } table[] = {
      {morvex::SceneItemType::FragmentShader, "FragmentShader", "{64F1935E-00DE-406d-9D61-3B9EA40F45CB}", "Shaders"},
      {morvex::SceneItemType::VertexShader, "VertexShader", "{4A29E084-D8DF-474e-9C80-D2E5308ADAEE}", "Shaders"},
      {static_cast<morvex::SceneItemType>(53), "GeometryShader", "{5FD0CB75-C6BD-484A-9CE8-4EA2F71CAF37}", "Shaders"},
      {morvex::SceneItemType::ShaderProgram, "ShaderProgram", "{ABF7120A-7F76-4553-8F7E-B5DF0D9A5969}", "Shaders"},
      {morvex::SceneItemType::Texture, "Texture", "{85705FE3-026F-4aec-8822-DAE7BCFA34C9}", "Texturing"},
      {morvex::SceneItemType::CheckerboardShader, "CheckerboardShader", "{5B273839-B927-43ab-94CB-8B9B7462E750}",
       "Shaders"},
  };
  // All six, exactly the rows of the table, in its order.
  ASSERT_EQ(renderer->GetFactoryCount(), 6);
  for (int i = 0; i < 6; ++i) {
    morvex::AbstractSceneItemFactory* factory = renderer->GetFactory(i);
    EXPECT_NE(factory, nullptr) << i;
    if (factory == nullptr) continue;
    EXPECT_EQ(factory->GetCLSID(), table[i].clsid) << i;
    EXPECT_EQ(factory->GetType(), table[i].type) << table[i].typeName;
    EXPECT_EQ(factory->GetTypeName(), table[i].typeName);
    EXPECT_EQ(factory->GetGroupName(), table[i].group) << table[i].typeName;
    EXPECT_EQ(factory->GetFlags(), 0) << table[i].typeName;
  }
  EXPECT_EQ(renderer->GetFactory(renderer->GetFactoryCount()), nullptr);
}

TEST_F(OpenGLRendererModuleTest, CreateTextureMakesADistinctTextureEachTimeOrNothingWithoutItsFactory) {
  morvex::Texture* first = renderer->CreateTexture();
  morvex::Texture* second = renderer->CreateTexture();
  bool registered = false;
  for (int i = 0; i < renderer->GetFactoryCount(); ++i) {
    registered = registered || renderer->GetFactory(i)->GetCLSID() == "{85705FE3-026F-4aec-8822-DAE7BCFA34C9}";
  }
  if (registered) {
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    delete first;
    delete second;
  } else {
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
  }
}

TEST_F(OpenGLRendererModuleTest, VertexBuffersUseBufferObjectsOnlyAfterInit) {
  morvex::OpenGLRenderer fresh;
  morvex::VertexBuffer* before = fresh.CreateVertexBuffer();
  EXPECT_NE(dynamic_cast<morvex::SoftwareVertexBufferGL*>(before), nullptr);
  fresh.Init(nullptr, morvex::Rectangle{0, 0, Width(), Height()});
  morvex::VertexBuffer* after = fresh.CreateVertexBuffer();
  EXPECT_NE(dynamic_cast<morvex::HardwareVertexBufferGL*>(after), nullptr);
  delete before;
  delete after;
}

TEST_F(OpenGLRendererModuleTest, LightIndicesAreHandedOutFromTheFreeListAndComeBack) {
  const int maxLights = renderer->GetMaxLights();
  GLint glMax = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &glMax);
  ASSERT_EQ(maxLights, glMax);
  ASSERT_GE(maxLights, 2);

  std::vector<morvex::Light*> lights;
  for (int i = 0; i < maxLights + 2; ++i) {
    lights.push_back(&scene->Add<morvex::Light>());
  }
  std::set<int> ids;
  for (int i = 0; i < maxLights; ++i) {
    renderer->OnCreated(*lights[i]);
    EXPECT_EQ(lights[i]->GetLightId(), i) << "every index is one GL has, GL_LIGHT0 first";
    ids.insert(lights[i]->GetLightId());
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(maxLights));
  renderer->OnCreated(*lights[maxLights]);
  EXPECT_EQ(lights[maxLights]->GetLightId(), -1);

  // A light that got no index gives nothing back; an index comes back once.
  renderer->OnAboutToDestroy(*lights[maxLights]);
  renderer->OnAboutToDestroy(*lights[3 % maxLights]);
  renderer->OnAboutToDestroy(*lights[3 % maxLights]);
  renderer->OnCreated(*lights[maxLights + 1]);
  EXPECT_EQ(lights[maxLights + 1]->GetLightId(), 3 % maxLights);
  renderer->OnCreated(*lights[maxLights]);
  EXPECT_EQ(lights[maxLights]->GetLightId(), -1);
}

TEST_F(OpenGLRendererModuleTest, InformationStrings) {
  const struct {
    int info;
    GLenum name;
  } strings[] = {{0, GL_VENDOR}, {1, GL_RENDERER}, {2, GL_VERSION}, {3, GL_EXTENSIONS}};
  for (const auto& s : strings) {
    const std::string text = renderer->GetString(static_cast<morvex::IRenderer::RendererInfoEnum>(s.info));
    EXPECT_FALSE(text.empty()) << s.info;
    EXPECT_EQ(text, reinterpret_cast<const char*>(glGetString(s.name))) << s.info;
  }
}

void ExpectException(const std::function<void()>& call, int line, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected \"" << message << "\"";
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetFile(), "renderers\\opengl\\OpenGLRenderer");
    EXPECT_EQ(error.GetLine(), line);
    EXPECT_EQ(error.GetMessage(), message);
    EXPECT_STREQ(error.what(), message.c_str());
  }
}

TEST_F(OpenGLRendererModuleTest, InitWithoutAContextThrowsAndLeavesTheStateAlone) {
  glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  morvex::OpenGLRenderer other;
  auto* display = static_cast<Display*>(Window().NativeDisplay());
  GLXContext context = glXGetCurrentContext();
  GLXDrawable drawable = glXGetCurrentDrawable();
  ASSERT_TRUE(glXMakeCurrent(display, 0, nullptr));
  ExpectException(
      [&] {
        other.Init(nullptr, morvex::Rectangle{0, 0, 8, 8});
      },
      100, "Failed to initialise OpenGL extensions");
  ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
  ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
  EXPECT_EQ(GetFloat4(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(IsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(IsEnabled(GL_BLEND));
  EXPECT_EQ(GetInteger4(GL_VIEWPORT), (std::array<GLint, 4>{0, 0, Width(), Height()}));
}

TEST_F(OpenGLRendererModuleTest, FrameBufferBindingAcceptsOnlyTheFrameBufferTarget) {
  GLuint frameBuffers[2] = {0, 0};
  glGenFramebuffers(2, frameBuffers);
  const auto bound = [] { return GetInteger(GL_FRAMEBUFFER_BINDING); };

  renderer->BindFrameBuffer(morvex::IRenderer::FrameBuffer, static_cast<int>(frameBuffers[0]));
  EXPECT_EQ(bound(), static_cast<GLint>(frameBuffers[0]));
  for (int target : {0, 1, 3}) {
    ExpectException([&] { renderer->BindFrameBuffer(static_cast<morvex::IRenderer::FrameBufferTarget>(target), 0); },
                    1722, "Unsupported framebuffer type");
    ExpectException(
        [&] { renderer->BindFrameBufferDefault(static_cast<morvex::IRenderer::FrameBufferTarget>(target)); }, 1739,
        "Unsupported framebuffer type");
    EXPECT_EQ(bound(), static_cast<GLint>(frameBuffers[0])) << target;
  }
  renderer->BindFrameBufferDefault(morvex::IRenderer::FrameBuffer);
  EXPECT_EQ(bound(), 0);
  renderer->SetFrameBufferDefault(static_cast<int>(frameBuffers[1]));
  EXPECT_EQ(bound(), 0);
  renderer->BindFrameBufferDefault(morvex::IRenderer::FrameBuffer);
  EXPECT_EQ(bound(), static_cast<GLint>(frameBuffers[1]));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(2, frameBuffers);
}

}  // namespace
}  // namespace morvexgltest
