// Every state setter of the renderer, checked by reading GL back, and the
// getters against what GL holds.
#include "RendererTestKit.h"

#include <morvex/BlendFunction.h>
#include <morvex/CullFace.h>
#include <morvex/DepthFunction.h>
#include <morvex/PolygonMode.h>
#include <morvex/ShadeModel.h>
#include <morvex/StateAttribute.h>
#include <morvex/Texture.h>
#include <morvex/Transform.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <GL/glu.h>

namespace morvexgltest {
namespace {

using morvex::Matrix4;
using morvex::StateAttribute;
using morvex::Vector3;
using morvex::Vector4;

class OpenGLRendererStateTest : public RendererTest {
 protected:
  Matrix4 ReadMatrix(GLenum name) {
    const auto values = GetMatrix(name);
    return glm::make_mat4(values.data());
  }
};

void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected, const char* what) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
    }
  }
}

TEST_F(OpenGLRendererStateTest, InitSetsViewportAndDefaultState) {
  EXPECT_EQ(GetInteger4(GL_VIEWPORT), (std::array<GLint, 4>{0, 0, Width(), Height()}));
  EXPECT_EQ(GetFloat4(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0, 0, 0, 1}));
  EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(GetInteger(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_TRUE(IsEnabled(GL_BLEND));
  EXPECT_EQ(GetInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInteger(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(GetInteger(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
  EXPECT_EQ(GetInteger(GL_SHADE_MODEL), GL_SMOOTH);
  EXPECT_EQ(GetInteger(GL_RENDER_MODE), GL_RENDER);
  EXPECT_TRUE(IsEnabled(GL_NORMALIZE));
  EXPECT_EQ(GetInteger(GL_FRONT_FACE), GL_CCW);
}

TEST_F(OpenGLRendererStateTest, StateAttributesSwitchExactlyTheirCapability) {
  using Type = StateAttribute::StateType;
  using Value = StateAttribute::StateValue;
  const std::vector<std::pair<Type, GLenum>> capabilities = {
      {Type::DEPTH_TEST, GL_DEPTH_TEST},
      {Type::LIGHTING, GL_LIGHTING},
      {Type::TEXTURE_2D, GL_TEXTURE_2D},
      {Type::BLENDING, GL_BLEND},
      {Type::CULLING, GL_CULL_FACE},
      {Type::POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_FILL},
      {Type::POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_LINE},
      {Type::POLYGON_OFFSET_POINT, GL_POLYGON_OFFSET_POINT},
  };
  const auto snapshot = [&] {
    std::vector<bool> enabled;
    for (const auto& entry : capabilities) {
      enabled.push_back(IsEnabled(entry.second));
    }
    return enabled;
  };
  StateAttribute& attribute = scene->Add<StateAttribute>();
  for (size_t i = 0; i < capabilities.size(); ++i) {
    attribute.SetStateType(capabilities[i].first);
    for (Value value : {Value::ENABLED, Value::DISABLED, Value::ENABLED, Value::UNDEFINED}) {
      std::vector<bool> expected = snapshot();
      expected[i] = value == Value::ENABLED;
      attribute.SetStateValue(value);
      renderer->SetStateAttribute(attribute);
      EXPECT_EQ(snapshot(), expected) << "capability " << i << ", value " << static_cast<int>(value);
    }
  }
  for (Type ignored : {Type::UNDEFINED, Type::SELECTION, static_cast<Type>(42)}) {
    const std::vector<bool> before = snapshot();
    attribute.SetStateType(ignored);
    attribute.SetStateValue(Value::DISABLED);
    renderer->SetStateAttribute(attribute);
    EXPECT_EQ(snapshot(), before) << static_cast<int>(ignored);
  }
}

TEST_F(OpenGLRendererStateTest, EnumeratedSettersReachGLThroughTheirTables) {
  morvex::BlendFunction& blend = scene->Add<morvex::BlendFunction>();
  const GLenum factors[] = {GL_ZERO,
                            GL_ONE,
                            GL_DST_COLOR,
                            GL_SRC_COLOR,
                            GL_ONE_MINUS_DST_COLOR,
                            GL_ONE_MINUS_SRC_COLOR,
                            GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA,
                            GL_DST_ALPHA,
                            GL_ONE_MINUS_DST_ALPHA,
                            GL_SRC_ALPHA_SATURATE};
  for (int value = 0; value <= 11; ++value) {
    blend.SetSourceFactor(static_cast<morvex::BlendFunction::Factor>(value));
    blend.SetDestinationFactor(static_cast<morvex::BlendFunction::Factor>(10 - std::min(value, 10)));
    renderer->SetBlendFunction(blend);
    EXPECT_EQ(GetInteger(GL_BLEND_SRC), static_cast<GLint>(value <= 10 ? factors[value] : GL_ONE)) << value;
    EXPECT_EQ(GetInteger(GL_BLEND_DST), static_cast<GLint>(factors[10 - std::min(value, 10)])) << value;
  }
  blend.SetDestinationFactor(static_cast<morvex::BlendFunction::Factor>(11));
  renderer->SetBlendFunction(blend);
  EXPECT_EQ(GetInteger(GL_BLEND_DST), GL_ZERO);

  morvex::DepthFunction& depth = scene->Add<morvex::DepthFunction>();
  const GLenum functions[] = {GL_NEVER, GL_ALWAYS, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GEQUAL, GL_GREATER, GL_NOTEQUAL};
  for (int value = 0; value <= 9; ++value) {
    depth.SetFunction(value);
    renderer->SetDepthFunction(depth);
    EXPECT_EQ(GetInteger(GL_DEPTH_FUNC), static_cast<GLint>(value < 8 ? functions[value] : GL_LESS)) << value;
  }

  morvex::CullFace& cull = scene->Add<morvex::CullFace>();
  const GLenum faces[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
  for (int value = 0; value < 3; ++value) {
    cull.SetFace(value);
    renderer->SetCullFace(cull);
    EXPECT_EQ(GetInteger(GL_CULL_FACE_MODE), static_cast<GLint>(faces[value])) << value;
  }
  cull.SetFace(3);
  renderer->SetCullFace(cull);
  EXPECT_EQ(GetInteger(GL_CULL_FACE_MODE), GL_FRONT_AND_BACK);
  EXPECT_FALSE(IsEnabled(GL_CULL_FACE));

  morvex::PolygonMode& polygon = scene->Add<morvex::PolygonMode>();
  const struct {
    int face, mode;
    std::array<GLint, 4> expected;  // front, back as GL reports them
  } polygonCases[] = {
      {2, 2, {GL_FILL, GL_FILL, 0, 0}},  {0, 1, {GL_LINE, GL_FILL, 0, 0}},  {1, 0, {GL_LINE, GL_POINT, 0, 0}},
      {3, 2, {GL_LINE, GL_POINT, 0, 0}}, {2, 3, {GL_LINE, GL_POINT, 0, 0}},
  };
  for (const auto& c : polygonCases) {
    polygon.SetFace(c.face);
    polygon.SetMode(c.mode);
    renderer->SetPolygonMode(polygon);
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], c.expected[0]) << c.face << "/" << c.mode;
    EXPECT_EQ(modes[1], c.expected[1]) << c.face << "/" << c.mode;
  }

  morvex::ShadeModel& shade = scene->Add<morvex::ShadeModel>();
  for (auto [model, expected] :
       std::vector<std::pair<int, GLenum>>{{1, GL_SMOOTH}, {0, GL_FLAT}, {1, GL_SMOOTH}, {7, GL_FLAT}}) {
    shade.SetModel(model);
    renderer->SetShadeModel(shade);
    EXPECT_EQ(GetInteger(GL_SHADE_MODEL), static_cast<GLint>(expected)) << model;
  }
}

TEST_F(OpenGLRendererStateTest, ColoursWidthsMasksAndScissorReadBack) {
  renderer->SetClearColor(Vector4(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(GetFloat4(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
  // Through a const view: the interface's two SetColor overloads differ in constness too.
  static_cast<const morvex::IRenderer&>(*renderer).SetColor(Vector4(0.5f, 0.25f, 1.0f, 0.5f));
  EXPECT_EQ(GetFloat4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{0.5f, 0.25f, 1.0f, 0.5f}));
  renderer->SetColor(Vector3(1.0f, 0.0f, 0.5f));
  EXPECT_EQ(GetFloat4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{1.0f, 0.0f, 0.5f, 1.0f}));
  for (auto [colour, r, g, b] : std::vector<std::array<int, 4>>{{0x123456, 0x56, 0x34, 0x12}, {0x7F000001, 1, 0, 0}}) {
    renderer->SetColorUB(colour);
    const auto current = GetFloat4(GL_CURRENT_COLOR);
    EXPECT_FLOAT_EQ(current[0], r / 255.0f) << std::hex << colour;
    EXPECT_FLOAT_EQ(current[1], g / 255.0f) << std::hex << colour;
    EXPECT_FLOAT_EQ(current[2], b / 255.0f) << std::hex << colour;
  }
  renderer->SetLineWidth(3.0f);
  EXPECT_FLOAT_EQ(GetFloat(GL_LINE_WIDTH), 3.0f);
  renderer->SetPolygonOffset(1.5f, 2.5f);
  EXPECT_FLOAT_EQ(GetFloat(GL_POLYGON_OFFSET_FACTOR), 1.5f);
  EXPECT_FLOAT_EQ(GetFloat(GL_POLYGON_OFFSET_UNITS), 2.5f);

  // The depth write mask, whatever the depth test.
  ASSERT_TRUE(IsEnabled(GL_DEPTH_TEST));
  renderer->EnableDepthBuffer(false);
  EXPECT_FALSE(renderer->IsDepthBufferEnabled());
  EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
  renderer->EnableDepthBuffer(true);
  EXPECT_TRUE(renderer->IsDepthBufferEnabled());

  for (std::array<bool, 4> mask :
       {std::array<bool, 4>{true, false, true, false}, std::array<bool, 4>{false, true, false, true}}) {
    renderer->SetColorWriteMask(mask[0], mask[1], mask[2], mask[3]);
    GLboolean gl[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, gl);
    bool read[4];
    renderer->GetColorWriteMask(read[0], read[1], read[2], read[3]);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(gl[i] != 0, mask[i]) << i;
      EXPECT_EQ(read[i], mask[i]) << i;
    }
  }

  renderer->EnableScissorTest();
  EXPECT_TRUE(IsEnabled(GL_SCISSOR_TEST));
  renderer->SetScissorRegion(1, 2, 30, 40);
  EXPECT_EQ(GetInteger4(GL_SCISSOR_BOX), (std::array<GLint, 4>{1, 2, 30, 40}));
  renderer->DisableScissorTest();
  EXPECT_FALSE(IsEnabled(GL_SCISSOR_TEST));
  renderer->SetViewport(4, 5, 20, 10);
  EXPECT_EQ(GetInteger4(GL_VIEWPORT), (std::array<GLint, 4>{4, 5, 20, 10}));

  renderer->SetClearColor(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
  renderer->SetViewport(0, 0, Width(), Height());
  renderer->Clear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(PixelAt(3, 3), (Rgba{0, 255, 0, 255}));
}

TEST_F(OpenGLRendererStateTest, MatrixOperationsActOnGLsMatrices) {
  const Matrix4 view = glm::lookAt(Vector3(1, 2, 3), Vector3(0, 0, 0), Vector3(0, 1, 0));
  glMatrixMode(GL_PROJECTION);
  renderer->SetMatrix(view);
  EXPECT_EQ(GetInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), view, "SetMatrix");
  ExpectMatrixNear(ReadMatrix(GL_PROJECTION_MATRIX), Matrix4(1.0f), "projection untouched");

  renderer->SetViewTransform(60.0f, 800, 600, 0.5f, 100.0f, view);
  EXPECT_EQ(GetInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(60.0, static_cast<double>(800.0f / 600.0f), 0.5, 100.0);
  const Matrix4 expectedProjection = ReadMatrix(GL_PROJECTION_MATRIX);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  ExpectMatrixNear(ReadMatrix(GL_PROJECTION_MATRIX), expectedProjection, "SetViewTransform projection");
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), view, "SetViewTransform view");

  const struct {
    morvex::MatrixType type;
    Matrix4 expected;
  } getters[] = {
      {morvex::ProjectionMatrix, expectedProjection},
      {morvex::ViewMatrix, view},
      {morvex::WorldMatrix, view},
      {morvex::WorldViewMatrix, view},
  };
  for (const auto& g : getters) {
    ExpectMatrixNear(renderer->GetMatrix(g.type), g.expected, "GetMatrix");
  }
  ExpectMatrixNear(renderer->GetProjectionViewMatrix(), expectedProjection * view, "GetProjectionViewMatrix");

  const Matrix4 shift = glm::translate(Matrix4(1.0f), Vector3(0, 0, -4));
  renderer->PushMatrix();
  EXPECT_EQ(GetInteger(GL_MODELVIEW_STACK_DEPTH), 2);
  renderer->MultiplyMatrix(shift);
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), view * shift, "MultiplyMatrix");
  renderer->PopMatrix();
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), view, "PopMatrix");
  renderer->BeginScene();
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), Matrix4(1.0f), "BeginScene");
}

TEST_F(OpenGLRendererStateTest, SetTransformTranslatesRotatesThenScales) {
  const struct {
    const char* what;
    morvex::Quaternion orientation;
  } cases[] = {
      {"identity", morvex::Quaternion(1, 0, 0, 0)},
      {"quarter turn about y", glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0))},
      {"turn about a slanted axis", glm::angleAxis(glm::radians(30.0f), glm::normalize(Vector3(1, 2, 3)))},
  };
  for (const auto& c : cases) {
    morvex::Transform transform;
    transform.Position(Vector3(1, 2, 3));
    transform.Orientation(c.orientation);
    transform.Scale(Vector3(2, 3, 4));
    glLoadIdentity();
    renderer->SetTransform(transform);
    const Matrix4 expected = glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)) * glm::mat4_cast(c.orientation) *
                             glm::scale(Matrix4(1.0f), Vector3(2, 3, 4));
    ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), expected, c.what);
  }
}

TEST_F(OpenGLRendererStateTest, PushStateSavesOnlyTheUnlitGroupButPopAlwaysPops) {
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_FOG);
  renderer->PushState(morvex::IRenderer::StateGroup_Unlit);
  EXPECT_EQ(GetInteger(GL_ATTRIB_STACK_DEPTH), 1);
  for (GLenum capability : {GL_COLOR_MATERIAL, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_FOG}) {
    EXPECT_FALSE(IsEnabled(capability)) << std::hex << capability;
  }
  EXPECT_EQ(GetInteger(GL_SHADE_MODEL), GL_FLAT);
  renderer->PopState();
  EXPECT_EQ(GetInteger(GL_ATTRIB_STACK_DEPTH), 0);
  for (GLenum capability : {GL_COLOR_MATERIAL, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_FOG}) {
    EXPECT_TRUE(IsEnabled(capability)) << std::hex << capability;
  }
  EXPECT_EQ(GetInteger(GL_SHADE_MODEL), GL_SMOOTH);

  glPushAttrib(GL_ENABLE_BIT);
  renderer->PushState(morvex::IRenderer::StateGroup_All);
  EXPECT_EQ(GetInteger(GL_ATTRIB_STACK_DEPTH), 1);
  EXPECT_TRUE(IsEnabled(GL_LIGHTING));
  renderer->PopState();
  EXPECT_EQ(GetInteger(GL_ATTRIB_STACK_DEPTH), 0);
}

TEST_F(OpenGLRendererStateTest, TextureSettingsReachTheTextureUnitAndItsParameters) {
  using morvex::Texture;
  Texture* texture = renderer->CreateTexture();
  ASSERT_NE(texture, nullptr);
  texture->AddRef();
  const struct {
    int unit;
    Texture::EnvironmentMode mode;
    Texture::MinFilter minFilter;
    Texture::MagFilter magFilter;
    Texture::CombineRGB combine;
    Texture::WrapType wrapU, wrapV;
    Texture::Source source;
    GLint glMode, glMin, glMag, glCombine, glWrapU, glWrapV, glSource;
  } cases[] = {
      {2, Texture::Decal, Texture::MinNearest, Texture::MagNearest, Texture::CombineReplace, Texture::ClampToEdge,
       Texture::Repeat, Texture::SourceTexture, GL_DECAL, GL_NEAREST, GL_NEAREST, GL_REPLACE, GL_CLAMP_TO_EDGE,
       GL_REPEAT, GL_TEXTURE},
      {0, Texture::Blend, Texture::LinearMipmapLinear, Texture::MagLinear, Texture::CombineDot3RGBA,
       Texture::MirroredRepeat, Texture::ClampToBorder, Texture::SourcePrimaryColor, GL_BLEND, GL_LINEAR_MIPMAP_LINEAR,
       GL_LINEAR, GL_DOT3_RGBA, GL_MIRRORED_REPEAT, GL_CLAMP_TO_BORDER, GL_PRIMARY_COLOR},
      {1, Texture::Replace, Texture::NearestMipmapLinear, Texture::MagNearest, Texture::CombineSubtract,
       Texture::Repeat, Texture::MirroredRepeat, Texture::SourcePrevious, GL_REPLACE, GL_NEAREST_MIPMAP_LINEAR,
       GL_NEAREST, GL_SUBTRACT, GL_REPEAT, GL_MIRRORED_REPEAT, GL_PREVIOUS},
  };
  for (const auto& c : cases) {
    texture->SetTextureType(Texture::Texture2D);
    texture->SetTextureUnit(c.unit);
    texture->SetEnvironmentMode(c.mode);
    texture->SetMinFilter(c.minFilter);
    texture->SetMagFilter(c.magFilter);
    texture->SetCombineRGB(c.combine);
    texture->SetWrapU(c.wrapU);
    texture->SetWrapV(c.wrapV);
    texture->SetSource0(c.source);
    texture->SetSource1(c.source);
    texture->SetSource2(c.source);
    glActiveTexture(GL_TEXTURE5);
    renderer->SetTexture(*texture);
    EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), static_cast<GLint>(GL_TEXTURE0 + c.unit)) << c.unit;
    EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture->GetTextureID())) << c.unit;
    GLint value = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, c.glMode) << c.unit;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_RGB, &value);
    EXPECT_EQ(value, c.glCombine) << c.unit;
    for (GLenum source : {GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB}) {
      glGetTexEnviv(GL_TEXTURE_ENV, source, &value);
      EXPECT_EQ(value, c.glSource) << c.unit;
    }
    const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_MIN_FILTER, c.glMin},
                                                   {GL_TEXTURE_MAG_FILTER, c.glMag},
                                                   {GL_TEXTURE_WRAP_S, c.glWrapU},
                                                   {GL_TEXTURE_WRAP_T, c.glWrapV}};
    for (const auto& [name, expected] : parameters) {
      glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
      EXPECT_EQ(value, expected) << c.unit << " parameter " << std::hex << name;
    }
  }
  renderer->Flip();
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 3);
  texture->Release();
}

TEST_F(OpenGLRendererStateTest, TextureInstanceWithoutTextureBindsTheDefaultsOnUnitZero) {
  glActiveTexture(GL_TEXTURE3);
  morvex::TextureInstance instance;
  instance.SetTextureName("nothing loaded under this name");
  renderer->SetTexture(instance);
  EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), 0);
}

}  // namespace
}  // namespace morvexgltest
