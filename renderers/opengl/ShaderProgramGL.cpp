#include "ShaderProgramGL.h"

#include "ShaderGL.h"
#include "UniformFloatProperty.h"
#include "UniformIntProperty.h"
#include "UniformRGBAProperty.h"
#include "UniformRGBProperty.h"
#include "UniformTextureProperty.h"
#include "UniformVector2Property.h"
#include "UniformVector3Property.h"
#include "UniformVector4Property.h"

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/Slot.h>

#include <GL/glew.h>

#include <strings.h>

#include <type_traits>
#include <vector>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\ShaderProgramGL";
// Fixed locations: callers and tests compare them.
const int kNoInfoLogLine = 1062;
const int kLinkFailedLine = 1072;

constexpr int kMaxUniformName = 200;
// The fewest bytes of a saved uniform: type, name length and a 4-byte value.
constexpr int kMinUniformRecord = 12;

// The render clock's time of the first render of any program.
bool startTaken = false;
double startTime = 0.0;

bool SameIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// A default-made uniform property of the class for the type; null for a
// type that no uniform class holds.
AbstractProperty* NewUniformProperty(int type) {
  switch (type) {
    case AbstractProperty::FLOAT:
      return new UniformFloatProperty();
    case AbstractProperty::INT:
      return new UniformIntProperty();
    case AbstractProperty::RGB:
      return new UniformRGBProperty();
    case AbstractProperty::RGBA:
      return new UniformRGBAProperty();
    case AbstractProperty::VECTOR3:
      return new UniformVector3Property();
    case AbstractProperty::VECTOR4:
      return new UniformVector4Property();
    case AbstractProperty::TEXTURE:
      return new UniformTextureProperty();
    case AbstractProperty::VECTOR2:
      return new UniformVector2Property();
    default:
      return nullptr;
  }
}

// The uniform's typed slot, unless the item has one of that name taking that
// argument already (made by an earlier link).
template <class T>
void AddSlot(SceneItem& item, Slots* slots, const std::string& name, AbstractProperty* property) {
  auto* value = dynamic_cast<ValueProperty<T>*>(property);
  if (slots == nullptr || value == nullptr || item.GetSlotByName(name, SlotArgument<T>::code) != nullptr) {
    return;
  }
  slots->push_back(
      new TypedSceneItemSlot<T>(&item, name, Delegate1<T, void>(value, &ValueProperty<T>::SetValue), false));
}

template <class T>
using ParameterOf = std::conditional_t<std::is_arithmetic<T>::value, T, const T&>;

}  // namespace

ShaderProgramGL::ShaderProgramGL(AbstractSceneItemFactory& factory) : IShaderProgram(factory) {}

ShaderProgramGL::~ShaderProgramGL() {
  if (handle_ != 0) {
    glDeleteObjectARB(handle_);
  }
  state_ = NoProgram;
  glUseProgramObjectARB(0);
}

void ShaderProgramGL::Create() {
  if (handle_ != 0) {
    Delete();
  }
  handle_ = glCreateProgramObjectARB();
  state_ = Created;
}

void ShaderProgramGL::Link() {
  if (handle_ != 0) {
    glLinkProgramARB(handle_);
  }
  GLint status = 0;
  glGetObjectParameterivARB(handle_, GL_OBJECT_LINK_STATUS_ARB, &status);
  if (status == 0) {
    GLint length = 0;
    glGetObjectParameterivARB(handle_, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length <= 0) {
      throw Exception(kSourceFile, kNoInfoLogLine, "no details in info log");
    }
    std::vector<GLcharARB> log(static_cast<size_t>(length) + 1, '\0');
    GLsizei written = 0;
    glGetInfoLogARB(handle_, length, &written, log.data());
    log[static_cast<size_t>(length)] = '\0';
    throw Exception(kSourceFile, kLinkFailedLine, std::string(log.data()));
  }
  state_ = Linked;

  // The time and resolution uniforms are found afresh at every link, among
  // new and reused (loaded) properties alike, so a loaded program is fed too.
  elapsedTime_ = nullptr;
  globalTime_ = nullptr;
  resolution_ = nullptr;

  GLint count = 0;
  glGetProgramiv(handle_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint index = 0; index < count; ++index) {
    GLcharARB buffer[kMaxUniformName] = {};
    GLsizei nameLength = 0;
    GLint size = 0;
    GLenum glType = 0;
    glGetActiveUniformARB(handle_, static_cast<GLuint>(index), kMaxUniformName, &nameLength, &size, &glType, buffer);
    const std::string reported(buffer);
    // Element 0 keeps the name the GL reports; the others are named by
    // index after the array's name, with the GL's own "[0]" taken off
    // (that name with "[1]" appended would name nothing).
    const std::string::size_type subscript = reported.size() >= 3 ? reported.size() - 3 : 0;
    const std::string arrayName =
        reported.compare(subscript, std::string::npos, "[0]") == 0 ? reported.substr(0, subscript) : reported;
    for (GLint element = 0; element < size; ++element) {
      const std::string name = element == 0 ? reported : arrayName + "[" + std::to_string(element) + "]";
      const GLint location = glGetUniformLocationARB(handle_, name.c_str());
      if (location == -1) {
        break;
      }
      const AbstractProperty::Type type = GetUniformPropertyTypeFromGLType(static_cast<int>(glType), name);
      if (type != AbstractProperty::UNDEFINED) {
        ExposeUniform(name, type, location);
      }
    }
  }
}

void ShaderProgramGL::ExposeUniform(const std::string& name, AbstractProperty::Type type, int location) {
  AbstractProperty* property = GetPropertyByName(name, type);
  if (property != nullptr) {
    if (auto* uniform = dynamic_cast<UniformProperty*>(property)) {
      uniform->SetProgramAndLocation(handle_, location);
      uniform->Apply();
    }
  } else {
    if (properties_ == nullptr) {
      return;
    }
    property = NewUniformProperty(type);
    property->SetName(name);
    dynamic_cast<UniformProperty&>(*property).SetProgramAndLocation(handle_, location);
    properties_->push_back(property);
  }

  if (type == AbstractProperty::FLOAT) {
    if (SameIgnoringCase(name, "iElapsedTime")) {
      elapsedTime_ = dynamic_cast<UniformFloatProperty*>(property);
    } else if (SameIgnoringCase(name, "iGlobalTime")) {
      globalTime_ = dynamic_cast<UniformFloatProperty*>(property);
    }
  } else if (type == AbstractProperty::VECTOR2 && SameIgnoringCase(name, "iResolution")) {
    resolution_ = dynamic_cast<UniformVector2Property*>(property);
  }

  switch (type) {
    case AbstractProperty::FLOAT:
      AddSlot<float>(*this, slots_, name, property);
      break;
    case AbstractProperty::INT:
      AddSlot<int>(*this, slots_, name, property);
      break;
    case AbstractProperty::VECTOR2:
      AddSlot<const Vector2&>(*this, slots_, name, property);
      break;
    case AbstractProperty::RGB:
    case AbstractProperty::VECTOR3:
      AddSlot<const Vector3&>(*this, slots_, name, property);
      break;
    case AbstractProperty::RGBA:
    case AbstractProperty::VECTOR4:
      AddSlot<const Vector4&>(*this, slots_, name, property);
      break;
    case AbstractProperty::TEXTURE:
      AddSlot<const std::string&>(*this, slots_, name, property);
      break;
    default:
      break;
  }
}

AbstractProperty::Type ShaderProgramGL::GetUniformPropertyTypeFromGLType(int glType, const std::string& name) {
  const bool colour = name.find("Color") != std::string::npos || name.find("color") != std::string::npos ||
                      name.find("Material") != std::string::npos;
  switch (glType) {
    case GL_INT:
      return AbstractProperty::INT;
    case GL_FLOAT:
      return AbstractProperty::FLOAT;
    case GL_FLOAT_VEC2:
      return AbstractProperty::VECTOR2;
    case GL_FLOAT_VEC3:
      return colour ? AbstractProperty::RGB : AbstractProperty::VECTOR3;
    case GL_FLOAT_VEC4:
      return colour ? AbstractProperty::RGBA : AbstractProperty::VECTOR4;
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
      return AbstractProperty::TEXTURE;
    default:
      return AbstractProperty::UNDEFINED;
  }
}

void ShaderProgramGL::Use() {
  if (handle_ != 0) {
    glUseProgramObjectARB(handle_);
  }
  state_ = InUse;
}

void ShaderProgramGL::UnUse() {
  if (handle_ == 0) {
    return;
  }
  glUseProgramObjectARB(0);
  state_ = Linked;
}

void ShaderProgramGL::Delete() {
  if (handle_ != 0) {
    glDeleteObjectARB(handle_);
    handle_ = 0;
  }
  state_ = NoProgram;
  glUseProgramObjectARB(0);
}

unsigned int ShaderProgramGL::GetHandle() const { return handle_; }

IShaderProgram::State ShaderProgramGL::GetState() const { return state_; }

void ShaderProgramGL::OnSize(int width, int height) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
}

void ShaderProgramGL::OnActiveStateChanged(bool) {}

void ShaderProgramGL::Render(double time, IRenderer&) {
  if (!startTaken) {
    startTaken = true;
    startTime = time;
  }
  if (state_ != Linked && state_ != InUse) {
    return;
  }
  if (elapsedTime_ != nullptr) {
    elapsedTime_->SetValue(static_cast<float>(time - startTime));
  }
  if (globalTime_ != nullptr) {
    globalTime_->SetValue(static_cast<float>(time / 1000.0));
  }
  if (resolution_ != nullptr) {
    resolution_->SetValue(Vector2(width_, height_));
  }
  Use();
}

void ShaderProgramGL::RenderPost(double time, IRenderer& renderer) {
  glUseProgramObjectARB(0);
  IShaderProgram::RenderPost(time, renderer);
}

void ShaderProgramGL::ResetRendererState(IRenderer&) { glUseProgramObjectARB(0); }

void ShaderProgramGL::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  IShaderProgram::OnSceneItemsLoaded(serialiser);
  if (state_ == Linked || state_ == InUse) {
    Link();
  }
}

void ShaderProgramGL::Serialize(Archive& archive) {
  IShaderProgram::Serialize(archive);
  if (!archive.IsLoading()) {
    archive.WriteInt32(static_cast<int32_t>(state_));
    std::vector<UniformProperty*> uniforms;
    for (AbstractProperty* property : GetProperties()) {
      if (auto* uniform = dynamic_cast<UniformProperty*>(property)) {
        uniforms.push_back(uniform);
      }
    }
    archive.WriteInt32(static_cast<int32_t>(uniforms.size()));
    for (UniformProperty* uniform : uniforms) {
      uniform->Serialize(archive);
    }
    return;
  }

  int32_t state = 0;
  archive.ReadInt32(state);
  if (state < NoProgram || state > InUse) {
    MORVEX_THROW("[ShaderProgramGL::Serialize] - unknown program state " + std::to_string(state));
  }
  state_ = static_cast<State>(state);
  const int32_t count = archive.ReadCount("uniform property", kMinUniformRecord);
  for (int32_t i = 0; i < count; ++i) {
    int32_t type = 0;
    archive.ReadInt32(type);
    // The entry's length depends on its type, so nothing after an unknown
    // one can be read: the load fails rather than read the rest as garbage.
    AbstractProperty* property = NewUniformProperty(type);
    if (property == nullptr) {
      MORVEX_THROW("[ShaderProgramGL::Serialize] - unsupported uniform property type " + std::to_string(type));
    }
    if (properties_ == nullptr) {
      delete property;
      MORVEX_THROW("[ShaderProgramGL::Serialize] - the program has no property list");
    }
    properties_->push_back(property);
    dynamic_cast<UniformProperty&>(*property).Serialize(archive);
  }
}

void ShaderProgramGL::ExtendSlotMap() {
  if (slots_ == nullptr) {
    return;
  }
  slots_->push_back(new VoidSlotForSceneItem(this, "Link", Delegate0<void>(this, &ShaderProgramGL::Link), false));
}

void ShaderProgramGL::OnChildAdded(SceneItem* child) {
  if (auto* shader = dynamic_cast<ShaderGL*>(child)) {
    glAttachObjectARB(handle_, shader->GetHandle());
  }
}

void ShaderProgramGL::OnChildRemoved(SceneItem* child) {
  if (auto* shader = dynamic_cast<ShaderGL*>(child)) {
    glDetachObjectARB(handle_, shader->GetHandle());
  }
}

template <class T>
bool ShaderProgramGL::GetValue(const char* name, T& value) {
  if (name == nullptr) {
    return false;
  }
  auto* property = dynamic_cast<ValueProperty<ParameterOf<T>>*>(GetPropertyByName(name));
  if (property == nullptr) {
    return false;
  }
  value = property->GetValue();
  return true;
}

template <class P, class T>
bool ShaderProgramGL::SetValue(const char* name, T value) {
  if (name == nullptr) {
    return false;
  }
  auto* property = dynamic_cast<P*>(GetPropertyByName(name));
  if (property == nullptr) {
    return false;
  }
  property->SetValue(value);
  return true;
}

bool ShaderProgramGL::GetPropertyValueByName(const char* name, int& value) { return GetValue(name, value); }
bool ShaderProgramGL::GetPropertyValueByName(const char* name, float& value) { return GetValue(name, value); }
bool ShaderProgramGL::GetPropertyValueByName(const char* name, Vector2& value) { return GetValue(name, value); }
bool ShaderProgramGL::GetPropertyValueByName(const char* name, Vector3& value) { return GetValue(name, value); }
bool ShaderProgramGL::GetPropertyValueByName(const char* name, Vector4& value) { return GetValue(name, value); }

bool ShaderProgramGL::SetPropertyValueByName(const char* name, int value) {
  return SetValue<UniformIntProperty>(name, value);
}
bool ShaderProgramGL::SetPropertyValueByName(const char* name, float value) {
  return SetValue<ValueProperty<float>>(name, value);
}
bool ShaderProgramGL::SetPropertyValueByName(const char* name, const Vector2& value) {
  return SetValue<ValueProperty<const Vector2&>, const Vector2&>(name, value);
}
bool ShaderProgramGL::SetPropertyValueByName(const char* name, const Vector3& value) {
  return SetValue<ValueProperty<const Vector3&>, const Vector3&>(name, value);
}
bool ShaderProgramGL::SetPropertyValueByName(const char* name, const Vector4& value) {
  return SetValue<ValueProperty<const Vector4&>, const Vector4&>(name, value);
}

ShaderProgramGL& ShaderProgramGL::operator=(const ShaderProgramGL& other) {
  if (this == &other) {
    return *this;
  }
  BranchSceneItem::operator=(static_cast<const BranchSceneItem&>(other));
  width_ = other.width_;
  height_ = other.height_;
  return *this;
}

SceneItem& ShaderProgramGL::operator=(const SceneItem& other) {
  if (const auto* program = dynamic_cast<const ShaderProgramGL*>(&other)) {
    return *this = *program;
  }
  return BranchSceneItem::operator=(other);
}

ShaderProgramGLFactory::ShaderProgramGLFactory(SceneItemType type, const std::string& clsid,
                                               const std::string& typeName, const std::string& groupName)
    : type_(type), clsid_(clsid), typeName_(typeName), groupName_(groupName) {}

SceneItem* ShaderProgramGLFactory::Create() {
  auto* program = new ShaderProgramGL(*this);
  program->Create();
  return program;
}

const std::string& ShaderProgramGLFactory::GetCLSID() const { return clsid_; }
SceneItemType ShaderProgramGLFactory::GetType() const { return type_; }
const std::string& ShaderProgramGLFactory::GetTypeName() const { return typeName_; }
const std::string& ShaderProgramGLFactory::GetGroupName() const { return groupName_; }
uint8_t ShaderProgramGLFactory::GetFlags() const { return 0; }

}  // namespace morvex
