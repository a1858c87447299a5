// The checkerboard shader on real GL: its two colours drawn at the expected
// pixels of a full-screen quad, parameters kept in step with the program's
// uniforms, saving and loading, assignment, the cast and a missing factory.
#include "CheckerboardShaderGL.h"
#include "ItemRecords.h"
#include "RendererTestKit.h"
#include "ShaderGL.h"
#include "ShaderProgramGL.h"

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>

#include <GL/glew.h>

#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::CheckerboardShaderGL;
using morvex::SceneItemType;
using morvex::ShaderProgramGL;
using morvex::Vector3;
using Bytes = std::vector<unsigned char>;

const Vector3 kRed(1, 0, 0), kBlue(0, 0, 1), kGreen(0, 1, 0);

std::vector<float> GLFloats(const ShaderProgramGL& program, const char* name, int count) {
  GLfloat values[16] = {};
  glGetUniformfvARB(program.GetHandle(), glGetUniformLocationARB(program.GetHandle(), name), values);
  return std::vector<float>(values, values + count);
}

std::vector<float> Floats(const Vector3& v) { return {v.x, v.y, v.z}; }

// The four uniforms as the GL holds them, in the order of the parameters.
std::vector<float> Uniforms(const CheckerboardShaderGL& item) {
  std::vector<float> out;
  for (const char* name : {"Color1", "Color2", "AvgColor"}) {
    const std::vector<float> colour = GLFloats(*item.GetProgram(), name, 3);
    out.insert(out.end(), colour.begin(), colour.end());
  }
  out.push_back(GLFloats(*item.GetProgram(), "Frequency", 1)[0]);
  return out;
}

std::vector<float> Parameters(const CheckerboardShaderGL& item) {
  std::vector<float> out;
  for (const Vector3& colour : {item.GetColor1(), item.GetColor2(), item.GetAverageColor()}) {
    out.insert(out.end(), {colour.x, colour.y, colour.z});
  }
  out.push_back(item.GetFrequency());
  return out;
}

class CheckerboardShaderGLTest : public SdkRendererTest {
 protected:
  CheckerboardShaderGL& Make() {
    morvex::SceneItem* item = morvex::SDK::GetInstance().CreateSceneItem(SceneItemType::CheckerboardShader);
    auto* checkerboard = morvex::CastSceneItemToCheckerboardShaderGL(item);
    EXPECT_NE(checkerboard, nullptr);
    return Hold(*checkerboard);
  }

  // A quad over the whole viewport, at z = 0 in the pattern's space.
  void DrawFullScreenQuad() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
  }
};

// With frequency 2 the cells change at x = -0.25 and y = -0.25 in the
// viewport (2x + 0.5 = 0): pixel 8 lies left of that edge and 48 right of
// it, and pixel 24 sits on the edge, where the average colour shows.
TEST_F(CheckerboardShaderGLTest, AFullScreenQuadShowsBothColoursAndTheAverageAtEdges) {
  CheckerboardShaderGL& checkerboard = Make();
  checkerboard.SetColor1(kRed);
  checkerboard.SetColor2(kBlue);
  checkerboard.SetAverageColor(kGreen);
  checkerboard.SetFrequency(2.0f);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  checkerboard.Render(0.0, *renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(checkerboard.GetProgram()->GetHandle()));
  DrawFullScreenQuad();
  checkerboard.RenderPost(0.0, *renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);

  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  struct Case {
    int x, y;
    Rgba colour;
    int tolerance;
  };
  const Case cases[] = {
      {48, 48, red, 2}, {8, 48, blue, 2}, {8, 8, red, 2}, {48, 8, blue, 2}, {24, 48, green, 24},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PixelAt(c.x, c.y).Near(c.colour, c.tolerance)) << c.x << ", " << c.y << ": " << PixelAt(c.x, c.y);
  }
}

TEST_F(CheckerboardShaderGLTest, SettersSendAtOnceAndAChangeIsSentAtTheNextRender) {
  CheckerboardShaderGL& checkerboard = Make();
  checkerboard.SetFrequency(3.0f);
  EXPECT_EQ(GLFloats(*checkerboard.GetProgram(), "Frequency", 1), std::vector<float>{3.0f});
  checkerboard.SetColor2(kGreen);
  EXPECT_EQ(GLFloats(*checkerboard.GetProgram(), "Color2", 3), Floats(kGreen));

  checkerboard.Render(0.0, *renderer);
  checkerboard.RenderPost(0.0, *renderer);
  EXPECT_EQ(Uniforms(checkerboard), Parameters(checkerboard));
  EXPECT_FALSE(checkerboard.GetHasChanged());

  // Sent once: a value changed behind its back stays until the next change.
  const unsigned int handle = checkerboard.GetProgram()->GetHandle();
  glUseProgramObjectARB(handle);
  glUniform1fARB(glGetUniformLocationARB(handle, "Frequency"), 99.0f);
  glUseProgramObjectARB(0);
  checkerboard.Render(0.0, *renderer);
  checkerboard.RenderPost(0.0, *renderer);
  EXPECT_EQ(GLFloats(*checkerboard.GetProgram(), "Frequency", 1), std::vector<float>{99.0f});

  // The core's property marks the item changed; the next render sends it.
  ASSERT_TRUE(checkerboard.SetPropertyValueByName("Frequency", 5.0f));
  EXPECT_EQ(GLFloats(*checkerboard.GetProgram(), "Frequency", 1), std::vector<float>{99.0f});
  checkerboard.Render(0.0, *renderer);
  checkerboard.ResetRendererState(*renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
  EXPECT_EQ(GLFloats(*checkerboard.GetProgram(), "Frequency", 1), std::vector<float>{5.0f});
}

TEST_F(CheckerboardShaderGLTest, ALoadedItemSendsItsParametersWhileLoading) {
  CheckerboardShaderGL& saved = Make();
  saved.SetColor1(Vector3(0.1f, 0.2f, 0.3f));
  saved.SetColor2(Vector3(0.4f, 0.5f, 0.6f));
  saved.SetAverageColor(Vector3(0.7f, 0.8f, 0.9f));
  saved.SetFrequency(12.0f);

  CheckerboardShaderGL* loaded =
      morvex::CastSceneItemToCheckerboardShaderGL(morvex::testing::LoadScene(morvex::testing::SaveScene(saved)));
  ASSERT_NE(loaded, nullptr);
  loaded->AddRef();
  held.push_back(loaded);

  EXPECT_EQ(Parameters(*loaded), Parameters(saved));
  EXPECT_NE(loaded->GetProgram(), saved.GetProgram());
  EXPECT_EQ(Uniforms(*loaded), Parameters(saved)) << "sent before any render";
}

TEST_F(CheckerboardShaderGLTest, AssignmentCopiesParametersButNotTheProgram) {
  CheckerboardShaderGL& source = Make();
  source.SetColor1(kBlue);
  source.SetFrequency(6.0f);
  CheckerboardShaderGL& target = Make();
  ShaderProgramGL* ownProgram = target.GetProgram();
  const std::vector<float> before = Uniforms(target);

  morvex::SceneItem& asItem = target;
  asItem = static_cast<const morvex::SceneItem&>(source);
  EXPECT_EQ(Parameters(target), Parameters(source));
  EXPECT_EQ(target.GetProgram(), ownProgram);
  EXPECT_EQ(Uniforms(target), before) << "nothing sent until it is marked changed";
  target.SetHasChanged(true);
  target.Render(0.0, *renderer);
  target.RenderPost(0.0, *renderer);
  EXPECT_EQ(Uniforms(target), Parameters(source));

  // An item of another class changes nothing.
  morvex::SceneItem* program = morvex::SDK::GetInstance().CreateSceneItem(SceneItemType::ShaderProgram);
  program->AddRef();
  held.push_back(program);
  asItem = *program;
  EXPECT_EQ(Parameters(target), Parameters(source));
}

TEST_F(CheckerboardShaderGLTest, ItsProgramAndShadersGoWithIt) {
  CheckerboardShaderGL& checkerboard = Make();
  ShaderProgramGL* program = checkerboard.GetProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->GetState(), morvex::IShaderProgram::Linked);
  ASSERT_EQ(program->GetChildCount(), 2);
  const unsigned int handle = program->GetHandle();
  std::vector<unsigned int> shaders;
  for (int i = 0; i < 2; ++i) {
    auto* shader = dynamic_cast<morvex::ShaderGL*>(program->GetChildAtIndex(i));
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetLoadState(), morvex::ShaderGL::Compiled);
    shaders.push_back(shader->GetHandle());
  }
  EXPECT_EQ(checkerboard.GetChildCount(), 0) << "the program is not part of the scene";

  held.pop_back();
  checkerboard.Release();
  EXPECT_EQ(glIsProgram(handle), GL_FALSE);
  for (unsigned int shader : shaders) {
    EXPECT_EQ(glIsShader(shader), GL_FALSE);
  }
}

TEST_F(CheckerboardShaderGLTest, TheCastRefusesOtherItems) {
  CheckerboardShaderGL& checkerboard = Make();
  EXPECT_EQ(morvex::CastSceneItemToCheckerboardShaderGL(&checkerboard), &checkerboard);
  EXPECT_EQ(morvex::CastSceneItemToCheckerboardShaderGL(checkerboard.GetProgram()), nullptr);
  EXPECT_EQ(morvex::CastSceneItemToCheckerboardShaderGL(nullptr), nullptr);
}

// Without the renderer's factories in the SDK no program can be made: a
// clear error instead of a null program used later.
TEST_F(CheckerboardShaderGLTest, WithoutTheShaderFactoriesConstructionFailsClearly) {
  morvex::SDK::GetInstance().SetRenderer(nullptr);
  morvex::AbstractSceneItemFactory* factory = renderer->GetFactory(5);
  ASSERT_EQ(factory->GetCLSID(), "{5B273839-B927-43ab-94CB-8B9B7462E750}");
  try {
    factory->Create();
    ADD_FAILURE() << "no exception";
  } catch (const morvex::Exception& e) {
    EXPECT_EQ(e.GetFile(), "renderers\\opengl\\CheckerboardShaderGL");
    EXPECT_EQ(e.GetMessage(),
              "[CheckerboardShaderGL] - no shader program of this renderer can be made: the renderer's factories "
              "are not registered with the SDK");
  }
}

}  // namespace
}  // namespace morvexgltest
