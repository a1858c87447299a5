// Uniform properties on real GL: a value set through a property reaches the
// program's uniform, a value the GL holds is read back, slots set uniforms,
// texture uniforms receive their texture's unit, and the uniform records.
#include "RendererTestKit.h"
#include "ShaderGL.h"
#include "ShaderProgramGL.h"
#include "TextureGL.h"
#include "UniformFloatProperty.h"
#include "UniformIntProperty.h"
#include "UniformRGBAProperty.h"
#include "UniformRGBProperty.h"
#include "UniformTextureProperty.h"
#include "UniformVector2Property.h"
#include "UniformVector3Property.h"
#include "UniformVector4Property.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/SDK.h>

#include <GL/glew.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::AbstractProperty;
using morvex::ShaderGL;
using morvex::ShaderProgramGL;
using morvex::Vector2;
using morvex::Vector3;
using morvex::Vector4;
using Bytes = std::vector<unsigned char>;

const char* const kVertex = "void main()\r\n{\r\n  gl_Position = ftransform();\r\n}\r\n";
const char* const kFragment =
    "uniform int Count;\r\n"
    "uniform float Scale;\r\n"
    "uniform vec2 Offset;\r\n"
    "uniform vec3 Direction;\r\n"
    "uniform vec3 TintColor;\r\n"
    "uniform vec4 Weights;\r\n"
    "uniform vec4 Material;\r\n"
    "uniform sampler2D Image;\r\n"
    "void main()\r\n"
    "{\r\n"
    "  vec4 t = texture2D(Image, Offset);\r\n"
    "  gl_FragColor = t * Weights + Material + vec4(Direction + TintColor, Scale + float(Count));\r\n"
    "}\r\n";

std::vector<float> GLFloats(unsigned int program, const char* name, int count) {
  GLfloat values[16] = {};
  glGetUniformfvARB(program, glGetUniformLocationARB(program, name), values);
  return std::vector<float>(values, values + count);
}

GLint GLInt(unsigned int program, const char* name) {
  GLint values[16] = {};
  glGetUniformivARB(program, glGetUniformLocationARB(program, name), values);
  return values[0];
}

void AppendInt(Bytes& out, int32_t value) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
  }
}

void AppendFloats(Bytes& out, std::initializer_list<float> values) {
  for (float v : values) {
    int32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    AppendInt(out, bits);
  }
}

Bytes Heading(int type, const std::string& name) {
  Bytes out;
  AppendInt(out, type);
  AppendInt(out, static_cast<int32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  return out;
}

template <class P>
Bytes Record(P& property) {
  morvex::Buffer buffer;
  buffer.Open(morvex::IODevice::WriteOnly);
  {
    morvex::Archive archive(buffer);
    property.Serialize(archive);
  }
  return Bytes(buffer.GetData(), buffer.GetData() + buffer.Size());
}

// The record body after the type, which the program reads before it makes
// the property.
template <class P>
void Load(P& property, const Bytes& record) {
  morvex::Buffer buffer(record.data() + 4, static_cast<int>(record.size() - 4));
  buffer.Open(morvex::IODevice::ReadOnly);
  morvex::Archive archive(buffer);
  property.Serialize(archive);
}

class UniformPropertyTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    morvex::SDK::GetInstance().SetRenderer(renderer.get());
    program = dynamic_cast<ShaderProgramGL*>(
        morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::ShaderProgram));
    ASSERT_NE(program, nullptr);
    program->AddRef();
    const std::pair<morvex::SceneItemType, const char*> shaders[] = {
        {morvex::SceneItemType::VertexShader, kVertex}, {morvex::SceneItemType::FragmentShader, kFragment}};
    for (const auto& entry : shaders) {
      auto* shader = dynamic_cast<ShaderGL*>(morvex::SDK::GetInstance().CreateSceneItem(entry.first));
      EXPECT_NE(shader, nullptr);
      if (shader == nullptr) continue;
      shader->SetSource(entry.second);
      program->InsertChildAtIndex(*shader, -1);
      shader->Compile();
    }
    program->Link();
  }

  void TearDown() override {
    if (texture) {
      texture->Release();
    }
    if (program) {
      program->Release();
    }
    morvex::SDK::GetInstance().SetRenderer(nullptr);
    RendererTest::TearDown();
  }

  template <class P>
  P& Property(const char* name) {
    auto* property = dynamic_cast<P*>(program->GetPropertyByName(name));
    EXPECT_NE(property, nullptr) << name;
    return *property;
  }

  ShaderProgramGL* program = nullptr;
  morvex::TextureGL* texture = nullptr;
};

TEST_F(UniformPropertyTest, ValuesReachTheUniformAndAreReadBackFromTheGL) {
  const unsigned int handle = program->GetHandle();
  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<float> sent;
    // Sets the uniform behind the property's back, then reads through it.
    std::function<void()> setByGL;
    std::function<std::vector<float>()> get;
    std::vector<float> read;
  };
  const Case cases[] = {
      {"Scale",
       [&] { Property<morvex::UniformFloatProperty>("Scale").SetValue(2.5f); },
       {2.5f},
       [&] { glUniform1fARB(glGetUniformLocationARB(handle, "Scale"), -4.0f); },
       [&] { return std::vector<float>{Property<morvex::UniformFloatProperty>("Scale").GetValue()}; },
       {-4.0f}},
      {"Offset",
       [&] { Property<morvex::UniformVector2Property>("Offset").SetValue(Vector2(1, 2)); },
       {1, 2},
       [&] { glUniform2fARB(glGetUniformLocationARB(handle, "Offset"), 7, 8); },
       [&] {
         const Vector2 v = Property<morvex::UniformVector2Property>("Offset").GetValue();
         return std::vector<float>{v.x, v.y};
       },
       {7, 8}},
      {"Direction",
       [&] { Property<morvex::UniformVector3Property>("Direction").SetValue(Vector3(1, 2, 3)); },
       {1, 2, 3},
       [&] { glUniform3fARB(glGetUniformLocationARB(handle, "Direction"), 4, 5, 6); },
       [&] {
         const Vector3 v = Property<morvex::UniformVector3Property>("Direction").GetValue();
         return std::vector<float>{v.x, v.y, v.z};
       },
       {4, 5, 6}},
      {"TintColor",
       [&] { Property<morvex::UniformRGBProperty>("TintColor").SetValue(Vector3(0.25f, 0.5f, 1)); },
       {0.25f, 0.5f, 1},
       [&] { glUniform3fARB(glGetUniformLocationARB(handle, "TintColor"), 1, 0, 0); },
       [&] {
         const Vector3 v = Property<morvex::UniformRGBProperty>("TintColor").GetValue();
         return std::vector<float>{v.x, v.y, v.z};
       },
       {1, 0, 0}},
      {"Weights",
       [&] { Property<morvex::UniformVector4Property>("Weights").SetValue(Vector4(1, 2, 3, 4)); },
       {1, 2, 3, 4},
       [&] { glUniform4fARB(glGetUniformLocationARB(handle, "Weights"), 5, 6, 7, 8); },
       [&] {
         const Vector4 v = Property<morvex::UniformVector4Property>("Weights").GetValue();
         return std::vector<float>{v.x, v.y, v.z, v.w};
       },
       {5, 6, 7, 8}},
      {"Material",
       [&] { Property<morvex::UniformRGBAProperty>("Material").SetValue(Vector4(0, 0.5f, 1, 0.75f)); },
       {0, 0.5f, 1, 0.75f},
       [&] { glUniform4fARB(glGetUniformLocationARB(handle, "Material"), 1, 1, 0, 1); },
       [&] {
         const Vector4 v = Property<morvex::UniformRGBAProperty>("Material").GetValue();
         return std::vector<float>{v.x, v.y, v.z, v.w};
       },
       {1, 1, 0, 1}},
      {"Count",
       [&] { Property<morvex::UniformIntProperty>("Count").SetValue(7); },
       {7},
       [&] { glUniform1iARB(glGetUniformLocationARB(handle, "Count"), -3); },
       [&] { return std::vector<float>{static_cast<float>(Property<morvex::UniformIntProperty>("Count").GetValue())}; },
       {-3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0) << "no program is left current";
    if (std::string(c.name) == "Count") {
      EXPECT_EQ(GLInt(handle, c.name), 7);
    } else {
      EXPECT_EQ(GLFloats(handle, c.name, static_cast<int>(c.sent.size())), c.sent);
    }
    glUseProgramObjectARB(handle);
    c.setByGL();
    glUseProgramObjectARB(0);
    EXPECT_EQ(c.get(), c.read);
    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
  }
  // What was read back is what a save writes.
  EXPECT_EQ(Property<morvex::UniformFloatProperty>("Scale").GetStoredValue(), -4.0f);
  Bytes expected = Heading(AbstractProperty::FLOAT, "Scale");
  AppendFloats(expected, {-4.0f});
  EXPECT_EQ(Record(Property<morvex::UniformFloatProperty>("Scale")), expected);
}

TEST_F(UniformPropertyTest, SlotsSetTheirUniforms) {
  const unsigned int handle = program->GetHandle();
  program->InvokeFloatSlot("Scale(float)", 1.5f);
  EXPECT_EQ(GLFloats(handle, "Scale", 1), std::vector<float>{1.5f});
  program->InvokeIntSlot("Count(int)", 9);
  EXPECT_EQ(GLInt(handle, "Count"), 9);
  program->InvokeVector2Slot("Offset(const Vector2&)", Vector2(3, 4));
  EXPECT_EQ(GLFloats(handle, "Offset", 2), (std::vector<float>{3, 4}));
  program->InvokeVector3Slot("TintColor(const Vector3&)", Vector3(0, 1, 0));
  EXPECT_EQ(GLFloats(handle, "TintColor", 3), (std::vector<float>{0, 1, 0}));
  program->InvokeVector4Slot("Material(const Vector4&)", Vector4(1, 0, 1, 0));
  EXPECT_EQ(GLFloats(handle, "Material", 4), (std::vector<float>{1, 0, 1, 0}));
  EXPECT_EQ(Property<morvex::UniformVector4Property>("Weights").GetStoredValue(), Vector4(0));
}

TEST_F(UniformPropertyTest, TextureUniformsGetTheUnitOfTheirTexture) {
  const unsigned int handle = program->GetHandle();
  auto& image = Property<morvex::UniformTextureProperty>("Image");
  const auto setRaw = [&](int value) {
    glUseProgramObjectARB(handle);
    glUniform1iARB(glGetUniformLocationARB(handle, "Image"), value);
    glUseProgramObjectARB(0);
  };

  texture = dynamic_cast<morvex::TextureGL*>(renderer->CreateTexture());
  ASSERT_NE(texture, nullptr);
  texture->AddRef();
  texture->SetImage("checker.tga", new unsigned char[4]{1, 2, 3, 4}, 4);
  texture->SetTextureUnit(3);

  image.SetValue("checker.tga");
  EXPECT_EQ(GLInt(handle, "Image"), 3);
  EXPECT_EQ(image.GetValue(), "checker.tga");
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);

  // Applying sets the property to its own name: the unit goes again.
  texture->SetTextureUnit(5);
  image.Apply();
  EXPECT_EQ(image.GetValue(), "checker.tga");
  EXPECT_EQ(GLInt(handle, "Image"), 5);

  setRaw(1);
  image.SetValue("");
  EXPECT_EQ(image.GetValue(), "");
  EXPECT_EQ(GLInt(handle, "Image"), 1) << "an empty name sends nothing";

  image.SetValue("nowhere.tga");
  EXPECT_EQ(image.GetValue(), "nowhere.tga") << "kept for the next link and the save";
  EXPECT_EQ(GLInt(handle, "Image"), 1);

  Bytes expected = Heading(AbstractProperty::TEXTURE, "Image");
  AppendInt(expected, 11);
  const std::string name = "nowhere.tga";
  expected.insert(expected.end(), name.begin(), name.end());
  EXPECT_EQ(Record(image), expected);
}

// Each class's record: type, name, then its value field. A property that
// was never linked saves its zero value, and loading fills name and value.
TEST_F(UniformPropertyTest, RecordsHoldTypeNameAndValue) {
  struct Case {
    const char* name;
    int type;
    std::function<Bytes()> saveDefault;
    Bytes zeroValue;
    std::function<Bytes(const Bytes&)> loadAndSave;
  };
  const auto roundTrip = [](auto property) {
    return [property](const Bytes& record) mutable {
      Load(property, record);
      return Record(property);
    };
  };
  const Case cases[] = {
      {"int", AbstractProperty::INT,
       [] {
         morvex::UniformIntProperty p;
         return Record(p);
       },
       Bytes(4, 0), roundTrip(morvex::UniformIntProperty())},
      {"float", AbstractProperty::FLOAT,
       [] {
         morvex::UniformFloatProperty p;
         return Record(p);
       },
       Bytes(4, 0), roundTrip(morvex::UniformFloatProperty())},
      {"vec2", AbstractProperty::VECTOR2,
       [] {
         morvex::UniformVector2Property p;
         return Record(p);
       },
       Bytes(8, 0), roundTrip(morvex::UniformVector2Property())},
      {"vec3", AbstractProperty::VECTOR3,
       [] {
         morvex::UniformVector3Property p;
         return Record(p);
       },
       Bytes(12, 0), roundTrip(morvex::UniformVector3Property())},
      {"rgb", AbstractProperty::RGB,
       [] {
         morvex::UniformRGBProperty p;
         return Record(p);
       },
       Bytes(12, 0), roundTrip(morvex::UniformRGBProperty())},
      {"vec4", AbstractProperty::VECTOR4,
       [] {
         morvex::UniformVector4Property p;
         return Record(p);
       },
       Bytes(16, 0), roundTrip(morvex::UniformVector4Property())},
      {"rgba", AbstractProperty::RGBA,
       [] {
         morvex::UniformRGBAProperty p;
         return Record(p);
       },
       Bytes(16, 0), roundTrip(morvex::UniformRGBAProperty())},
      {"texture", AbstractProperty::TEXTURE,
       [] {
         morvex::UniformTextureProperty p;
         return Record(p);
       },
       Bytes(4, 0), roundTrip(morvex::UniformTextureProperty())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes expected = Heading(c.type, "");
    expected.insert(expected.end(), c.zeroValue.begin(), c.zeroValue.end());
    EXPECT_EQ(c.saveDefault(), expected);

    Bytes named = Heading(c.type, "Value");
    for (size_t i = 0; i < c.zeroValue.size(); ++i) {
      named.push_back(static_cast<unsigned char>(i + 1));
    }
    if (c.type == AbstractProperty::TEXTURE) {
      named = Heading(c.type, "Value");
      AppendInt(named, 3);
      named.insert(named.end(), {'a', 'b', 'c'});
    }
    EXPECT_EQ(c.loadAndSave(named), named);
  }
}

// Loading stores the value without a program: nothing reaches the GL until
// a link hands the property its location.
TEST_F(UniformPropertyTest, LoadingSendsNothing) {
  morvex::UniformFloatProperty loaded;
  Bytes record = Heading(AbstractProperty::FLOAT, "Scale");
  AppendFloats(record, {6.0f});
  glUseProgramObjectARB(program->GetHandle());
  glUniform1fARB(glGetUniformLocationARB(program->GetHandle(), "Scale"), 2.0f);
  glUseProgramObjectARB(0);
  Load(loaded, record);
  EXPECT_EQ(loaded.GetName(), "Scale");
  EXPECT_EQ(loaded.GetStoredValue(), 6.0f);
  EXPECT_EQ(loaded.GetProgram(), 0u);
  EXPECT_EQ(GLFloats(program->GetHandle(), "Scale", 1), std::vector<float>{2.0f});
}

}  // namespace
}  // namespace morvexgltest
