// A GLSL program item owning one GL program object: it attaches the shader
// items placed under it, links them, and exposes every active uniform of a
// supported type as a property and a typed slot of the uniform's name. Its
// render pass feeds the time and resolution uniforms and makes it current.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/IShaderProgram.h>
#include <morvex/SceneItemFactory.h>

#include <string>

namespace morvex {

class UniformFloatProperty;
class UniformVector2Property;

class MORVEXGL_EXPORT ShaderProgramGL : public IShaderProgram {
 public:
  explicit ShaderProgramGL(AbstractSceneItemFactory& factory);
  ~ShaderProgramGL() override;
  ShaderProgramGL(const ShaderProgramGL&) = delete;

  // A new GL program object; an old one is deleted first.
  void Create() override;
  // Links, then adds a property and a slot for each new uniform and hands
  // the existing ones the new location and their value again. A failed link
  // throws with the GL's log and changes nothing.
  void Link() override;
  void Use() override;
  void UnUse() override;
  void Delete() override;
  unsigned int GetHandle() const override;
  State GetState() const override;

  void OnSize(int width, int height) override;
  void OnActiveStateChanged(bool active) override;

  // Feeds "iElapsedTime" (ms since the first render of any program),
  // "iGlobalTime" (s) and "iResolution", then uses the program; a program
  // that is not linked does neither.
  void Render(double time, IRenderer& renderer) override;
  void RenderPost(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  // Links again when the loaded program had been linked.
  void OnSceneItemsLoaded(SceneSerialiser& serialiser) override;
  // The branch record (the shader children), the state, then one record per
  // uniform property. A record of an unknown property type fails the load.
  void Serialize(Archive& archive) override;
  // "Link(void)".
  void ExtendSlotMap() override;
  void OnChildAdded(SceneItem* child) override;
  void OnChildRemoved(SceneItem* child) override;

  // By name, for uniforms of the matching value type only: a missing name or
  // a property of another value type gives false and changes nothing. The
  // int forms take only int uniforms. Getting reads the value from the GL.
  using SceneItem::GetPropertyValueByName;
  using SceneItem::SetPropertyValueByName;
  bool GetPropertyValueByName(const char* name, int& value);
  bool GetPropertyValueByName(const char* name, float& value);
  bool GetPropertyValueByName(const char* name, Vector2& value);
  bool GetPropertyValueByName(const char* name, Vector3& value);
  bool GetPropertyValueByName(const char* name, Vector4& value);
  bool SetPropertyValueByName(const char* name, int value);
  bool SetPropertyValueByName(const char* name, float value);
  bool SetPropertyValueByName(const char* name, const Vector2& value);
  bool SetPropertyValueByName(const char* name, const Vector3& value);
  bool SetPropertyValueByName(const char* name, const Vector4& value);

  // Copies the item part and the window size. Each item keeps its own GL
  // program object and state, and its time uniforms are its own properties.
  ShaderProgramGL& operator=(const ShaderProgramGL& other);
  SceneItem& operator=(const SceneItem& other) override;

 protected:
  // The property type for a GL uniform type; UNDEFINED for unsupported ones.
  AbstractProperty::Type GetUniformPropertyTypeFromGLType(int glType, const std::string& name);

 private:
  void ExposeUniform(const std::string& name, AbstractProperty::Type type, int location);
  template <class T>
  bool GetValue(const char* name, T& value);
  template <class P, class T>
  bool SetValue(const char* name, T value);

  State state_ = NoProgram;
  unsigned int handle_ = 0;
  UniformFloatProperty* elapsedTime_ = nullptr;
  UniformFloatProperty* globalTime_ = nullptr;
  UniformVector2Property* resolution_ = nullptr;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

// Makes programs with their GL program object already created.
class MORVEXGL_EXPORT ShaderProgramGLFactory : public AbstractSceneItemFactory {
 public:
  ShaderProgramGLFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                         const std::string& groupName);
  SceneItem* Create() override;
  const std::string& GetCLSID() const override;
  SceneItemType GetType() const override;
  const std::string& GetTypeName() const override;
  const std::string& GetGroupName() const override;
  uint8_t GetFlags() const override;  // 0

 private:
  SceneItemType type_;
  std::string clsid_;
  std::string typeName_;
  std::string groupName_;
};

}  // namespace morvex
