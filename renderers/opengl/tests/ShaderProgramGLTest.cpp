// Shader programs on real GL: attaching shader children, linking and its
// errors, the uniforms exposed as properties and slots, the render pass with
// its time and resolution uniforms, by-name access, and a program saved and
// loaded with its uniforms and linked again.
#include "ItemRecords.h"
#include "RendererTestKit.h"
#include "ShaderGL.h"
#include "ShaderProgramGL.h"
#include "UniformFloatProperty.h"
#include "UniformProperty.h"

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Texture.h>

#include <GL/glew.h>

#include <map>
#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::AbstractProperty;
using morvex::IShaderProgram;
using morvex::SceneItemType;
using morvex::ShaderGL;
using morvex::ShaderProgramGL;
using morvex::Vector2;
using morvex::Vector3;
using morvex::Vector4;
using Bytes = std::vector<unsigned char>;
using Named = std::map<std::string, int>;

const char* const kVertex = "void main()\r\n{\r\n  gl_Position = ftransform();\r\n}\r\n";

// One uniform of every kind, and two (a cube sampler and a matrix) of kinds
// that get no property.
const char* const kEveryKind =
    "uniform int Count;\r\n"
    "uniform float Scale;\r\n"
    "uniform vec2 Offset;\r\n"
    "uniform vec3 Direction;\r\n"
    "uniform vec3 TintColor;\r\n"
    "uniform vec4 Weights;\r\n"
    "uniform vec4 Material;\r\n"
    "uniform sampler2D Image;\r\n"
    "uniform samplerCube Sky;\r\n"
    "uniform mat4 Frame;\r\n"
    "void main()\r\n"
    "{\r\n"
    "  vec4 t = texture2D(Image, Offset) + textureCube(Sky, Direction) + Frame[0];\r\n"
    "  gl_FragColor = t * Weights + Material + vec4(TintColor, Scale + float(Count));\r\n"
    "}\r\n";

// The three uniforms a program feeds itself, the elapsed time spelt in
// capitals, and a longer name that only contains one of them.
const char* const kTimed =
    "uniform float iGlobalTime;\r\n"
    "uniform float IELAPSEDTIME;\r\n"
    "uniform vec2 iResolution;\r\n"
    "uniform float myiGlobalTime;\r\n"
    "void main()\r\n"
    "{\r\n"
    "  gl_FragColor = vec4(iGlobalTime, IELAPSEDTIME, iResolution.x + iResolution.y, myiGlobalTime);\r\n"
    "}\r\n";

std::vector<float> GLFloats(unsigned int program, const char* name, int count) {
  GLfloat values[16] = {};
  glGetUniformfvARB(program, glGetUniformLocationARB(program, name), values);
  return std::vector<float>(values, values + count);
}

void SetRaw(unsigned int program, const char* name, float value) {
  glUseProgramObjectARB(program);
  glUniform1fARB(glGetUniformLocationARB(program, name), value);
  glUseProgramObjectARB(0);
}

template <class F>
morvex::Exception Thrown(F call) {
  try {
    call();
  } catch (const morvex::Exception& e) {
    return e;
  }
  ADD_FAILURE() << "no morvex::Exception";
  return morvex::Exception("", 0, "");
}

// The item's uniform properties by name, with their types.
Named Uniforms(morvex::SceneItem& item) {
  Named out;
  for (AbstractProperty* property : item.GetProperties()) {
    if (dynamic_cast<morvex::UniformProperty*>(property)) {
      out[property->GetName()] = property->GetType();
    }
  }
  return out;
}

Named SlotsOf(morvex::SceneItem& item) {
  Named out;
  for (morvex::AbstractSlot* slot : item.GetSlots()) {
    out[slot->GetName()] = slot->GetType();
  }
  return out;
}

std::vector<GLhandleARB> Attached(unsigned int program) {
  GLhandleARB objects[8] = {};
  GLsizei count = 0;
  glGetAttachedObjectsARB(program, 8, &count, objects);
  return std::vector<GLhandleARB>(objects, objects + count);
}

// Exposes the protected type rule.
class ProbeProgram : public ShaderProgramGL {
 public:
  using ShaderProgramGL::GetUniformPropertyTypeFromGLType;
  using ShaderProgramGL::ShaderProgramGL;
};

class ShaderProgramGLTest : public SdkRendererTest {
 protected:
  template <class T>
  T& Make(SceneItemType type) {
    auto* item = dynamic_cast<T*>(morvex::SDK::GetInstance().CreateSceneItem(type));
    EXPECT_NE(item, nullptr);
    return Hold(*item);
  }

  ShaderGL& AddShader(ShaderProgramGL& program, SceneItemType type, const char* text) {
    auto* shader = dynamic_cast<ShaderGL*>(morvex::SDK::GetInstance().CreateSceneItem(type));
    EXPECT_NE(shader, nullptr);
    shader->SetSource(text);
    shader->Compile();
    program.InsertChildAtIndex(*shader, -1);
    return *shader;
  }

  // A program of the standard vertex shader and this fragment shader, not yet linked.
  ShaderProgramGL& Unlinked(const char* fragment) {
    ShaderProgramGL& program = Make<ShaderProgramGL>(SceneItemType::ShaderProgram);
    AddShader(program, SceneItemType::VertexShader, kVertex);
    AddShader(program, SceneItemType::FragmentShader, fragment);
    return program;
  }

  ShaderProgramGL& Linked(const char* fragment) {
    ShaderProgramGL& program = Unlinked(fragment);
    program.Link();
    return program;
  }
};

TEST_F(ShaderProgramGLTest, EveryActiveSupportedUniformBecomesAPropertyAndASlot) {
  ShaderProgramGL& program = Linked(kEveryKind);
  EXPECT_EQ(program.GetState(), IShaderProgram::Linked);
  const Named properties = {
      {"Count", AbstractProperty::INT},      {"Scale", AbstractProperty::FLOAT},
      {"Offset", AbstractProperty::VECTOR2}, {"Direction", AbstractProperty::VECTOR3},
      {"TintColor", AbstractProperty::RGB},  {"Weights", AbstractProperty::VECTOR4},
      {"Material", AbstractProperty::RGBA},  {"Image", AbstractProperty::TEXTURE},
  };
  EXPECT_EQ(Uniforms(program), properties);
  const Named slots = {
      {"Link(void)", AbstractProperty::Void},
      {"Count(int)", AbstractProperty::INT},
      {"Scale(float)", AbstractProperty::FLOAT},
      {"Offset(const Vector2&)", AbstractProperty::VECTOR2},
      {"Direction(const Vector3&)", AbstractProperty::VECTOR3},
      {"TintColor(const Vector3&)", AbstractProperty::VECTOR3},
      {"Weights(const Vector4&)", AbstractProperty::VECTOR4},
      {"Material(const Vector4&)", AbstractProperty::VECTOR4},
      {"Image(const std::tstring&)", AbstractProperty::TEXTURE},
  };
  EXPECT_EQ(SlotsOf(program), slots);
  EXPECT_EQ(program.GetProperties().size(), properties.size() + 1) << "the item's own \"Name\" besides";
}

TEST_F(ShaderProgramGLTest, PropertyTypeFollowsTheGLTypeAndTheName) {
  ProbeProgram& probe = scene->Add<ProbeProgram>();
  struct Case {
    int glType;
    const char* name;
    AbstractProperty::Type type;
  };
  const Case cases[] = {
      {GL_INT, "n", AbstractProperty::INT},
      {GL_FLOAT, "f", AbstractProperty::FLOAT},
      {GL_FLOAT_VEC2, "v", AbstractProperty::VECTOR2},
      {GL_FLOAT_VEC3, "BaseColor", AbstractProperty::RGB},
      {GL_FLOAT_VEC3, "colorA", AbstractProperty::RGB},
      {GL_FLOAT_VEC3, "Material", AbstractProperty::RGB},
      {GL_FLOAT_VEC3, "material", AbstractProperty::VECTOR3},
      {GL_FLOAT_VEC3, "Colour", AbstractProperty::VECTOR3},
      {GL_FLOAT_VEC4, "Color", AbstractProperty::RGBA},
      {GL_FLOAT_VEC4, "Colour", AbstractProperty::VECTOR4},
      {GL_SAMPLER_1D, "s", AbstractProperty::TEXTURE},
      {GL_SAMPLER_2D, "s", AbstractProperty::TEXTURE},
      {GL_SAMPLER_3D, "s", AbstractProperty::TEXTURE},
      {GL_SAMPLER_CUBE, "s", AbstractProperty::UNDEFINED},
      {GL_SAMPLER_2D_SHADOW, "s", AbstractProperty::UNDEFINED},
      {GL_FLOAT_MAT4, "m", AbstractProperty::UNDEFINED},
      {GL_BOOL, "b", AbstractProperty::UNDEFINED},
      {GL_INT_VEC2, "i", AbstractProperty::UNDEFINED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(probe.GetUniformPropertyTypeFromGLType(c.glType, c.name), c.type) << c.glType << " " << c.name;
  }
}

TEST_F(ShaderProgramGLTest, ArrayElementsAreNamedByIndex) {
  ShaderProgramGL& program = Linked(
      "uniform float Levels[3];\r\nvoid main()\r\n{\r\n"
      "  gl_FragColor = vec4(Levels[0], Levels[1], Levels[2], 1.0);\r\n}\r\n");
  // The GL may report the array with or without "[0]"; the other elements
  // follow by index either way.
  const Named uniforms = Uniforms(program);
  const std::string first = uniforms.count("Levels[0]") ? "Levels[0]" : "Levels";
  EXPECT_EQ(uniforms, (Named{{first, AbstractProperty::FLOAT},
                             {"Levels[1]", AbstractProperty::FLOAT},
                             {"Levels[2]", AbstractProperty::FLOAT}}));
  EXPECT_TRUE(program.SetPropertyValueByName("Levels[2]", 4.0f));
  EXPECT_TRUE(program.SetPropertyValueByName(first.c_str(), 2.0f));
  GLfloat levels[3] = {};
  glGetUniformfvARB(program.GetHandle(), glGetUniformLocationARB(program.GetHandle(), "Levels[2]"), &levels[2]);
  glGetUniformfvARB(program.GetHandle(), glGetUniformLocationARB(program.GetHandle(), "Levels[0]"), &levels[0]);
  EXPECT_EQ(levels[2], 4.0f);
  EXPECT_EQ(levels[0], 2.0f);
  EXPECT_NE(program.GetSlotByName("Levels[1](float)"), nullptr);
}

TEST_F(ShaderProgramGLTest, ShaderChildrenAreAttachedAndDetached) {
  ShaderProgramGL& program = Make<ShaderProgramGL>(SceneItemType::ShaderProgram);
  EXPECT_EQ(program.GetState(), IShaderProgram::Created);
  ShaderGL& vertex = AddShader(program, SceneItemType::VertexShader, kVertex);
  ShaderGL& fragment = AddShader(program, SceneItemType::FragmentShader, kTimed);
  EXPECT_EQ(Attached(program.GetHandle()), (std::vector<GLhandleARB>{vertex.GetHandle(), fragment.GetHandle()}));

  // Items other than shaders are children like any other.
  morvex::SceneItem* texture = renderer->CreateTexture();
  program.InsertChildAtIndex(*texture, -1);
  EXPECT_EQ(Attached(program.GetHandle()).size(), 2u);

  vertex.AddRef();
  program.RemoveChild(vertex, true);
  EXPECT_EQ(Attached(program.GetHandle()), std::vector<GLhandleARB>{fragment.GetHandle()});
  vertex.Release();
}

TEST_F(ShaderProgramGLTest, AFailedLinkThrowsTheLogAndChangesNothing) {
  ShaderProgramGL& program =
      Unlinked("void helper();\r\nvoid main()\r\n{\r\n  helper();\r\n  gl_FragColor = vec4(1.0);\r\n}\r\n");
  const size_t propertiesBefore = program.GetProperties().size();
  const int slotsBefore = program.GetSlotCount();
  const morvex::Exception e = Thrown([&] { program.Link(); });
  EXPECT_EQ(e.GetFile(), "renderers\\opengl\\ShaderProgramGL");
  EXPECT_EQ(e.GetLine(), 1072);
  EXPECT_NE(e.GetMessage().find("helper"), std::string::npos) << e.GetMessage();
  EXPECT_EQ(program.GetState(), IShaderProgram::Created);
  EXPECT_EQ(program.GetProperties().size(), propertiesBefore);
  EXPECT_EQ(program.GetSlotCount(), slotsBefore);

  // The slot reaches the same link.
  EXPECT_THROW(program.InvokeVoidSlot("Link(void)"), morvex::Exception);
}

TEST_F(ShaderProgramGLTest, LinkingAgainReusesPropertiesAndSlotsAndSendsTheirValues) {
  ShaderProgramGL& program = Linked(kEveryKind);
  ASSERT_TRUE(program.SetPropertyValueByName("Scale", 3.0f));
  ASSERT_TRUE(program.SetPropertyValueByName("TintColor", Vector3(0.5f, 0.25f, 1.0f)));
  const Named properties = Uniforms(program);
  const Named slots = SlotsOf(program);
  const int slotCount = program.GetSlotCount();
  SetRaw(program.GetHandle(), "Scale", 0.0f);

  program.InvokeVoidSlot("Link(void)");
  EXPECT_EQ(Uniforms(program), properties);
  EXPECT_EQ(SlotsOf(program), slots);
  EXPECT_EQ(program.GetSlotCount(), slotCount) << "no second slot for the same uniform";
  EXPECT_EQ(GLFloats(program.GetHandle(), "Scale", 1), std::vector<float>{3.0f});
  EXPECT_EQ(GLFloats(program.GetHandle(), "TintColor", 3), (std::vector<float>{0.5f, 0.25f, 1.0f}));
}

TEST_F(ShaderProgramGLTest, RenderFeedsTimeAndResolutionThenUsesTheProgram) {
  ShaderProgramGL& unlinked = Unlinked(kTimed);
  unlinked.Render(500.0, *renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0) << "a program that is not linked is not used";
  EXPECT_EQ(unlinked.GetState(), IShaderProgram::Created);

  ShaderProgramGL& program = Linked(kTimed);
  EXPECT_NE(program.GetPropertyByName("myiGlobalTime"), nullptr);
  program.OnSize(64, 32);
  const unsigned int handle = program.GetHandle();
  SetRaw(handle, "myiGlobalTime", 9.0f);

  program.Render(2000.0, *renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(handle));
  EXPECT_EQ(program.GetState(), IShaderProgram::InUse);
  const float elapsedAt2000 = GLFloats(handle, "IELAPSEDTIME", 1)[0];
  program.Render(3500.0, *renderer);
  EXPECT_EQ(GLFloats(handle, "iGlobalTime", 1), std::vector<float>{3.5f});
  EXPECT_EQ(GLFloats(handle, "IELAPSEDTIME", 1)[0] - elapsedAt2000, 1500.0f);
  EXPECT_EQ(GLFloats(handle, "iResolution", 2), (std::vector<float>{64.0f, 32.0f}));
  EXPECT_EQ(GLFloats(handle, "myiGlobalTime", 1), std::vector<float>{9.0f}) << "only the exact names are fed";

  program.RenderPost(3500.0, *renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
  EXPECT_EQ(program.GetState(), IShaderProgram::InUse);
  program.Use();
  program.ResetRendererState(*renderer);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
  program.UnUse();
  EXPECT_EQ(program.GetState(), IShaderProgram::Linked);
}

TEST_F(ShaderProgramGLTest, StatesOfCreateUseAndDelete) {
  ShaderProgramGL& program = Make<ShaderProgramGL>(SceneItemType::ShaderProgram);
  const unsigned int first = program.GetHandle();
  ASSERT_NE(first, 0u);
  program.Create();
  EXPECT_NE(program.GetHandle(), first);
  EXPECT_EQ(glIsProgram(first), GL_FALSE);
  EXPECT_EQ(program.GetState(), IShaderProgram::Created);

  const unsigned int second = program.GetHandle();
  program.Delete();
  EXPECT_EQ(glIsProgram(second), GL_FALSE);
  EXPECT_EQ(program.GetHandle(), 0u);
  EXPECT_EQ(program.GetState(), IShaderProgram::NoProgram);
  program.UnUse();
  EXPECT_EQ(program.GetState(), IShaderProgram::NoProgram) << "nothing to stop using";
  program.Use();
  EXPECT_EQ(program.GetState(), IShaderProgram::InUse);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
}

TEST_F(ShaderProgramGLTest, ByNameAccessChecksTheValueType) {
  ShaderProgramGL& program = Linked(kEveryKind);
  int count = -1;
  float scale = -1.0f;
  Vector3 direction(-1.0f);
  Vector4 weights(-1.0f);

  EXPECT_FALSE(program.SetPropertyValueByName("Missing", 1.0f));
  EXPECT_FALSE(program.GetPropertyValueByName("Missing", scale));
  EXPECT_FALSE(program.SetPropertyValueByName("Scale", 2)) << "an int for a float uniform";
  EXPECT_FALSE(program.SetPropertyValueByName("Count", 2.0f)) << "a float for an int uniform";
  EXPECT_FALSE(program.SetPropertyValueByName("Weights", Vector3(1.0f))) << "a vec3 for a vec4 uniform";
  EXPECT_FALSE(program.GetPropertyValueByName("Weights", direction));
  EXPECT_FALSE(program.GetPropertyValueByName("Name", count)) << "the item's name is no int";
  EXPECT_EQ(direction, Vector3(-1.0f));
  EXPECT_EQ(GLFloats(program.GetHandle(), "Weights", 4), std::vector<float>(4, 0.0f));

  EXPECT_TRUE(program.SetPropertyValueByName("Count", 4));
  EXPECT_TRUE(program.SetPropertyValueByName("Scale", 2.0f));
  EXPECT_TRUE(program.SetPropertyValueByName("TintColor", Vector3(1.0f, 0.0f, 0.5f)));
  EXPECT_TRUE(program.SetPropertyValueByName("Offset", Vector2(3.0f, 4.0f)));
  EXPECT_TRUE(program.SetPropertyValueByName("Material", Vector4(1.0f, 2.0f, 3.0f, 4.0f)));
  SetRaw(program.GetHandle(), "Scale", 6.0f);
  EXPECT_TRUE(program.GetPropertyValueByName("Scale", scale));
  EXPECT_EQ(scale, 6.0f) << "read back from the GL";
  EXPECT_TRUE(program.GetPropertyValueByName("Count", count));
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(program.GetPropertyValueByName("TintColor", direction));
  EXPECT_EQ(direction, Vector3(1.0f, 0.0f, 0.5f));
  EXPECT_TRUE(program.GetPropertyValueByName("Material", weights));
  EXPECT_EQ(weights, Vector4(1.0f, 2.0f, 3.0f, 4.0f));
  // The item's other properties keep the core's access.
  EXPECT_TRUE(program.SetPropertyValueByName("Name", std::string("Programme")));
  EXPECT_EQ(program.GetInstanceName(), "Programme");
}

// A scene holding a linked program is saved and loaded: the loaded program
// links again, its uniforms get their saved values, and its time uniform is
// fed by its render pass.
TEST_F(ShaderProgramGLTest, ASavedProgramLoadsLinksAndIsFedAgain) {
  ShaderProgramGL& saved = Unlinked(
      "uniform float Scale;\r\nuniform vec3 TintColor;\r\nuniform float iGlobalTime;\r\n"
      "void main()\r\n{\r\n  gl_FragColor = vec4(TintColor, Scale + iGlobalTime);\r\n}\r\n");
  saved.Link();
  saved.SetPropertyValueByName("Scale", 3.0f);
  saved.SetPropertyValueByName("TintColor", Vector3(0.25f, 0.5f, 0.75f));

  auto* loaded = dynamic_cast<ShaderProgramGL*>(morvex::testing::LoadScene(morvex::testing::SaveScene(saved)));
  ASSERT_NE(loaded, nullptr);
  loaded->AddRef();
  held.push_back(loaded);

  EXPECT_NE(loaded->GetHandle(), saved.GetHandle());
  EXPECT_EQ(loaded->GetState(), IShaderProgram::Linked);
  EXPECT_EQ(loaded->GetChildCount(), 2);
  EXPECT_EQ(Attached(loaded->GetHandle()).size(), 2u);
  EXPECT_EQ(Uniforms(*loaded), Uniforms(saved));
  EXPECT_EQ(SlotsOf(*loaded), SlotsOf(saved));
  EXPECT_EQ(GLFloats(loaded->GetHandle(), "Scale", 1), std::vector<float>{3.0f});
  EXPECT_EQ(GLFloats(loaded->GetHandle(), "TintColor", 3), (std::vector<float>{0.25f, 0.5f, 0.75f}));

  loaded->Render(4000.0, *renderer);
  EXPECT_EQ(GLFloats(loaded->GetHandle(), "iGlobalTime", 1), std::vector<float>{4.0f});
  loaded->RenderPost(4000.0, *renderer);

  // The slots of a loaded program reach its properties.
  loaded->InvokeFloatSlot("Scale(float)", 8.0f);
  EXPECT_EQ(GLFloats(loaded->GetHandle(), "Scale", 1), std::vector<float>{8.0f});
}

// The program's own fields follow the branch record: state, count, entries.
TEST_F(ShaderProgramGLTest, RecordsOfUnknownUniformTypesOrStatesFailTheLoad) {
  ShaderProgramGL& empty = Make<ShaderProgramGL>(SceneItemType::ShaderProgram);
  morvex::Buffer buffer;
  buffer.Open(morvex::IODevice::WriteOnly);
  {
    morvex::Archive archive(buffer);
    empty.Serialize(archive);
  }
  const Bytes record(buffer.GetData(), buffer.GetData() + buffer.Size());
  ASSERT_GE(record.size(), 8u);
  EXPECT_EQ(Bytes(record.end() - 8, record.end()), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));

  struct Case {
    const char* name;
    Bytes tail;
    const char* message;
  };
  const Case cases[] = {
      {"unknown property type",
       {2, 0, 0, 0, 1, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "[ShaderProgramGL::Serialize] - unsupported uniform property type 99"},
      {"unknown state", {7, 0, 0, 0, 0, 0, 0, 0}, "[ShaderProgramGL::Serialize] - unknown program state 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad(record.begin(), record.end() - 8);
    bad.insert(bad.end(), c.tail.begin(), c.tail.end());
    morvex::Buffer input(bad.data(), static_cast<int>(bad.size()));
    input.Open(morvex::IODevice::ReadOnly);
    morvex::Archive archive(input);
    int32_t type = 0;
    std::string clsid;
    archive.ReadInt32(type);
    archive.ReadString(clsid);
    ShaderProgramGL& target = Make<ShaderProgramGL>(SceneItemType::ShaderProgram);
    const morvex::Exception e = Thrown([&] { target.Serialize(archive); });
    EXPECT_EQ(e.GetFile(), "renderers\\opengl\\ShaderProgramGL");
    EXPECT_EQ(e.GetMessage(), c.message);
  }
}

TEST_F(ShaderProgramGLTest, AssignmentKeepsEachItemsOwnProgram) {
  ShaderProgramGL& source = Linked(kTimed);
  source.SetInstanceName("Source");
  source.OnSize(10, 20);
  ShaderProgramGL& target = Make<ShaderProgramGL>(SceneItemType::ShaderProgram);
  const unsigned int own = target.GetHandle();
  target = source;
  EXPECT_EQ(target.GetInstanceName(), "Source");
  EXPECT_EQ(target.GetHandle(), own);
  EXPECT_EQ(target.GetState(), IShaderProgram::Created);
  EXPECT_NE(target.GetHandle(), source.GetHandle());
  EXPECT_EQ(glIsProgram(source.GetHandle()), GL_TRUE);
}

}  // namespace
}  // namespace morvexgltest
