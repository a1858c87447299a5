#include "CheckerboardShaderGL.h"

#include "ShaderGL.h"
#include "ShaderProgramGL.h"

#include <morvex/Exception.h>
#include <morvex/SDK.h>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\CheckerboardShaderGL";

// A new item of the type from the SDK's factories, checked to be of class T.
template <class T>
T* CreateItem(SceneItemType type, const char* what) {
  SceneItem* item = SDK::GetInstance().CreateSceneItem(type);
  auto* typed = dynamic_cast<T*>(item);
  if (typed == nullptr) {
    if (item != nullptr) {
      item->AddRef();
      item->Release();
    }
    MORVEX_THROW(std::string("[CheckerboardShaderGL] - no ") + what +
                 " of this renderer can be made: the renderer's factories are not registered with the SDK");
  }
  return typed;
}

}  // namespace

CheckerboardShaderGL::CheckerboardShaderGL(AbstractSceneItemFactory& factory) : CheckerboardShader(factory) {
  try {
    program_ = CreateItem<ShaderProgramGL>(SceneItemType::ShaderProgram, "shader program");
    program_->AddRef();
    program_->Create();
    vertexShader_ = AddShader(SceneItemType::VertexShader, IShader::VertexShader, vertexShaderText_);
    fragmentShader_ = AddShader(SceneItemType::FragmentShader, IShader::FragmentShader, fragmentShaderText_);
    program_->Link();
  } catch (...) {
    ReleaseProgram();
    throw;
  }
}

// The program holds the shader from its insertion on, so a failed compile
// leaves nothing that the program's release does not take away.
ShaderGL* CheckerboardShaderGL::AddShader(SceneItemType type, int kind, const std::string& text) {
  ShaderGL* shader = CreateItem<ShaderGL>(type, "shader");
  shader->AddRef();
  try {
    shader->Create(static_cast<IShader::Type>(kind));
    shader->SetSource(text);
    program_->InsertChildAtIndex(*shader, -1);
  } catch (...) {
    shader->Release();
    throw;
  }
  shader->Release();
  shader->Compile();
  return shader;
}

void CheckerboardShaderGL::ReleaseProgram() {
  if (program_ == nullptr) {
    return;
  }
  if (vertexShader_ != nullptr) {
    program_->RemoveChild(*vertexShader_, true);
  }
  if (fragmentShader_ != nullptr) {
    program_->RemoveChild(*fragmentShader_, true);
  }
  vertexShader_ = nullptr;
  fragmentShader_ = nullptr;
  program_->Release();
  program_ = nullptr;
}

CheckerboardShaderGL::~CheckerboardShaderGL() { ReleaseProgram(); }

void CheckerboardShaderGL::Init() {
  CheckerboardShader::SetColor1(color1_);
  program_->SetPropertyValueByName("Color1", color1_);
  CheckerboardShader::SetColor2(color2_);
  program_->SetPropertyValueByName("Color2", color2_);
  CheckerboardShader::SetAverageColor(avgColor_);
  program_->SetPropertyValueByName("AvgColor", avgColor_);
  CheckerboardShader::SetFrequency(frequency_);
  program_->SetPropertyValueByName("Frequency", frequency_);
}

void CheckerboardShaderGL::SetColor1(const Vector3& colour) {
  CheckerboardShader::SetColor1(colour);
  program_->SetPropertyValueByName("Color1", color1_);
}

void CheckerboardShaderGL::SetColor2(const Vector3& colour) {
  CheckerboardShader::SetColor2(colour);
  program_->SetPropertyValueByName("Color2", color2_);
}

void CheckerboardShaderGL::SetAverageColor(const Vector3& colour) {
  CheckerboardShader::SetAverageColor(colour);
  program_->SetPropertyValueByName("AvgColor", avgColor_);
}

void CheckerboardShaderGL::SetFrequency(float frequency) {
  CheckerboardShader::SetFrequency(frequency);
  program_->SetPropertyValueByName("Frequency", frequency_);
}

void CheckerboardShaderGL::Render(double time, IRenderer& renderer) {
  if (GetHasChanged()) {
    Init();
    SetHasChanged(false);
  }
  program_->Render(time, renderer);
}

void CheckerboardShaderGL::RenderPost(double time, IRenderer& renderer) {
  program_->RenderPost(time, renderer);
  BranchSceneItem::RenderPost(time, renderer);
}

void CheckerboardShaderGL::ResetRendererState(IRenderer& renderer) { program_->ResetRendererState(renderer); }

void CheckerboardShaderGL::Serialize(Archive& archive) {
  CheckerboardShader::Serialize(archive);
  Init();
}

void CheckerboardShaderGL::ExtendPropertyMap() { CheckerboardShader::ExtendPropertyMap(); }

void CheckerboardShaderGL::ExtendSlotMap() {}

CheckerboardShaderGL& CheckerboardShaderGL::operator=(const CheckerboardShaderGL& other) {
  if (this != &other) {
    CheckerboardShader::operator=(static_cast<const CheckerboardShader&>(other));
  }
  return *this;
}

SceneItem& CheckerboardShaderGL::operator=(const SceneItem& other) {
  if (const auto* checkerboard = dynamic_cast<const CheckerboardShaderGL*>(&other)) {
    return *this = *checkerboard;
  }
  return *this;
}

CheckerboardShaderGL* CastSceneItemToCheckerboardShaderGL(SceneItem* item) {
  return dynamic_cast<CheckerboardShaderGL*>(item);
}

}  // namespace morvex
