#include "CoreTest.h"
#include "ItemRecords.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <morvex/Archive.h>
#include <morvex/CellShader.h>
#include <morvex/CheckerboardShader.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/IShader.h>
#include <morvex/IShaderProgram.h>
#include <morvex/SDK.h>
#include <morvex/ShaderManager.h>
#include <morvex/SimpleShader.h>

#include "LookTestKit.h"

namespace morvex {
namespace {

using looktest::Make;
using looktest::VectorsNear;

// Renderer shader objects without GL. A shader whose text contains "error"
// fails to compile; linking makes a "Brightness" float and a "Tint" RGB
// uniform property, as a program of the renderer lists its active uniforms.
class FakeShader : public IShader {
 public:
  explicit FakeShader(AbstractSceneItemFactory& f) : IShader(f) {}
  void Create(const Type& type) override { type_ = type; }
  void SetSource(const std::string& text) override { source_ = text; }
  const std::string& GetSource() const override { return source_; }
  void Compile() override {
    if (source_.find("error") != std::string::npos) throw Exception("FakeShader", 1, "compile failed: " + source_);
    ++compiles;
  }
  void Delete() override {}
  Type GetShaderType() const override { return type_; }
  int compiles = 0;

 private:
  Type type_ = VertexShader;
  std::string source_;
};

class FakeProgram : public IShaderProgram {
 public:
  explicit FakeProgram(AbstractSceneItemFactory& f) : IShaderProgram(f) {}
  void Create() override { state_ = Created; }
  void Link() override {
    if (!linked_) {
      GetProperties().push_back(new TypedProperty<float>("Brightness", Delegate0<float>(this, &FakeProgram::Brightness),
                                                         Delegate1<float>(this, &FakeProgram::SetBrightness)));
      GetProperties().push_back(new TypedProperty<const Vector3&, AbstractProperty::RGB>(
          "Tint", Delegate0<const Vector3&>(this, &FakeProgram::Tint),
          Delegate1<const Vector3&>(this, &FakeProgram::SetTint)));
      linked_ = true;
    }
    state_ = Linked;
  }
  void Use() override { state_ = InUse; }
  void UnUse() override { state_ = Linked; }
  void Delete() override { state_ = NoProgram; }
  unsigned GetHandle() const override { return 5; }
  State GetState() const override { return state_; }
  void Render(double, IRenderer&) override { Use(); }
  void RenderPost(double, IRenderer&) override { UnUse(); }
  void OnSize(int w, int h) override { width = w, height = h; }
  void OnActiveStateChanged(bool) override {}

  float Brightness() const { return brightness_; }
  void SetBrightness(float b) { brightness_ = b; }
  const Vector3& Tint() const { return tint_; }
  void SetTint(const Vector3& t) { tint_ = t; }
  int width = 0, height = 0;

 private:
  State state_ = NoProgram;
  bool linked_ = false;
  float brightness_ = 0;
  Vector3 tint_;
};

SceneItemFactory<SimpleShader> shaderFactory(SceneItemType::SimpleShader, "{SIMPLE-SHADER-TEST}", "SimpleShader",
                                             "Core", 1);
SceneItemFactory<FakeProgram> programFactory(SceneItemType::ShaderProgram, "{PROGRAM-TEST}", "ShaderProgram", "Shaders",
                                             1);
SceneItemFactory<FakeShader> vertexFactory(SceneItemType::VertexShader, "{VERTEX-TEST}", "VertexShader", "Shaders", 0);
SceneItemFactory<FakeShader> fragmentFactory(SceneItemType::FragmentShader, "{FRAGMENT-TEST}", "FragmentShader",
                                             "Shaders", 0);
SceneItemFactory<CheckerboardShader> checkerFactory(SceneItemType::CheckerboardShader, "{CHECKER-TEST}",
                                                    "CheckerboardShader", "Shaders", 1);
SceneItemFactory<CellShader> cellFactory(SceneItemType::CellShader, "{CELL-TEST}", "CellShader", "Shaders", 1);

constexpr auto Record = &morvex::testing::SaveRecord;

RCPtr<SceneItem> FromRecord(const std::vector<unsigned char>& bytes) {
  return RCPtr<SceneItem>(morvex::testing::LoadRecord(bytes));
}

class ShaderTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SDK::GetInstance().RegisterFactory(shaderFactory);
    SDK::GetInstance().RegisterFactory(checkerFactory);
    SDK::GetInstance().RegisterFactory(cellFactory);
  }
  void WithRendererShaders() {
    SDK::GetInstance().RegisterFactory(programFactory);
    SDK::GetInstance().RegisterFactory(vertexFactory);
    SDK::GetInstance().RegisterFactory(fragmentFactory);
  }
};

TEST_F(ShaderTest, WithoutARendererThereIsNoProgramAndNothingBreaks) {
  auto shader = Make<SimpleShader>(shaderFactory);
  shader->SetVertexShader("void main() {}");
  shader->SetFragmentShader("void main() { }");
  shader->Compile();
  shader->Link();
  EXPECT_EQ(shader->GetProgram(), nullptr);
  EXPECT_EQ(shader->GetState(), IShaderProgram::NoProgram);
  float value = 0;
  EXPECT_FALSE(shader->SetPropertyValueByName("Brightness", 1.0f));
  EXPECT_FALSE(shader->GetPropertyValueByName("Brightness", value));
  RecordingRenderer renderer;
  shader->Render(0.0, renderer);
  shader->RenderPost(0.0, renderer);
  shader->ResetRendererState(renderer);
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(ShaderTest, CompileMakesTheProgramFromBothTextsAndLinkFillsItsUniforms) {
  WithRendererShaders();
  auto shader = Make<SimpleShader>(shaderFactory);
  shader->OnSize(640, 480);
  shader->SetVertexShader("vertex text");
  shader->SetFragmentShader("fragment text");
  shader->Compile();
  auto* program = dynamic_cast<FakeProgram*>(shader->GetProgram());
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(shader->GetState(), IShaderProgram::Created);
  EXPECT_EQ(program->width, 640) << "the window size reached the program made later";
  ASSERT_EQ(program->GetChildCount(), 2);
  auto* vertex = dynamic_cast<FakeShader*>(program->GetChildAtIndex(0));
  auto* fragment = dynamic_cast<FakeShader*>(program->GetChildAtIndex(1));
  ASSERT_TRUE(vertex && fragment);
  EXPECT_EQ(vertex->GetShaderType(), IShader::VertexShader);
  EXPECT_EQ(vertex->GetSource(), "vertex text");
  EXPECT_EQ(fragment->GetShaderType(), IShader::FragmentShader);
  EXPECT_EQ(fragment->GetSource(), "fragment text");
  EXPECT_EQ(vertex->compiles, 1);

  shader->Link();
  EXPECT_EQ(shader->GetState(), IShaderProgram::Linked);
  EXPECT_TRUE(shader->SetPropertyValueByName("Brightness", 0.75f));
  EXPECT_TRUE(shader->SetPropertyValueByName("Tint", Vector3(1, 0.5f, 0.25f)));
  float brightness = 0;
  EXPECT_TRUE(shader->GetPropertyValueByName("Brightness", brightness));
  EXPECT_FLOAT_EQ(brightness, 0.75f);
  EXPECT_FALSE(shader->SetPropertyValueByName("Missing", 1.0f));

  // A second compile uses the same program with the new text.
  shader->SetFragmentShader("other text");
  shader->Compile();
  EXPECT_EQ(shader->GetProgram(), program);
  EXPECT_EQ(fragment->GetSource(), "other text");
  EXPECT_EQ(fragment->compiles, 2);
}

TEST_F(ShaderTest, TheProgramIsInUseOnlyBetweenRenderAndRenderPostWhileEnabled) {
  WithRendererShaders();
  auto shader = Make<SimpleShader>(shaderFactory);
  RecordingRenderer renderer;
  shader->Render(0.0, renderer);  // not compiled: nothing to use
  shader->Compile();
  shader->Render(0.0, renderer);
  EXPECT_EQ(shader->GetState(), IShaderProgram::Created) << "an unlinked program was used";
  shader->Link();
  shader->Render(0.0, renderer);
  EXPECT_EQ(shader->GetState(), IShaderProgram::InUse);
  shader->RenderPost(0.0, renderer);
  EXPECT_EQ(shader->GetState(), IShaderProgram::Linked);

  shader->ToggleEnableDisable();
  EXPECT_FALSE(shader->GetEnabled());
  shader->Render(0.0, renderer);
  EXPECT_EQ(shader->GetState(), IShaderProgram::Linked);
  shader->Enable();
  EXPECT_TRUE(shader->GetEnabled());
}

TEST_F(ShaderTest, ACompileErrorReachesTheCaller) {
  WithRendererShaders();
  auto shader = Make<SimpleShader>(shaderFactory);
  shader->SetVertexShader("void main() { error }");
  EXPECT_THROW(shader->Compile(), Exception);
}

TEST_F(ShaderTest, LoadingCompilesLinksAndRestoresUniformValues) {
  WithRendererShaders();
  auto shader = Make<SimpleShader>(shaderFactory);
  shader->SetVertexShader("v");
  shader->SetFragmentShader("f");
  shader->Compile();
  shader->Link();
  shader->SetPropertyValueByName("Brightness", 0.5f);
  shader->SetPropertyValueByName("Tint", Vector3(0.1f, 0.2f, 0.3f));
  shader->Disable();
  const std::vector<unsigned char> saved = Record(*shader);

  RCPtr<SceneItem> item = FromRecord(saved);
  auto* loaded = dynamic_cast<SimpleShader*>(item.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetVertexShader(), "v");
  EXPECT_EQ(loaded->GetFragmentShader(), "f");
  EXPECT_FALSE(loaded->GetEnabled());
  EXPECT_EQ(loaded->GetState(), IShaderProgram::Linked);
  float brightness = 0;
  Vector3 tint;
  EXPECT_TRUE(loaded->GetPropertyValueByName("Brightness", brightness));
  EXPECT_TRUE(loaded->GetPropertyValueByName("Tint", tint));
  EXPECT_FLOAT_EQ(brightness, 0.5f);
  EXPECT_TRUE(VectorsNear(tint, {0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(Record(*loaded), saved);
}

TEST_F(ShaderTest, AnOwnerThatLinksAfterLoadingGetsTheSavedUniformValues) {
  WithRendererShaders();
  auto shader = Make<SimpleShader>(shaderFactory);
  shader->Compile();
  shader->Link();
  shader->SetPropertyValueByName("Brightness", 0.625f);
  const std::vector<unsigned char> saved = Record(*shader);

  // An owner loads its shader inline: header dropped, no compile on load.
  auto owned = Make<SimpleShader>(shaderFactory);
  owned->SetShouldCompileAndLinkOnLoad(false);
  morvex::testing::LoadRecordInto(*owned, saved);
  EXPECT_EQ(owned->GetState(), IShaderProgram::NoProgram);
  owned->Compile();
  owned->Link();
  float brightness = 0;
  EXPECT_TRUE(owned->GetPropertyValueByName("Brightness", brightness));
  EXPECT_FLOAT_EQ(brightness, 0.625f);
}

TEST_F(ShaderTest, UniformValuesSurviveALoadAndSaveWithoutARenderer) {
  WithRendererShaders();
  auto shader = Make<SimpleShader>(shaderFactory);
  shader->Compile();
  shader->Link();
  shader->SetPropertyValueByName("Brightness", 0.25f);
  const std::vector<unsigned char> saved = Record(*shader);

  SDK::GetInstance().ResetForTests();  // the renderer's shader factories go
  SDK::GetInstance().RegisterFactory(shaderFactory);
  RCPtr<SceneItem> loaded = FromRecord(saved);
  EXPECT_EQ(Record(*loaded), saved) << "values the program could not take were dropped";
}

TEST_F(ShaderTest, ABadUniformTypeInARecordIsAClearError) {
  auto shader = Make<SimpleShader>(shaderFactory);
  std::vector<unsigned char> bytes = Record(*shader);
  // Replace the empty uniform list with one entry of type 99.
  bytes.resize(bytes.size() - 4);
  const unsigned char entry[] = {1, 0, 0, 0, 1, 0, 0, 0, 'x', 99, 0, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), std::begin(entry), std::end(entry));
  try {
    FromRecord(bytes);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("unknown value type 99"), std::string::npos) << e.what();
  }
}

TEST_F(ShaderTest, ShadersLeaveTheShaderManagerWhenDestroyed) {
  ShaderManager& manager = ShaderManager::GetInstance();
  const int before = manager.Size();
  {
    auto shader = Make<SimpleShader>(shaderFactory);
    EXPECT_EQ(manager.ItemAtIndex(manager.Size() - 1), shader.get());
  }
  EXPECT_EQ(manager.Size(), before);
  EXPECT_EQ(manager.ItemAtIndex(-1), nullptr);
}

// Shows the protected shader texts the renderer compiles.
class CheckerboardWithTexts : public CheckerboardShader {
 public:
  explicit CheckerboardWithTexts(AbstractSceneItemFactory& f) : CheckerboardShader(f) {}
  const std::string& Vertex() const { return vertexShaderText_; }
  const std::string& Fragment() const { return fragmentShaderText_; }
};
SceneItemFactory<CheckerboardWithTexts> textsFactory(SceneItemType::CheckerboardShader, "{CHECKER-TEXTS-TEST}",
                                                     "CheckerboardShader", "Shaders", 1);

TEST_F(ShaderTest, CheckerboardTextsDeclareAndUseItsFourUniforms) {
  auto checker = Make<CheckerboardWithTexts>(textsFactory);
  const std::string& fragment = checker->Fragment();
  EXPECT_NE(checker->Vertex().find("gl_Position"), std::string::npos);
  const char* declarations[] = {"uniform vec3 Color1;", "uniform vec3 Color2;", "uniform vec3 AvgColor;",
                                "uniform float Frequency;"};
  for (const char* declaration : declarations) {
    SCOPED_TRACE(declaration);
    const size_t at = fragment.find(declaration);
    ASSERT_NE(at, std::string::npos);
    // Used after the declarations, or the GL compiler drops it as inactive.
    std::string name(declaration);
    name = name.substr(name.rfind(' ') + 1);
    name.pop_back();
    EXPECT_NE(fragment.find(name, fragment.find("void main()")), std::string::npos);
  }
}

TEST_F(ShaderTest, CheckerboardParametersMarkItChangedAndSurviveARecord) {
  auto checker = Make<CheckerboardShader>(checkerFactory);
  EXPECT_EQ(checker->GetColor1(), Vector3(1, 1, 1));
  EXPECT_EQ(checker->GetColor2(), Vector3(0, 0, 0));
  EXPECT_EQ(checker->GetAverageColor(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(checker->GetFrequency(), 8.0f);
  EXPECT_TRUE(checker->GetHasChanged()) << "a new checkerboard would never send its defaults";
  checker->SetHasChanged(false);
  checker->SetFrequency(3.0f);
  EXPECT_TRUE(checker->GetHasChanged());
  checker->SetHasChanged(false);
  EXPECT_TRUE(checker->SetPropertyValueByName("AvgColor", Vector3(0.2f, 0.3f, 0.4f)));
  EXPECT_TRUE(checker->GetHasChanged());
  EXPECT_EQ(checker->GetPropertyByName("Color1")->GetType(), AbstractProperty::RGB);
  EXPECT_EQ(checker->GetPropertyByName("Frequency")->GetType(), AbstractProperty::FLOAT);
  checker->SetColor1({1, 0, 0});
  checker->SetColor2({0, 0, 1});

  RCPtr<SceneItem> item = FromRecord(Record(*checker));
  auto* loaded = dynamic_cast<CheckerboardShader*>(item.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetColor1(), Vector3(1, 0, 0));
  EXPECT_EQ(loaded->GetColor2(), Vector3(0, 0, 1));
  EXPECT_TRUE(VectorsNear(loaded->GetAverageColor(), {0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(loaded->GetFrequency(), 3.0f);
  EXPECT_TRUE(loaded->GetHasChanged()) << "the renderer would not send the loaded values";

  auto copy = Make<CheckerboardShader>(checkerFactory);
  *copy = static_cast<const SceneItem&>(*checker);
  EXPECT_FLOAT_EQ(copy->GetFrequency(), 3.0f);
}

TEST_F(ShaderTest, CellShaderLightPositionBySetterPropertyAndRecord) {
  auto cell = Make<CellShader>(cellFactory);
  EXPECT_TRUE(cell->SetPropertyValueByName("LightPosition", Vector3(3, 4, 5)));
  EXPECT_EQ(cell->GetLightPosition(), Vector3(3, 4, 5));
  RCPtr<SceneItem> item = FromRecord(Record(*cell));
  auto* loaded = dynamic_cast<CellShader*>(item.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetLightPosition(), Vector3(3, 4, 5));
}

}  // namespace
}  // namespace morvex
