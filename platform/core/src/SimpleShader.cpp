#include <morvex/SimpleShader.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/IShader.h>
#include <morvex/SDK.h>
#include <morvex/ShaderManager.h>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/SimpleShader";

// One shader object of the renderer, or null when the SDK has no factory
// for it (no renderer).
template <class T>
T* CreateFromSdk(SceneItemType type) {
  SceneItem* item = SDK::GetInstance().CreateSceneItem(type);
  if (auto* typed = dynamic_cast<T*>(item)) return typed;
  if (item) {
    item->AddRef();
    item->Release();
  }
  return nullptr;
}

int32_t FloatCount(int32_t type) {
  switch (type) {
    case AbstractProperty::FLOAT:
      return 1;
    case AbstractProperty::VECTOR2:
      return 2;
    case AbstractProperty::RGB:
    case AbstractProperty::VECTOR3:
      return 3;
    case AbstractProperty::RGBA:
    case AbstractProperty::VECTOR4:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

SimpleShader::SimpleShader(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {
  ShaderManager::GetInstance().Add(this);
}

SimpleShader::~SimpleShader() {
  ShaderManager::GetInstance().Remove(this);
  if (program_) program_->Release();
}

void SimpleShader::SetEnabled(bool enabled) { enabled_ = enabled; }
bool SimpleShader::GetEnabled() const { return enabled_; }
void SimpleShader::Enable() { SetEnabled(true); }
void SimpleShader::Disable() { SetEnabled(false); }
void SimpleShader::ToggleEnableDisable() { SetEnabled(!GetEnabled()); }

void SimpleShader::SetVertexShader(const std::string& text) { vertexText_ = text; }
const std::string& SimpleShader::GetVertexShader() const { return vertexText_; }
void SimpleShader::SetFragmentShader(const std::string& text) { fragmentText_ = text; }
const std::string& SimpleShader::GetFragmentShader() const { return fragmentText_; }

void SimpleShader::Compile() {
  if (!program_) {
    IShaderProgram* program = CreateFromSdk<IShaderProgram>(SceneItemType::ShaderProgram);
    if (!program) return;
    program->AddRef();
    program_ = program;
    program_->Create();
    vertexShader_ = CreateFromSdk<IShader>(SceneItemType::VertexShader);
    fragmentShader_ = CreateFromSdk<IShader>(SceneItemType::FragmentShader);
    if (!vertexShader_ || !fragmentShader_) {
      MORVEX_THROW("SimpleShader: the renderer makes shader programs but no vertex or fragment shaders");
    }
    vertexShader_->Create(IShader::VertexShader);
    fragmentShader_->Create(IShader::FragmentShader);
    vertexShader_->SetSource(vertexText_);
    fragmentShader_->SetSource(fragmentText_);
    program_->InsertChildAtIndex(*vertexShader_, -1);
    program_->InsertChildAtIndex(*fragmentShader_, -1);
    if (haveSize_) program_->OnSize(width_, height_);
  } else {
    vertexShader_->SetSource(vertexText_);
    fragmentShader_->SetSource(fragmentText_);
  }
  vertexShader_->Compile();
  fragmentShader_->Compile();
}

// Values loaded before there was a linked program reach it here, whoever
// links it (loading, or an owner that compiles and links by itself).
void SimpleShader::Link() {
  if (!program_) return;
  program_->Link();
  if (!pendingUniforms_.empty() && program_->GetState() != IShaderProgram::NoProgram) {
    ApplyUniforms(pendingUniforms_);
    pendingUniforms_.clear();
  }
}

IShaderProgram* SimpleShader::GetProgram() const { return program_; }

IShaderProgram::State SimpleShader::GetState() const {
  return program_ ? program_->GetState() : IShaderProgram::NoProgram;
}

void SimpleShader::SetShouldCompileAndLinkOnLoad(bool compile) { compileAndLinkOnLoad_ = compile; }

bool SimpleShader::GetPropertyValueByName(const std::string& name, float& value) {
  return program_ && program_->GetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::GetPropertyValueByName(const std::string& name, Vector2& value) {
  return program_ && program_->GetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::GetPropertyValueByName(const std::string& name, Vector3& value) {
  return program_ && program_->GetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::GetPropertyValueByName(const std::string& name, Vector4& value) {
  return program_ && program_->GetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::GetPropertyValueByName(const std::string& name, std::string& value) {
  return program_ && program_->GetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::SetPropertyValueByName(const std::string& name, float value) {
  return program_ && program_->SetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::SetPropertyValueByName(const std::string& name, const Vector2& value) {
  return program_ && program_->SetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::SetPropertyValueByName(const std::string& name, const Vector3& value) {
  return program_ && program_->SetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::SetPropertyValueByName(const std::string& name, const Vector4& value) {
  return program_ && program_->SetPropertyValueByName(name.c_str(), value);
}
bool SimpleShader::SetPropertyValueByName(const std::string& name, const std::string& value) {
  return program_ && program_->SetPropertyValueByName(name.c_str(), value);
}

void SimpleShader::OnSize(int width, int height) {
  haveSize_ = true;
  width_ = width;
  height_ = height;
  if (program_) program_->OnSize(width, height);
}

void SimpleShader::OnActiveStateChanged(bool active) {
  if (program_) program_->OnActiveStateChanged(active);
}

void SimpleShader::Render(double time, IRenderer& renderer) {
  if (!enabled_ || !program_) return;
  const IShaderProgram::State state = program_->GetState();
  if (state == IShaderProgram::Linked || state == IShaderProgram::InUse) program_->Render(time, renderer);
}

void SimpleShader::RenderPost(double time, IRenderer& renderer) {
  if (program_ && program_->GetState() == IShaderProgram::InUse) program_->RenderPost(time, renderer);
}

void SimpleShader::ResetRendererState(IRenderer& renderer) {
  if (program_) program_->ResetRendererState(renderer);
}

void SimpleShader::ReadUniforms(std::vector<UniformValue>& out) {
  for (AbstractProperty* property : program_->GetProperties()) {
    if (!property) continue;
    UniformValue v;
    v.name = property->GetName();
    v.type = property->GetType();
    const char* name = v.name.c_str();
    bool read = false;
    switch (v.type) {
      case AbstractProperty::FLOAT:
        read = program_->GetPropertyValueByName(name, v.value[0]);
        break;
      case AbstractProperty::INT: {
        int i = 0;
        read = program_->GetPropertyValueByName(name, i);
        v.integer = i;
        break;
      }
      case AbstractProperty::VECTOR2: {
        Vector2 x;
        read = program_->GetPropertyValueByName(name, x);
        v.value = Vector4(x, 0.0f, 0.0f);
        break;
      }
      case AbstractProperty::RGB:
      case AbstractProperty::VECTOR3: {
        Vector3 x;
        read = program_->GetPropertyValueByName(name, x);
        v.value = Vector4(x, 0.0f);
        break;
      }
      case AbstractProperty::RGBA:
      case AbstractProperty::VECTOR4:
        read = program_->GetPropertyValueByName(name, v.value);
        break;
      case AbstractProperty::TEXTURE:
        read = program_->GetPropertyValueByName(name, v.text);
        break;
      default:
        break;
    }
    if (read) out.push_back(v);
  }
}

void SimpleShader::ApplyUniforms(const std::vector<UniformValue>& values) {
  for (const UniformValue& v : values) {
    const char* name = v.name.c_str();
    switch (v.type) {
      case AbstractProperty::FLOAT:
        program_->SetPropertyValueByName(name, v.value[0]);
        break;
      case AbstractProperty::INT:
        program_->SetPropertyValueByName(name, static_cast<int>(v.integer));
        break;
      case AbstractProperty::VECTOR2:
        program_->SetPropertyValueByName(name, Vector2(v.value));
        break;
      case AbstractProperty::RGB:
      case AbstractProperty::VECTOR3:
        program_->SetPropertyValueByName(name, Vector3(v.value));
        break;
      case AbstractProperty::RGBA:
      case AbstractProperty::VECTOR4:
        program_->SetPropertyValueByName(name, v.value);
        break;
      case AbstractProperty::TEXTURE:
        program_->SetPropertyValueByName(name, v.text);
        break;
      default:
        break;
    }
  }
}

// After the branch record: vertex text, fragment text, enabled flag, then the
// uniform values as an int32 count of (name, int32 type, value).
void SimpleShader::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  archive.Transfer(vertexText_);
  archive.Transfer(fragmentText_);
  archive.Transfer(enabled_);
  if (!archive.IsLoading()) {
    std::vector<UniformValue> values;
    if (program_) {
      ReadUniforms(values);
    } else {
      values = pendingUniforms_;
    }
    archive.WriteInt32(static_cast<int32_t>(values.size()));
    for (UniformValue& v : values) {
      archive.WriteString(v.name);
      archive.WriteInt32(v.type);
      if (v.type == AbstractProperty::INT)
        archive.WriteInt32(v.integer);
      else if (v.type == AbstractProperty::TEXTURE)
        archive.WriteString(v.text);
      for (int32_t i = 0; i < FloatCount(v.type); ++i) archive.WriteFloat(v.value[i]);
    }
    return;
  }
  std::vector<UniformValue> values;
  const int32_t count = archive.ReadCount("shader uniform values", 12);
  for (int32_t n = 0; n < count; ++n) {
    UniformValue v;
    archive.ReadString(v.name);
    archive.ReadInt32(v.type);
    if (v.type == AbstractProperty::INT) {
      archive.ReadInt32(v.integer);
    } else if (v.type == AbstractProperty::TEXTURE) {
      archive.ReadString(v.text);
    } else if (FloatCount(v.type) == 0) {
      MORVEX_THROW("SimpleShader: uniform '" + v.name + "' has unknown value type " + std::to_string(v.type));
    }
    for (int32_t i = 0; i < FloatCount(v.type); ++i) archive.ReadFloat(v.value[i]);
    values.push_back(v);
  }
  pendingUniforms_ = values;
  if (!compileAndLinkOnLoad_) return;
  Compile();
  Link();
}

}  // namespace morvex
